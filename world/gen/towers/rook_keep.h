#pragma once
// The Rook Keep: a fortified keep paving and clearing its whole chunk, with
// corner turrets and stocked chests, over two or three dungeon levels with
// traps, descending steps and a treasure vault; built by its host chunk alone.
#include <cstdint>
#include <vector>

#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/gen/towers/guard_tower.h"
#include "world/spawn_reports.h"
#include "world/world_config.h"

struct GenContext;

// The keep's hash k2, or false when the rarity test fails or for chunk (0, 0).
bool rookKeepSite(int chunkX, int chunkZ, int rarity, uint32_t& k2);
bool rookKeepHeightAccepts(int H, int wl);
ChestContents rookKeepArmsChest();   // the ground floor's chest at (3, -2)
ChestContents rookKeepStoreChest();  // at (3, 2)
ChestContents rookKeepVaultChest();
// The courtyard over chunk (ox, oz) and the keep on its centre column, ground row H.
void buildRookKeep(StructCanvas& cv, int ox, int oz, int H);
// Floors of the dungeon levels: H - 24, H - 48 and, with bit 9 of k2, H - 72;
// only floors above 7.
std::vector<int> rookKeepFloors(uint32_t k2, int H);

struct RookLevel {
    std::vector<UndercroftRoom> rooms;
    std::vector<TrapCell> traps;  // every trap drawn, wherever it lies
    bool vault = false;
};
// Level k of the dungeon under (X, Z) with floor L; `deeper` adds the steps
// down, `last` the vault.
RookLevel buildRookKeepLevel(StructCanvas& cv, int X, int Z, int L, int k, bool deeper, bool last);

// The keep the chunk of the one-chunk canvas `host` hosts, if any; its traps
// inside that chunk are appended to `traps`.
void rookKeepInChunk(StructCanvas& host, const WorldConfig& cfg, std::vector<TrapCell>& traps);
void rookKeepPhase(GenContext& ctx);
