#pragma once
// What a press on the crafting table's slots does, apart from where they are.
#include "items/player_inventory.h"

// A craft grid slot: the left button swaps with the cursor, the right puts
// one from the cursor or takes half onto an empty one.
void craftingGridClick(PlayerInventory& inv, BagSlot& s, int button);
// A DECONSTRUCT slot swaps with the cursor.
void craftingDeconstructClick(PlayerInventory& inv, BagSlot& s);
