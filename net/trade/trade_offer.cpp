/*
 * Puts bag slots into the local trade offer and takes them out, changing g_tradeMySlots and
 * g_tradeMyBagIdx together before calling tradeOfferChanged. The goods stay in the bag meanwhile;
 * an offer slot only records their id, count and bag index.
 */
#include "net/trade/trade_offer.h"

#include <cstdint>
#include <limits>

#include "core/font_fold.h"
#include "core/notices.h"
#include "items/player_inventory.h"

bool bagSlotOffered(int k) {
    for (int i = 0; i < 8; ++i)
        if (g_tradeMySlots[i].count != 0 && g_tradeMyBagIdx[i] == k) return true;
    return false;
}

OfferAdd offerBagSlot(int k, const TradeContext& c) {
    if (!c.bag || k < 0 || k >= PlayerInventory::BAG_SLOTS) return OfferAdd::Empty;
    const BagSlot& b = c.bag->bag[k];
    if ((b.block == B_AIR && b.item == IT_NONE) || b.count < 1) return OfferAdd::Empty;
    if (bagSlotOffered(k)) return OfferAdd::AlreadyOffered;
    int free = -1;
    for (int i = 0; i < 8 && free < 0; ++i)
        if (g_tradeMySlots[i].count == 0) free = i;
    // Tested before the stack size, so a full offer returns Full without the split notice.
    if (free < 0) return OfferAdd::Full;
    // The packet carries 16 bits of count: a larger stack would arrive as
    // a different number.
    if (b.count > std::numeric_limits<uint16_t>::max()) {
        notifyFront(foldForFont8x8("Split the stack first"), 3.0f, 1.0f, 0.5f, 0.3f);
        return OfferAdd::TooLarge;
    }
    // A slot that holds an item is offered as the item.
    const uint32_t id = b.item != IT_NONE ? static_cast<uint32_t>(b.item) : TRADE_BLOCK_BASE + b.block;
    // The count is between 1 and 65535 by now, so the cast keeps it.
    g_tradeMySlots[free] = {static_cast<uint16_t>(id), static_cast<uint16_t>(b.count)};
    g_tradeMyBagIdx[free] = k;
    tradeOfferChanged(c);
    return OfferAdd::Added;
}

void takeBackOfferSlot(int i, const TradeContext& c) {
    if (i < 0 || i >= 8) return;
    // Later offers keep their places; count 0 makes this slot free for offerBagSlot again.
    g_tradeMySlots[i] = {};
    g_tradeMyBagIdx[i] = -1;
    tradeOfferChanged(c);
}
