// The shop screen's clicks: the close box, the merchant's scroll bar and the
// stock rows. Purchases and sales are requests the frame carries out; the
// screen itself moves no goods or coins.
#include <algorithm>
#include <string>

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
    const ShopList list(inv);
    if (inv.merchantShopOpen && x >= 400 && x <= 412 && y >= 8 && y <= list.top) {
        // The same rule as dragging: d is the distance below the panel's top edge.
        const float d = ShopList::H - y;
        g_bagScreen.shopScrollDrag = true;
        g_bagScreen.shopScroll = std::clamp((389.66666f - d) / 305.33331f, 0.0f, 1.0f);
        return true;
    }
    const int r = list.rowAt(x, y);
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
    g_bagScreen.shopScroll = std::clamp(g_bagScreen.shopScroll + (d > 0 ? 0.1f : -0.1f), 0.0f, 1.0f);
}

void dragMerchantList(PlayerInventory& inv, double y, int H) {
    if (g_bagScreen.shopScrollDrag && inv.merchantShopOpen) {
        const double f = ((H - 524) / 2.0 + 389.66666 - y) / 305.33331;
        g_bagScreen.shopScroll = static_cast<float>(std::clamp(f, 0.0, 1.0));
    }
}
