#pragma once
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"

// The item objects a running game owns beside the hotbar: the player record,
// the bag with its stations, and the equipment.
struct ItemObjects {
    Player player;
    PlayerInventory bag;
    EquipmentManager equipment;
};

// Links the hotbar, bag and equipment to each other, rebuilds the player's
// stats with the equipment, publishes g_player, g_playerInv and g_equipment,
// makes the save-everything routine write the player file, and shows item
// refusals as on-screen notices.
void startItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment);
inline void startItems(Inventory& hotbar, ItemObjects& o) { startItems(hotbar, o.player, o.bag, o.equipment); }

// The hotbar, bag (with what its stations hold) and equipment emptied as a
// fresh start has them, their links and hooks kept, and the stats rebuilt:
// nothing a world's play put in them reaches the next world.
void emptyItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment);
