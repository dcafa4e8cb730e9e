#pragma once
// The lighthouse: a marble tower on a low shore with a glowing lantern room
// and a keeper's house holding two chests, built by its host chunk alone.
#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/world_config.h"

struct GenContext;

// The centre column (lx, lz) the chunk's hash picks; false when the rarity
// test fails or for chunk (0, 0). A rarity below 1 counts as 1.
bool lighthouseSite(int chunkX, int chunkZ, int rarity, int& lx, int& lz);
// The height test on the centre column's heightMap value H.
bool lighthouseHeightAccepts(int H, int wl);
ChestContents lighthouseGoldChest();    // the house chest at (2, 1, 8)
ChestContents lighthouseMarbleChest();  // the house chest at (0, 1, 8)
// The whole lighthouse around world column (x, z) with ground row H; cells
// outside the canvas are dropped, the chests handed to the chest rule.
void buildLighthouse(StructCanvas& cv, int x, int H, int z);
// The lighthouse the chunk of the one-chunk canvas `host` hosts, if any.
void lighthouseInChunk(StructCanvas& host, const WorldConfig& cfg);
void lighthousePhase(GenContext& ctx);
