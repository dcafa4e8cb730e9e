// What the shop screen's presses do to the bag: a right click on a bag slot
// (the owner lists it, a merchant's customer asks to sell it) and the owner's
// listing. Purchases and sales are requests the frame carries out; nothing
// here moves goods or coins except the owner's own listing.
#include <algorithm>
#include <array>

#include "core/game_globals.h"
#include "core/shop_hooks.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/shop/shop_rules.h"

namespace {

constexpr int LISTING_ROWS = 9;  // a listing goes into rows 0-8 only

bool rowFree(const ShopSlot& s) { return s.block == 0 || s.count < 1; }

}  // namespace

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
