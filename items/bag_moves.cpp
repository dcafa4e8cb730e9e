// What a press on a slot of the bag screen does: the cursor stack against a
// bag, grid or hotbar slot, and against a chest slot. Every move keeps counts
// whole: nothing is created or lost.
#include "items/bag_moves.h"

#include <algorithm>

#include "items/item_notice.h"
#include "items/left_click.h"
#include "items/player_inventory.h"

// Left button on a slot: swap with the cursor, or pick the stack up.
void bagLeftClick(ItemStack& cursor, ItemStack& slot) {
    if (!cursor.empty()) {
        std::swap(cursor, slot);
        if (cursor.empty()) cursor.clear();
    } else if (!slot.empty()) {
        cursor = slot;
        slot.clear();
    }
}

void bagRightClick(ItemStack& cursor, ItemStack& slot) {
    if (!cursor.empty())
        placeOneFromCursor(cursor, slot);
    else if (!slot.empty())
        splitToCursor(cursor, slot);
}

namespace {

bool chestSlotEmpty(const ChestSlot& c) { return c.count < 1 || (c.block == B_AIR && c.item == IT_NONE); }

}  // namespace

void chestSlotClick(PlayerInventory& inv, ChestSlot& c, int button) {
    ItemStack& cur = inv.cursor;
    if (button == LEFT_CLICK && !cur.empty()) {
        // A chest keeps only kind and count: an upgraded item stays on the
        // cursor rather than losing what makes it its own.
        if (cur.hasExtras()) {
            inv.bagMessage = "Chests cannot hold upgraded items.";
            itemNotice(inv.bagMessage);
            return;
        }
        ChestSlot taken = c;
        c.block = cur.block;
        c.item = cur.block != B_AIR ? IT_NONE : cur.item;
        c.count = cur.count;
        if (chestSlotEmpty(taken)) {
            cur.clear();
        } else {
            cur.clear();
            cur.block = taken.block;
            cur.item = taken.block != B_AIR ? IT_NONE : taken.item;
            cur.count = taken.count;
        }
        return;
    }
    if (chestSlotEmpty(c)) return;
    const int want = button == LEFT_CLICK ? c.count : 1;
    const int left = c.block != B_AIR ? inv.addBlock(c.block, want) : inv.addItemRemainder(c.item, want);
    c.count -= want - left;
    if (c.count < 1) c = ChestSlot{};
    if (left > 0) {
        inv.bagMessage = "No space in bag!";
        itemNotice(inv.bagMessage);
    }
}
