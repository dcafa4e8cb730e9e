// Posting, matching and settling Grand Exchange offers.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "items/exchange/ge_price.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

namespace {

constexpr double DUST = 0.00001;  // less currency than this is nothing to collect

// A cancelled offer no longer trades, even with units left; geCollect settles those.
bool isOpen(const PlayerInventory::GEOffer& o) { return o.qtyFilled < o.qtyTotal && !o.cancelled; }

// Trades the new offer against the earlier open ones of the other side, at
// the seller's price, until it is filled.
void match(std::vector<PlayerInventory::GEOffer>& offers, size_t fresh) {
    // Earlier offers are tried in list order, so the oldest acceptable one trades first, not the
    // cheapest. The new offer is tested again after each trade.
    for (size_t p = 0; p < fresh && isOpen(offers[fresh]); ++p) {
        PlayerInventory::GEOffer& a = offers[p];
        PlayerInventory::GEOffer& b = offers[fresh];
        if (!isOpen(a) || a.itemIndex != b.itemIndex || a.isBuy == b.isBuy) continue;
        PlayerInventory::GEOffer& seller = a.isBuy ? b : a;
        PlayerInventory::GEOffer& buyer = a.isBuy ? a : b;
        if (seller.price > buyer.price) continue;
        // Both offers are open, so n is at least 1. If a buyer wants 10 at 5.0 and a seller has 4
        // at 3.0, n is 4: the buyer gets 4 items and 8.0 back, the seller 12.0, together the 20.0
        // paid for those units.
        const int n = std::min(buyer.qtyTotal - buyer.qtyFilled, seller.qtyTotal - seller.qtyFilled);
        buyer.qtyFilled += n;
        buyer.itemsToCollect += n;
        // The buyer paid its own price when posting: the saving comes back.
        buyer.btcToCollect += n * (buyer.price - seller.price);
        seller.qtyFilled += n;
        seller.btcToCollect += n * seller.price;
    }
}

// Shifts blocks past the items so that one number names either; geCollect subtracts the same
// offset.
int exchangeIndexOf(const BagSlot& s) {
    return s.item != IT_NONE ? static_cast<int>(s.item) : static_cast<int>(s.block) + ITEM_TYPE_COUNT;
}

}  // namespace

// Drops the draft of both sides, so nothing chosen for one side can be posted on the other.
void PlayerInventory::geChooseSide(bool buy) {
    geBuying = buy;
    geDraftSlot = -1;
    geBuyItem = 0;
    geDraftQty = 0;
    geQtyText = "0";
    focusedField = 0;
    geStatus = buy ? "Select an offer or a bag item to buy" : "Select an item to sell";
}

void PlayerInventory::geDraftBuy(int itemIndex, int qty) {
    if (itemIndex <= 0 || qty <= 0) return;
    geBuying = true;
    geDraftSlot = -1;
    geBuyItem = itemIndex;
    geDraftQty = qty;
    geQtyText = std::to_string(qty);
    focusedField = 2;
    geStatus = "Draft buy: " + geOfferName(itemIndex);
}

// When buying, the slot only names the item and amount wanted. When selling, only its index is
// remembered, and the bag stays untouched until gePost.
void PlayerInventory::geDraft(int slot) {
    if (slot < 0 || slot >= BAG_SLOTS || bag[slot].empty()) return;
    const BagSlot& s = bag[slot];
    if (geBuying) {
        geDraftBuy(exchangeIndexOf(s), s.count);
        return;
    }
    geDraftSlot = slot;
    geDraftQty = s.count;
    geQtyText = std::to_string(s.count);
    focusedField = 2;
    geStatus = std::string("Draft offer: ") + (s.item != IT_NONE ? itemName(s.item) : blockName(s.block));
}

void PlayerInventory::gePost() {
    if (geBuying) {
        const int q = geDraftQty;
        if (geBuyItem <= 0 || q <= 0) return;
        const double price = geDraftPrice(priceText);
        if (!walletActive()) {
            geStatus = "No wallet - cannot buy.";
            return;
        }
        // The whole cost is paid before the offer exists, 7.5 for 3 units at 2.5, so a refused
        // payment leaves no offer behind. walletPay may be unset and is tested before the call.
        if (!walletPay || !walletPay(q * price)) {
            geStatus = "Not enough BTC for this offer.";
            return;
        }
        GEOffer o;
        o.id = geNextOfferId++;
        o.name = "LocalPlayer";
        o.itemIndex = geBuyItem;
        o.qtyTotal = q;
        o.price = price;
        o.isBuy = true;
        geOffers.push_back(std::move(o));
        // match works on the list itself, so the offer has to be added first.
        match(geOffers, geOffers.size() - 1);
        geBuyItem = 0;
        geDraftQty = 0;
        geStatus = "Offer posted!";
        return;
    }
    if (geDraftSlot < 0 || geDraftSlot >= BAG_SLOTS) return;
    BagSlot& slot = bag[geDraftSlot];
    // The slot may have changed since it was drafted: a draft of 50 with 20 left posts 20.
    const int q = slot.empty() ? 0 : std::min(geDraftQty, slot.count);
    if (q <= 0) return;
    GEOffer o;
    o.id = geNextOfferId++;
    o.name = "LocalPlayer";
    o.itemIndex = exchangeIndexOf(slot);
    o.qtyTotal = q;
    o.price = geDraftPrice(priceText);
    o.isBuy = false;
    if (slot.item != IT_NONE) {
        // The offer carries the item's upgrades so that unsold units can come back with them. The
        // count is zeroed because qtyTotal holds the amount.
        o.extras = slot;
        o.extras.count = 0;
    }
    geOffers.push_back(std::move(o));
    match(geOffers, geOffers.size() - 1);
    slot.count -= q;
    if (slot.count <= 0) slot.clear();
    geDraftSlot = -1;
    geDraftQty = 0;
    geStatus = "Offer posted!";
}

// Settles in a fixed order: the unfilled part of a cancelled offer, then items, then currency. The
// row is removed only when nothing is left to collect.
void PlayerInventory::geCollect(int index) {
    if (index < 0 || index >= static_cast<int>(geOffers.size())) return;
    GEOffer& o = geOffers[index];
    if (o.cancelled && o.qtyFilled < o.qtyTotal) {
        const int left = o.qtyTotal - o.qtyFilled;
        // Marking the offer as filled makes this step run once; otherwise each collect would
        // refund again. A cancelled buy of 10 at 2.0 with 4 filled gives back 6 * 2.0 = 12.0.
        o.qtyFilled = o.qtyTotal;
        if (o.isBuy)
            o.btcToCollect += left * o.price;
        else
            o.itemsToCollect += left;
    }
    // Exactly what did not fit stays to be collected, so nothing is paid twice.
    if (o.itemsToCollect > 0) {
        if (o.itemIndex >= ITEM_TYPE_COUNT)
            o.itemsToCollect = addBlock(static_cast<BlockType>(o.itemIndex - ITEM_TYPE_COUNT), o.itemsToCollect);
        else if (o.itemIndex > 0) {
            // Starts from the stored extras so the units keep their upgrades, then sets what makes
            // the stack a real one.
            BagSlot units = o.extras;
            units.block = B_AIR;
            units.item = static_cast<ItemType>(o.itemIndex);
            units.count = o.itemsToCollect;
            o.itemsToCollect = addStack(units);
        }
    }
    // Currency leaves the offer only when a wallet can take it.
    if (o.btcToCollect > DUST) {
        if (walletActive()) {
            char req[64];
            std::snprintf(req, sizeof req, "COLLECT_BTC:%.4f", o.btcToCollect);
            tradeRequests.emplace_back(req);
            // Zeroed once the request is queued, so the next collect does not ask for it again.
            o.btcToCollect = 0.0;
        } else {
            geStatus = "No wallet - cannot collect.";
        }
    }
    if (!isOpen(o) && o.itemsToCollect == 0 && o.btcToCollect < DUST) {
        // o refers into the vector and is invalid after the erase, so this comes last. Later rows
        // move down by one, which is why a selection at or past index is cleared.
        geOffers.erase(geOffers.begin() + index);
        if (geSelectedSlot >= index) geSelectedSlot = -1;
    }
}
