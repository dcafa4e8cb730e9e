#pragma once
#include "world/block_type.h"

// The colour a block kind has on the minimap and the full map. x and z are
// not used; they let a later colour depend on the column. Kinds without a
// colour of their own (mod blocks among them) are a neutral grey.
void mm_blockColor(BlockType block, int x, int z, unsigned char& r, unsigned char& g, unsigned char& b);
