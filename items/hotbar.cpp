// The hotbar's slots: stacking blocks in, taking one out.
#include <algorithm>

#include "items/inventory.h"
#include "items/player_inventory.h"

// Clearing a vector keeps its capacity, so refilling these lists each frame needs few new
// allocations.
void HotbarFrame::clear() {
    shapes.clear();
    blockIcons.clear();
    glyphs.clear();
    itemIcons.clear();
    heldShapes.clear();
    heldBlockIcons.clear();
    heldItemIcons.clear();
}

// Fills matching stacks first, so empty slots are used only for the rest. With a cap of 64, adding
// 70 beside a stack of 60 puts 4 there, 64 in one empty slot and 2 in the next.
int Inventory::addStack(const HotbarSlot& stack) {
    if (stack.empty()) return 0;
    const int cap = stack.cap();
    int64_t left = stack.count;
    for (HotbarSlot& s : slots) {
        if (left <= 0) break;
        if (s.empty() || !s.stacksWith(stack) || s.count >= cap) continue;
        const int64_t take = std::min<int64_t>(left, cap - s.count);
        s.count += static_cast<int32_t>(take);
        left -= take;
    }
    for (HotbarSlot& s : slots) {
        if (left <= 0) break;
        if (!s.empty()) continue;
        // Copies the whole stack to carry its upgrades, then the count is cut to what one slot may
        // hold.
        s = stack;
        s.count = static_cast<int32_t>(std::min<int64_t>(left, cap));
        left -= s.count;
    }
    return static_cast<int>(left);
}

int Inventory::addBlock(BlockType block, int count) {
    if (block == B_AIR || count <= 0) return 0;
    HotbarSlot s;
    s.block = block;
    s.count = count;
    return addStack(s);
}

// A null hotbar leaves the full count for the bag, and a null bag leaves the rest to the caller.
int addBlockHotbarThenBag(Inventory* hotbar, PlayerInventory* bag, BlockType block, int count) {
    int rest = count;
    if (hotbar) rest = hotbar->addBlock(block, rest);
    if (rest > 0 && bag) rest = bag->addBlock(block, rest);
    return rest;
}

void Inventory::returnHand() {
    if (held.empty()) {
        held.clear();
        return;
    }
    // Only the remainder stays in the hand, so units already placed are not counted twice.
    const int left = addStack(held);
    if (left == 0)
        held.clear();
    else
        held.count = left;
}

void Inventory::closeCreative() {
    returnHand();
    creativeOpen = false;
}

void Inventory::consumeSelected() {
    if (selected < 0 || selected >= SLOTS) return;
    HotbarSlot& s = slots[selected];
    if (s.empty()) return;
    if (--s.count < 1) s.clear();
}

BlockIconUV blockIconUV(BlockType block) {
    int row = block;
    // Look-alike eggs and the uplink have no row of their own.
    if (block >= B_STARFISH_EGG && block <= B_SEAL_EGG) row = B_CROW_EGG;
    if (block == B_SATELLITE_UPLINK) row = B_SERVER_RACK;
    constexpr float atlasH = 16.0f * BUILTIN_BLOCK_COUNT;
    BlockIconUV uv;
    uv.uMin = 0.34375f;
    uv.uMax = 0.65625f;
    // The half-pixel inset keeps sampling off the neighbouring rows: row 2 spans pixels 32.5 to
    // 47.5.
    uv.vMin = (16.0f * row + 0.5f) / atlasH;
    uv.vMax = (16.0f * (row + 1) - 0.5f) / atlasH;
    return uv;
}
