#pragma once
// The surface of many neighbouring columns at once, for the map pictures.
#include <cstdint>

#include "world/chunk.h"

class World;

// World::getSurfaceBlock of the sixteen columns (x, chunkZ * 16 + lz) of one
// chunk, for each lz whose bit is set in `wanted`: blocks[lz] and heights[lz]
// receive what getSurfaceBlock(x, z, &height) gives. Entries whose bit is
// clear are left untouched. A column's cells lie sixteen entries apart, so
// sixteen single-column scans would each touch a new cache line per cell;
// one downward scan over the chunk's contiguous rows serves them all and
// stops once every wanted column has met its surface. Any thread; no lock.
void getSurfaceStrip(const World& world, int x, int chunkZ, uint16_t wanted, BlockType blocks[CHUNK_W],
                     int heights[CHUNK_W]);
