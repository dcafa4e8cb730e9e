#pragma once
// The starter house: a furnished cottage with a stocked chest and a
// villager, in about one chunk in 80, wholly inside its chunk.
#include <cstdint>

#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"

struct GenContext;

// Where a chunk's house would stand: anchor column (lx, lz) in the chunk;
// false when the chunk has none by its hash (or is chunk (0, 0)).
bool starterHouseAnchor(int chunkX, int chunkZ, int& lx, int& lz);
// The ground test on the anchor's heightMap value G.
bool starterHouseGroundAccepts(int G, int wl);
ChestContents starterHouseChest();
// The house around world column (ax, az) with floor row y0 - 1.
void buildStarterHouse(StructCanvas& cv, int ax, int y0, int az);
void starterHousePhase(GenContext& ctx);
