// Putting things into the survival bag.
#include <algorithm>

#include "items/player_inventory.h"

std::vector<PlayerInventory::GEOffer> PlayerInventory::geOffers;
int PlayerInventory::geSelectedSlot = 0;
int PlayerInventory::geNextOfferId = 1;

// Returns the count that found no room, 0 when all was placed. With a cap of 64 and 100 to place,
// a slot of the same kind holding 60 takes 4, then two empty slots take 64 and 32. What was placed
// stays placed even if some is left over.
int placeStack(BagSlot* slots, int n, const BagSlot& stack, bool topUp) {
    if (stack.empty()) return 0;
    const int cap = stack.cap();
    int64_t left = stack.count;
    if (topUp) {
        for (int i = 0; i < n && left > 0; ++i) {
            BagSlot& s = slots[i];
            if (s.empty() || !s.stacksWith(stack) || s.count >= cap) continue;
            const int64_t take = std::min<int64_t>(left, cap - s.count);
            s.count += static_cast<int32_t>(take);
            left -= take;
        }
    }
    for (int i = 0; i < n && left > 0; ++i) {
        BagSlot& s = slots[i];
        if (!s.empty()) continue;
        // Copies the whole stack, so extras go along; the count is then cut to the cap.
        s = stack;
        s.count = static_cast<int32_t>(std::min<int64_t>(left, cap));
        left -= s.count;
    }
    return static_cast<int>(left);
}

namespace {

BagSlot plainStack(BlockType block, ItemType item, int count) {
    BagSlot s;
    s.block = block;
    // A stack is either a block or an item; a block wins.
    s.item = block != B_AIR ? IT_NONE : item;
    s.count = count;
    return s;
}

}  // namespace

int PlayerInventory::addBlock(BlockType block, int count) {
    if (block == B_AIR || count <= 0) return 0;
    return placeStack(bag, BAG_SLOTS, plainStack(block, IT_NONE, count), true);
}

int PlayerInventory::addItemRemainder(ItemType item, int count) {
    if (item == IT_NONE || count <= 0) return 0;
    return placeStack(bag, BAG_SLOTS, plainStack(B_AIR, item, count), true);
}

// False can still mean that part of the count went in.
bool PlayerInventory::addItem(ItemType item, int count) { return addItemRemainder(item, count) == 0; }

int PlayerInventory::addItemFlagged(ItemType item, int count, uint8_t badge) {
    if (item == IT_NONE || count <= 0) return 0;
    BagSlot s = plainStack(B_AIR, item, count);
    s.badge = badge;
    // No topping up: the badged stack starts in empty slots and does not merge into one already
    // there.
    return placeStack(bag, BAG_SLOTS, s, false);
}

int PlayerInventory::addStack(const BagSlot& stack) { return placeStack(bag, BAG_SLOTS, stack, true); }

int PlayerInventory::addInstance(const ItemInstance& inst) {
    if (!inst.filled()) return 0;
    return addStack(stackOf(inst));
}

// A trial run on a copy, so the real bag is unchanged.
bool PlayerInventory::canTake(const BagSlot& stack) const {
    BagSlot copy[BAG_SLOTS];
    std::copy(bag, bag + BAG_SLOTS, copy);
    return placeStack(copy, BAG_SLOTS, stack, true) == 0;
}

int64_t PlayerInventory::countItem(ItemType item) const {
    int64_t total = 0;
    for (const BagSlot& s : bag)
        if (!s.empty() && s.block == B_AIR && s.item == item) total += s.count;
    return total;
}
