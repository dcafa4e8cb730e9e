#pragma once
#include <glm/glm.hpp>

#include "world/block_type.h"

// Opening the block stations that the bag screen shows, for E and the right
// button alike. Each returns false, changing nothing, when the bag or the
// world it needs is missing, so the press goes on as if the block were plain.

// A chest (made empty when the world has none there yet), in the bag screen.
bool openChestStation(glm::ivec3 cell);
// Furnace, anvil, spell forge, cauldron, Grand Exchange or crafting table;
// false for any other block.
bool openBagStation(glm::ivec3 cell, BlockType block);
// A shop chest: its owner manages it; the SHOP WAND manages a shop that has
// no owner, never another player's.
bool openShopStation(glm::ivec3 cell, bool wandHeld);

// A smart block of the circuitry takes the press: levers always, a computer
// when it accepts, any other through its peripheral screen or its own use.
// With `arcadeStart`, a peripheral that started an arcade game makes it the
// one being played. False lets the press go on to the stations.
bool smartBlockUse(glm::ivec3 cell, BlockType block, bool arcadeStart);
