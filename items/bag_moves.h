#pragma once
// What a press on a slot of the bag screen does to the stacks; the screen
// finds the slot, these move what is in it.
#include "items/item_stack.h"
#include "world/block_entities.h"

class PlayerInventory;

// Left button on a slot: swap with the cursor, or pick the stack up.
void bagLeftClick(ItemStack& cursor, ItemStack& slot);
// Right button: put one from the cursor, or take half onto an empty cursor.
void bagRightClick(ItemStack& cursor, ItemStack& slot);
// A chest slot: a chest keeps only kind and count, so an upgraded stack stays
// on the cursor; with an empty cursor the left button takes the whole stack
// into the bag and the right button one of it.
void chestSlotClick(PlayerInventory& inv, ChestSlot& c, int button);
