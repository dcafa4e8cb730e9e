#pragma once
#include <glm/glm.hpp>

#include "world/item_type.h"

class World;
class PlayerInventory;
struct Inventory;

// Where loot went that the bag and the hotbar could not take.
struct LootLeft {
    int dropped = 0;  // set down in a chest at the feet
    int lost = 0;     // no loaded open cell around the feet
};

// Loot the player earns: into the bag, then free hotbar room, and what
// neither can take is set down at the player's feet in a chest beside them
// (one there already takes it first), so nothing earned is lost.
LootLeft giveOrDropAtFeet(World* world, glm::vec3 feet, PlayerInventory* bag, Inventory* hotbar, ItemType item,
                          int count);
