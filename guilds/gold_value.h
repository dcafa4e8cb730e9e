#pragma once
#include "world/block_type.h"

// The coins one block of a kind is worth, as the hotbar tooltip shows it;
// every kind without a value of its own (Air included) is worth 1.
int blockGoldValue(BlockType block);
