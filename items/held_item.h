#pragma once
#include "items/item_stack.h"

class PlayerInventory;

// Where an item held in the character screen's hand ends up when the hand
// is emptied.
enum class HandReturn { Nothing, Slot, Bag, Kept };

// Puts the hand back: into the equipment slot of its kind when that slot (of
// `slots`, EQUIP_SLOT_COUNT entries, may be null) is empty and the slot takes
// it without losing anything, otherwise into the bag (may be null) with all
// its upgrades. What neither takes stays in the hand, so the item is never
// lost and never doubled.
HandReturn putHandBack(ItemStack& hand, ItemInstance* slots, PlayerInventory* bag);

// The character screen's hand, published with the screen (null until then),
// so that a save finds an item that is still held.
extern ItemStack* g_characterHand;
