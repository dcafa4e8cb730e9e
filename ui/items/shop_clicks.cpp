// The shop screen's clicks: the close box, the merchant's scroll bar and the
// stock rows. Purchases and sales are requests the frame carries out; the
// screen itself moves no goods or coins.
#include <algorithm>
#include <string>
#include <vector>

#include "core/game_globals.h"
#include "items/left_click.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/shop/shop_rules.h"
#include "ui/items/bag_layout.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/shop_layout.h"
#include "ui/items/shop_screen.h"

bool shopClick(PlayerInventory& inv, float px, float py, int button, float sx, float by) {
    if (!inRect(px, py, sx, by, ShopList::W, ShopList::H)) return false;
    const float x = px - sx, y = py - by;
    if (button != LEFT_CLICK) return true;
    if (inRect(x, y, 394, 499, 22, 22)) {
        inv.shopOpen = inv.merchantShopOpen = false;
        // Nothing stays being priced: digits would vanish into a hidden field.
        inv.listingDraft = false;
        inv.listingSlot = inv.selectedListing = -1;
        inv.focusedField = 0;
        return true;
    }
    // The bar and the rows are laid as they are drawn, the press on them.
    const ShopList list(inv);
    std::vector<float> shapes, glyphs;
    WidgetPanel panel{shapes, glyphs, PointerState{px, py, true}};
    if (inv.merchantShopOpen) {
        const float s = merchantListBar(panel, list, sx, by, false);
        if (s >= 0.0f) {
            g_bagScreen.shopScrollDrag = true;
            g_bagScreen.shopScroll = s;
            return true;
        }
    }
    const int r = shopListRows(panel, list, sx, by, [](int, float) {});
    if (r < 0) return true;
    if (inv.shopOwner && !inv.merchantShopOpen) {
        inv.selectedListing = r;
        inv.focusedField = 2;
        inv.listingSlot = -1;
        inv.listingDraft = true;
        inv.priceText = std::to_string(inv.shopPrices[r]);
        return true;
    }
    const int level = g_player ? g_player->level[TRADING] : 1;
    if (inv.merchantShopOpen && level < shopRowLevel(r)) {
        inv.tradeMessage = "Requires Trading Lvl " + std::to_string(shopRowLevel(r));
        return true;
    }
    if (shopRowOffered(inv.shopStock[r]))
        inv.tradeRequests.push_back(std::string("BUY:").append(std::to_string(r)));
    else
        inv.tradeMessage = "Out of stock.";
    return true;
}

void scrollMerchantList(double d) {
    // The wheel turned up goes towards the list's top, as in every list.
    g_bagScreen.shopScroll = std::clamp(g_bagScreen.shopScroll + (d > 0 ? -0.1f : 0.1f), 0.0f, 1.0f);
}

void dragMerchantList(PlayerInventory& inv, double y, int H) {
    if (!g_bagScreen.shopScrollDrag || !inv.merchantShopOpen) return;
    // The panel stands in the middle of the window; the pointer is taken on
    // the bar at its height, kept to the track, as a press there is.
    const float by = (static_cast<float>(H) - BagLayout::BAG_H) / 2.0f;
    const ShopList list(inv);
    const PmBtn bar = list.bar(0.0f, by);
    const float py = std::clamp(static_cast<float>(H) - static_cast<float>(y), bar.y, bar.y + bar.h);
    std::vector<float> shapes, glyphs;
    WidgetPanel panel{shapes, glyphs, PointerState{bar.x + bar.w / 2.0f, py, true}};
    const float s = merchantListBar(panel, list, 0.0f, by, true);
    if (s >= 0.0f) g_bagScreen.shopScroll = s;
}
