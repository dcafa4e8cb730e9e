#pragma once
// The Guard Tower: a stone watchtower of three storeys on dry land with a
// ladder shaft down to one or two levels of undercroft rooms, all built by
// the chunk that hosts it.
#include <cstdint>
#include <functional>
#include <vector>

#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/world_config.h"

struct GenContext;

// The chunk's tower hash, or false when the rarity test fails or for chunk
// (0, 0); (lx, lz) is then the centre column. A rarity below 1 counts as 1.
bool guardTowerSite(int chunkX, int chunkZ, int rarity, uint32_t& h, int& lx, int& lz);
bool guardTowerHeightAccepts(int H, int wl);
ChestContents guardTowerChest();  // the ground storey's +z chest
// The tower around world column (x, z) with ground row H (footing to battlement and shaft).
void buildGuardTower(StructCanvas& cv, int x, int H, int z);

struct UndercroftRoom {
    int x, z;    // centre, world columns
    int rx, rz;  // half-widths
};
// Floors of the undercroft's levels: H - 20, and 22 lower when bit 7 of h is
// set; only floors above 7 are built.
std::vector<int> undercroftFloors(uint32_t h, int H);
// Level k of the undercroft under world column (X0, Z0) with floor L; `deeper`
// adds the steps down to the next level. Returns the rooms in layout order.
std::vector<UndercroftRoom> buildUndercroftLevel(StructCanvas& cv, int X0, int Z0, int L, int k, bool deeper);

// The room levels the undercroft and the Rook Keep's dungeon share: a square
// of half-width `half` round (X0, Z0) cut into leaves by stream A, a room of
// half-widths up to `cap` in each big enough leaf (floor at L, `air` cells of
// air, a ceiling), `furnish` called on each room as it is carved, then the
// corridors between consecutive rooms drawn from stream B.
struct RoomLevelShape {
    int X0, Z0, L, half, cap, air;
};
std::vector<UndercroftRoom> carveRoomLevel(StructCanvas& cv, const RoomLevelShape& s, uint32_t& A, uint32_t& B,
                                           const std::function<void(const UndercroftRoom&)>& furnish);
// Twenty Dungeon Brick steps down-and-west from (x - 1, L, z).
void descendingSteps(StructCanvas& cv, int x, int L, int z);

// The tower and undercroft the chunk of the one-chunk canvas `host` hosts, if any.
void guardTowerInChunk(StructCanvas& host, const WorldConfig& cfg);
void guardTowerPhase(GenContext& ctx);
