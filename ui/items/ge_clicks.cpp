// The Grand Exchange panel's clicks: which field, row or button a press lands
// on; posting, collecting and drafting are the exchange's own.
#include <algorithm>
#include <vector>

#include "items/player_inventory.h"
#include "ui/items/exchange_screen.h"
#include "ui/items/ge_fields.h"
#include "ui/items/ge_layout.h"

bool exchangeClick(PlayerInventory& inv, float px, float py, float sx, float by) {
    const ExchangeLayout l = exchangeLayout(sx, by);
    if (!l.panel.contains(px, py)) return false;
    if (l.close.contains(px, py)) {
        inv.exchangeOpen = false;
        return true;
    }
    // The fields answer the press where they are drawn: laid out again with
    // the pointer down, into lists nobody draws.
    std::vector<float> unseenRects, unseenGlyphs;
    WidgetPanel press{unseenRects, unseenGlyphs, PointerState{px, py, true}};
    if (exchangeSearchField(press, inv, l)) {
        inv.focusedField = EXCHANGE_SEARCH;
        return true;
    }
    const std::vector<int> rows = PlayerInventory::geListedRows();
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        if (l.band(k).contains(px, py)) {
            PlayerInventory::geSelectedSlot = rows[k];
            inv.focusedField = 0;
            // Buying: the chosen offer's kind and what is left of it.
            const PlayerInventory::GEOffer& o = PlayerInventory::geOffers[rows[k]];
            if (inv.geBuying && o.itemIndex > 0) inv.geDraftBuy(o.itemIndex, std::max(1, o.qtyTotal - o.qtyFilled));
            return true;
        }
    if (l.side.contains(px, py)) {
        inv.geChooseSide(!inv.geBuying);
        return true;
    }
    if (l.button.contains(px, py) && PlayerInventory::geSelectedSlot >= 0 && PlayerInventory::geSelectedSlot < static_cast<int>(PlayerInventory::geOffers.size())) {
        PlayerInventory::GEOffer& o = PlayerInventory::geOffers[PlayerInventory::geSelectedSlot];
        if (o.qtyFilled < o.qtyTotal && !o.cancelled) o.cancelled = true;
        inv.geCollect(PlayerInventory::geSelectedSlot);
        return true;
    }
    if (exchangeDrafted(inv)) {
        if (const ExchangeFieldId f = exchangeDraftFields(press, inv, l); f != EXCHANGE_NO_FIELD)
            inv.focusedField = f;
        else if (l.post.contains(px, py))
            inv.gePost();
    }
    return true;
}
