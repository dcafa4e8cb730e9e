#pragma once
#include "world/block_type.h"

// What a living creature may change while it clears its way: a block it
// breaks through (to Air), and the brick a villager lays to climb on.
bool creatureBreaksThrough(BlockType b);
constexpr BlockType WAY_CLEARING_STEP = B_STONE_BRICKS;
