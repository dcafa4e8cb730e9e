// The Grand Exchange panel's clicks and the rows its list shows.
#include <algorithm>

#include "items/exchange/ge_layout.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

std::string PlayerInventory::geSearchStr;
int PlayerInventory::geScrollRow = 0;

// Items and blocks share one number range: items come first, and block b is stored as
// ITEM_TYPE_COUNT + b. Zero, a number outside both ranges or an empty name gives "?".
std::string PlayerInventory::geOfferName(int itemIndex) {
    const char* n = "";
    if (itemIndex > 0 && itemIndex < ITEM_TYPE_COUNT)
        n = itemName(itemIndex);
    else if (itemIndex >= ITEM_TYPE_COUNT && itemIndex < ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT)
        n = blockName(static_cast<BlockType>(itemIndex - ITEM_TYPE_COUNT));
    return n[0] ? std::string(n) : std::string("?");
}

// Returns positions in geOffers, not offers, so a row can be used directly as a selection. The
// search is case-sensitive.
std::vector<int> PlayerInventory::geMatchingRows() {
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(geOffers.size()); ++i)
        if (geSearchStr.empty() || geOfferName(geOffers[i].itemIndex).find(geSearchStr) != std::string::npos)
            matches.push_back(i);
    return matches;
}

// Limits the scroll to the last full page without changing geScrollRow, so a list shortened by the
// search still shows rows.
int PlayerInventory::geFirstListed(int matches) {
    return std::clamp(geScrollRow, 0, std::max(0, matches - ExchangeLayout::LIST_ROWS));
}

std::vector<int> PlayerInventory::geListedRows() {
    const std::vector<int> matches = geMatchingRows();
    const int n = static_cast<int>(matches.size());
    const int first = geFirstListed(n);
    return std::vector<int>(matches.begin() + first, matches.begin() + std::min(n, first + ExchangeLayout::LIST_ROWS));
}

// Returns false only for a click outside the panel; inside it the click counts as used even where
// nothing reacts.
bool PlayerInventory::exchangeClick(float px, float py, float sx, float by) {
    const ExchangeLayout l = exchangeLayout(sx, by);
    if (!l.panel.contains(px, py)) return false;
    if (l.close.contains(px, py)) {
        exchangeOpen = false;
        return true;
    }
    if (l.search.contains(px, py)) {
        focusedField = 1;
        return true;
    }
    const std::vector<int> rows = geListedRows();
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        if (l.band(k).contains(px, py)) {
            // Band k shows the k-th listed row, which with a search or scrolling is not offer k;
            // rows[k] turns it back into the offer's position.
            geSelectedSlot = rows[k];
            focusedField = 0;
            // Buying: the chosen offer's kind and what is left of it.
            const GEOffer& o = geOffers[rows[k]];
            // With 10 wanted and 4 filled the draft asks for 6; a filled offer still drafts 1.
            if (geBuying && o.itemIndex > 0) geDraftBuy(o.itemIndex, std::max(1, o.qtyTotal - o.qtyFilled));
            return true;
        }
    if (l.side.contains(px, py)) {
        geChooseSide(!geBuying);
        return true;
    }
    if (l.button.contains(px, py) && geSelectedSlot >= 0 && geSelectedSlot < static_cast<int>(geOffers.size())) {
        GEOffer& o = geOffers[geSelectedSlot];
        // An unfinished offer is cancelled before collecting; one that is filled or already
        // cancelled is only collected.
        if (o.qtyFilled < o.qtyTotal && !o.cancelled) o.cancelled = true;
        geCollect(geSelectedSlot);
        return true;
    }
    // Quantity, price and post react only while there is a draft: a chosen draft slot, or an item
    // picked for buying.
    if (geDraftSlot != -1 || (geBuying && geBuyItem > 0)) {
        if (l.qty.contains(px, py))
            focusedField = 3;
        else if (l.price.contains(px, py))
            focusedField = 2;
        else if (l.post.contains(px, py))
            gePost();
    }
    return true;
}
