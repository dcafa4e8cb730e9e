#pragma once
// The anvil's rules apart from its picture.
#include <functional>
#include <vector>

#include "items/player_inventory.h"

// The comet roll of wand socketing, 0-99; tests pin it.
extern std::function<int()> g_anvilRoll;

// Forging level an item of a material tier needs on the anvil.
int forgeTierReq(int tier);
// How many imbues a hammer allows on one item.
int hammerCapacity(ItemType hammer);
// Sockets of a wand; 0 for anything else.
int wandSockets(ItemType item);
// The IMBUE_TABLE rows the effect list shows for the gem on the anvil.
std::vector<int> anvilListedRows(ItemType gem);

enum class AnvilSlot { Item, Hammer, Gem };
// A left click on one of the three slots with the cursor stack.
void anvilSlotClick(PlayerInventory& inv, AnvilSlot which);
// APPLY IMBUE.
void anvilApply(PlayerInventory& inv);
