#pragma once
#include <cstdint>

struct Chunk;

// The level a fluid cell holds when nothing has lowered it.
constexpr uint8_t FULL_WATER_LEVEL = 8;
constexpr uint8_t FULL_LAVA_LEVEL = 7;

// Every water and lava cell of the chunk whose level reads 0 gets its full
// level, and every other cell loses whatever level byte it kept. A generated
// chunk ends so, and a chunk read from the world file starts so before its
// partial levels are applied: the file keeps only the partial ones, so a
// generated chunk saved and loaded again has every level it had.
void settleFullLevels(Chunk& c);
