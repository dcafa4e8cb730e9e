// Clicks on the bag screen: the cursor stack against bag, grid, output,
// hotbar and chest slots. Every move keeps counts whole: nothing is created
// or lost.
#include <algorithm>

#include "items/bag_layout.h"
#include "items/inventory.h"
#include "items/item_notice.h"
#include "items/player_inventory.h"

namespace {

constexpr int LEFT = 0, RIGHT = 1;

// Left button on a slot: swap with the cursor, or pick the stack up.
void leftClick(ItemStack& cursor, ItemStack& slot) {
    // A full cursor always swaps, even with a stack of the same kind. If the slot was empty, the
    // cursor now holds that empty stack, and clear() resets its remaining fields.
    if (!cursor.empty()) {
        std::swap(cursor, slot);
        if (cursor.empty()) cursor.clear();
    } else if (!slot.empty()) {
        cursor = slot;
        slot.clear();
    }
}

void rightClick(ItemStack& cursor, ItemStack& slot) {
    if (!cursor.empty())
        placeOneFromCursor(cursor, slot);
    else if (!slot.empty())
        splitToCursor(cursor, slot);
}

// Either sign is enough: no count, or neither a block nor an item.
bool chestSlotEmpty(const ChestSlot& c) { return c.count < 1 || (c.block == B_AIR && c.item == IT_NONE); }

// The left button with a full cursor swaps it with the slot. Every other press moves from the
// chest straight into the bag, leaving the cursor as it is.
void chestClick(PlayerInventory& inv, ChestSlot& c, int button) {
    ItemStack& cur = inv.cursor;
    if (button == LEFT && !cur.empty()) {
        // A chest keeps only kind and count: an upgraded item stays on the
        // cursor rather than losing what makes it its own.
        if (cur.hasExtras()) {
            inv.bagMessage = "Chests cannot hold upgraded items.";
            itemNotice(inv.bagMessage);
            return;
        }
        // Kept before the slot is overwritten, since the cursor receives it below.
        ChestSlot taken = c;
        c.block = cur.block;
        c.item = cur.block != B_AIR ? IT_NONE : cur.item;
        c.count = cur.count;
        if (chestSlotEmpty(taken)) {
            cur.clear();
        } else {
            // Cleared first so that no field of the old stack survives beside the chest's kind and
            // count.
            cur.clear();
            cur.block = taken.block;
            cur.item = taken.block != B_AIR ? IT_NONE : taken.item;
            cur.count = taken.count;
        }
        return;
    }
    if (chestSlotEmpty(c)) return;
    const int want = button == LEFT ? c.count : 1;
    const int left = c.block != B_AIR ? inv.addBlock(c.block, want) : inv.addItemRemainder(c.item, want);
    // Only what the bag accepted leaves the chest: with 30 wanted and 10 left over, the slot loses
    // 20.
    c.count -= want - left;
    if (c.count < 1) c = ChestSlot{};
    if (left > 0) {
        inv.bagMessage = "No space in bag!";
        itemNotice(inv.bagMessage);
    }
}

}  // namespace

// Tests the areas from the top down, and the first one that takes the press ends it. The listing
// box and close buttons come first, then the open station, the grid, the output, the bag and the
// hotbar.
void PlayerInventory::handleMouseButton(double mx, double my, int button, int action, int W, int H,
                                        std::array<ChestSlot, 27>* chest, FurnaceContents* furnace,
                                        CauldronContents* cauldron) {
    if (!open) return;
    // Action 0 is the release: it ends a shop scroll drag even when the pointer has left the bar.
    if (action == 0) {
        shopScrollDrag = false;
        return;
    }
    if (action != 1) return;
    mouseX = mx;
    mouseY = my;
    const BagLayout l = bagLayout(*this, W, H, chest, furnace, cauldron, true);
    // The mouse counts y from the top and the layout from the bottom: with H 720, my 100 becomes
    // py 620.
    const float px = static_cast<float>(mx), py = static_cast<float>(H - my);

    // The owner's listing box is modal over the bag panel: only its button works.
    if (listingBoxShown() && inRect(px, py, l.bx, l.by, BagLayout::BAG_W, BagLayout::BAG_H)) {
        if (button == LEFT && inRect(px, py, l.bx + 163, l.by + 222, 140, 24)) commitListing();
        return;
    }
    if (inRect(px, py, l.closeX(), l.closeY(), 22, 22)) {
        closeScreen();
        return;
    }
    if (l.station == BagStation::Chest && inRect(px, py, l.chestCloseX(), l.by + 499, 22, 22)) {
        chestOpen = false;
        return;
    }
    // Placed after the close buttons, so those react to any mouse button.
    if (button != LEFT && button != RIGHT) return;
    // A station handler returns true when it used the press; false lets it fall through to the
    // slots below.
    if (l.station == BagStation::Furnace && furnaceClick(px, py, button, l.sx, l.by, furnace)) return;
    if (l.station == BagStation::SpellForge && spellForgeClick(px, py, button, l.sx, l.by)) return;
    if (l.station == BagStation::Anvil && anvilClick(px, py, button, l.sx, l.by)) return;
    if (l.station == BagStation::CraftingTable && craftingTableClick(px, py, button, l.sx, l.by)) return;
    if (l.station == BagStation::Cauldron && cauldronClick(px, py, button, l.sx, l.by, cauldron)) return;
    if (l.station == BagStation::Exchange && exchangeClick(px, py, l.sx, l.by)) return;
    if (l.station == BagStation::Shop && shopClick(px, py, button, l.sx, l.by)) return;

    if (l.station == BagStation::Chest) {
        for (int i = 0; i < 27; ++i)
            if (inRect(px, py, l.chestSlotX(i), l.chestSlotY(i), 46, 46)) {
                chestClick(*this, (*chest)[i], button);
                return;
            }
    }
    for (int k = 0; k < GRID_SLOTS; ++k)
        if (inRect(px, py, l.gridSlotX(k), l.gridSlotY(k), 46, 46)) {
            // The box as drawn and the cell in craftGrid are numbered differently, so the index is
            // mapped.
            BagSlot& s = craftGrid[gridCellOfBox(k)];
            // Unlike in the bag, a right press with an empty cursor picks up the whole grid stack,
            // not half.
            if (button == LEFT)
                leftClick(cursor, s);
            else if (!cursor.empty())
                placeOneFromCursor(cursor, s);
            else if (!s.empty())
                leftClick(cursor, s);
            // The output depends on the grid, so it is worked out again after each press here.
            updateCraftOutput();
            return;
        }
    if (inRect(px, py, l.outputX(), l.outputY(), 46, 46)) {
        if (!craftOutput.empty()) takeCraftOutput();
        return;
    }
    for (int i = 0; i < BAG_SLOTS; ++i)
        if (inRect(px, py, l.bagSlotX(i), l.bagSlotY(i), 46, 46)) {
            // The left button ignores an open exchange or shop. For the right button the order
            // decides: an empty cursor on a filled slot drafts an offer while the exchange is
            // open, then the shop may take the press, and only then does the plain place-one or
            // split apply.
            if (button == LEFT)
                leftClick(cursor, bag[i]);
            else if (exchangeOpen && cursor.empty() && !bag[i].empty())
                geDraft(i);
            else if (shopBagRightClick(i))
                return;
            else
                rightClick(cursor, bag[i]);
            return;
        }
    // The hotbar is a pointer that may be null; its slots then take no presses.
    if (hotbar) {
        for (int j = 0; j < Inventory::SLOTS; ++j)
            if (inRect(px, py, l.hotbarSlotX(j), l.hotbarSlotY(), 46, 46)) {
                if (button == LEFT)
                    leftClick(cursor, hotbar->slots[j]);
                else
                    rightClick(cursor, hotbar->slots[j]);
                return;
            }
    }
}
