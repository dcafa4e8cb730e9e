#pragma once
// What a press on the furnace's slots does, apart from where the slots are.
#include "items/player_inventory.h"

// Whether the player may put the cursor's stack into INPUT; tells why not.
bool furnacePassesGate(const ItemStack& cur);
// INPUT and FUEL: exchange, pick up, put one, take one. A furnace slot keeps
// only kind and count, so an upgraded stack stays on the cursor.
void furnaceSlotClick(PlayerInventory& inv, ChestSlot& s, int button);
// The OUTPUT onto the cursor, with the Forging experience and cooked-food
// count it earns; nothing when the cursor holds what it cannot stack with.
void furnaceTakeOutput(PlayerInventory& inv, ChestSlot& out);
