#pragma once
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

// A plain stack of blocks or of an item.
inline ItemStack blocks(BlockType b, int n) {
    ItemStack s;
    s.block = b;
    s.count = n;
    return s;
}
inline ItemStack items(ItemType it, int n) {
    ItemStack s;
    s.item = it;
    s.count = n;
    return s;
}

// Fills every bag slot with full stacks of something else.
inline void fillBag(PlayerInventory& inv, BlockType with = B_DIRT) {
    for (BagSlot& s : inv.bag) s = blocks(with, 64);
}
