// The shop screen's clicks and the owner's listing. Purchases and sales are
// requests the frame carries out; the screen itself moves no goods or coins
// except the owner's own listing.
#include <algorithm>
#include <array>

#include "core/game_globals.h"
#include "core/shop_hooks.h"
#include "items/bag_layout.h"
#include "items/left_click.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/shop/shop_layout.h"
#include "items/shop/shop_rules.h"

namespace {

constexpr int LISTING_ROWS = 9;  // a listing goes into rows 0-8 only

bool rowFree(const ShopSlot& s) { return s.block == 0 || s.count < 1; }

}  // namespace

bool PlayerInventory::shopClick(float px, float py, int button, float sx, float by) {
    if (!inRect(px, py, sx, by, ShopList::W, ShopList::H)) return false;
    const float x = px - sx, y = py - by;
    if (button != LEFT_CLICK) return true;
    if (inRect(x, y, 394, 499, 22, 22)) {
        shopOpen = merchantShopOpen = false;
        // Nothing stays being priced: digits would vanish into a hidden field.
        listingDraft = false;
        listingSlot = selectedListing = -1;
        focusedField = 0;
        return true;
    }
    const ShopList list(*this);
    if (merchantShopOpen && x >= 400 && x <= 412 && y >= 8 && y <= list.top) {
        // The same rule as dragging: d is the distance below the panel's top edge.
        const float d = ShopList::H - y;
        shopScrollDrag = true;
        shopScroll = std::clamp((389.66666f - d) / 305.33331f, 0.0f, 1.0f);
        return true;
    }
    const int r = list.rowAt(x, y);
    if (r < 0) return true;
    if (shopOwner && !merchantShopOpen) {
        selectedListing = r;
        focusedField = 2;
        listingSlot = -1;
        listingDraft = true;
        priceText = std::to_string(shopPrices[r]);
        return true;
    }
    const int level = g_player ? g_player->level[TRADING] : 1;
    if (merchantShopOpen && level < shopRowLevel(r)) {
        tradeMessage = "Requires Trading Lvl " + std::to_string(shopRowLevel(r));
        return true;
    }
    if (shopRowOffered(shopStock[r]))
        tradeRequests.push_back(std::string("BUY:").append(std::to_string(r)));
    else
        tradeMessage = "Out of stock.";
    return true;
}

bool PlayerInventory::shopBagRightClick(int i) {
    if (!shopOpen || i < 0 || i >= BAG_SLOTS) return false;
    if (shopOwner && !merchantShopOpen) {
        if (bag[i].empty()) return false;
        listingDraft = true;
        listingSlot = i;
        selectedListing = -1;  // the box lists this slot, not a row's price
        focusedField = 2;      // digits go to the price
        priceText.assign(1, '5');  // a literal here trips a false g++ 12 warning
        return true;
    }
    if (merchantShopOpen && cursor.empty() && !bag[i].empty()) {
        tradeRequests.push_back(std::string("SELL:").append(std::to_string(i)));
        return true;
    }
    return false;
}

void PlayerInventory::commitListing() {
    if (shopOpen && shopOwner && !merchantShopOpen) {
        const int price = listingPrice(priceText);
        const ShopChestHooks& h = g_shopChestHooks;
        if (selectedListing >= 0 && selectedListing < SHOP_ROWS) {
            shopPrices[selectedListing] = price;
            h.setPrice(shopPos, selectedListing, price);
        } else if (listingSlot >= 0 && listingSlot < BAG_SLOTS) {
            BagSlot& s = bag[listingSlot];
            ShopSlot* const end = shopStock + LISTING_ROWS;
            ShopSlot* row = std::find_if(shopStock, end, rowFree);
            if (s.empty()) {
                tradeMessage = "Slot is empty.";
            } else if (s.block == B_AIR) {
                // A row keeps block and count only: an item would be lost.
                tradeMessage = "Shop chests sell blocks only.";
            } else if (!h.syncInventory) {
                tradeMessage = "Shop chest unavailable.";
            } else if (row == end) {
                tradeMessage = "No free shop slots!";
            } else {
                const int r = static_cast<int>(row - shopStock);
                *row = ShopSlot{static_cast<uint16_t>(s.block), 0, s.count};
                shopPrices[r] = price;
                s.clear();
                h.setPrice(shopPos, r, price);
                std::array<ShopChestRow, SHOP_ROWS> rows;
                for (int k = 0; k < SHOP_ROWS; ++k) rows[k] = {shopStock[k].block, shopStock[k].count};
                h.syncInventory(shopPos, rows);
                tradeMessage = "Listing created!";
            }
        }
    }
    listingDraft = false;
    listingSlot = -1;
    selectedListing = -1;
    focusedField = 0;
}
