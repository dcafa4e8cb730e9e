/*
 * Decides whether a chunk hosts a guard tower and builds it there. A hash of the chunk passes the
 * rarity test and places the centre, the ground row at that centre must pass the height test, and
 * then the tower is written, followed by its undercroft levels from top to bottom. The same hash h
 * serves the whole way, down to the number of levels. Within the tower later writes replace
 * earlier ones, so the order of the building steps matters.
 */
#include "world/gen/towers/guard_tower.h"

#include <algorithm>

#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

bool guardTowerSite(int chunkX, int chunkZ, int rarity, uint32_t& h, int& lx, int& lz) {
    if (chunkX == 0 && chunkZ == 0) return false;
    h = cellHash(static_cast<uint32_t>(chunkX * 16), static_cast<uint32_t>(chunkZ * 16), 31337u);
    if (h % static_cast<uint32_t>(std::max(1, rarity)) != 0) return false;
    // The centre is 7 or 8, so the footing's reach of 5 spans at most columns 2 to 13 and stays
    // within the chunk.
    lx = 7 + static_cast<int>((h >> 4) & 1u);
    lz = 7 + static_cast<int>((h >> 10) & 1u);
    return true;
}

// With wl = 62 the lowest accepted row is 66. At H = 225 the cleared space ends at row 251.
bool guardTowerHeightAccepts(int H, int wl) { return H > wl + 3 && H <= 225; }

ChestContents guardTowerChest() {
    return chestOf({blockSlot(B_IRON_ORE, 10), itemSlot(IT_IRON_SWORD, 1), itemSlot(IT_IRON_HELMET, 1),
                    itemSlot(IT_COIN, 30)});
}

void buildGuardTower(StructCanvas& cv, int x, int H, int z) {
    auto at = [&](int dx, int dy, int dz, BlockType b) { cv.set(x + dx, H + dy, z + dz, b); };
    auto onRing = [](int dx, int dz, int r) { return dx == -r || dx == r || dz == -r || dz == r; };
    auto inShaft = [](int dx, int dz) { return dx >= -2 && dx <= 1 && dz >= -2 && dz <= 1; };
    // The shaft: a Dungeon Brick ring round a 2 x 2 well, its ladder stopping
    // one short of the bottom.
    for (int dy = -18; dy <= -1; ++dy)
        for (int dx = -2; dx <= 1; ++dx)
            for (int dz = -2; dz <= 1; ++dz) {
                const bool ring = dx == -2 || dx == 1 || dz == -2 || dz == 1;
                BlockType b = ring ? B_DUNGEON_BRICK : B_AIR;
                if (dx == -1 && dz == -1 && dy >= -17) b = B_LADDER;
                at(dx, dy, dz, b);
            }
    // The footing: three layers whatever the ground does around it.
    for (int dy = -2; dy <= 0; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            for (int dz = -5; dz <= 5; ++dz) {
                // The shaft is already in place, so the two buried layers must skip it or
                // cobblestone would fill the ladder well.
                if (dy < 0 && inShaft(dx, dz)) continue;
                BlockType b = B_COBBLESTONE;
                if (dy == 0 && std::abs(dx) <= 2 && std::abs(dz) <= 2) b = B_OAK_PLANKS;
                // Comes after the planks test because the 2 x 2 opening over the well lies inside
                // the planked square.
                if (dy == 0 && dx >= -1 && dx <= 0 && dz >= -1 && dz <= 0) b = B_AIR;
                at(dx, dy, dz, b);
            }
    // Clears terrain from the tower's space, and has to come before the walls and fittings, which
    // it would erase.
    for (int dy = 1; dy <= 26; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            for (int dz = -5; dz <= 5; ++dz) at(dx, dy, dz, B_AIR);
    // Two windows on each side, one cell either side of the middle; the middle of the +z side is
    // left for the door.
    auto isWindow = [](int dx, int dz) {
        return (std::abs(dx) == 3 && std::abs(dz) == 1) || (std::abs(dx) == 1 && std::abs(dz) == 3);
    };
    for (int dy = 1; dy <= 16; ++dy) {
        const bool ground = dy <= 6;
        // Bars sit at row 5 in the ground storey and row 10 above it, each with an open cell on
        // top.
        const int bars = ground ? 5 : 10;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dz = -3; dz <= 3; ++dz) {
                if (!onRing(dx, dz, 3)) continue;
                BlockType b = ground ? B_STONE_BRICKS : B_COBBLESTONE;
                if (isWindow(dx, dz) && dy == bars) b = B_IRON_BARS;
                if (isWindow(dx, dz) && dy == bars + 1) b = B_AIR;
                if (dx == 0 && dz == 3 && dy <= 2) b = B_AIR;  // the door
                at(dx, dy, dz, b);
            }
    }
    for (int dy : {7, 13})
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz)
                if (!(dx == -2 && dz == 0)) at(dx, dy, dz, B_OAK_PLANKS);
    // These lamps replace two planks of the upper floor, so they must follow the floor loop.
    at(-1, 13, -1, B_COPPER_LAMP);
    at(1, 13, 1, B_COPPER_LAMP);
    for (int dy = 1; dy <= 16; ++dy) at(-2, dy, 0, B_LADDER);
    at(1, 1, -1, B_CHEST);
    at(1, 1, 1, B_CHEST);
    at(-1, 1, 1, B_CRAFTING_TABLE);
    at(0, 2, -2, B_TORCH);
    at(0, 2, 2, B_TORCH);
    at(0, 14, 0, B_CHEST);
    for (int sx : {-3, 3})
        for (int sz : {-3, 3}) {
            at(sx, 17, sz, B_STONE_BRICKS);
            at(sx, 18, sz, B_FORTRESS_PILLAR);
        }
    for (int s : {-3, 3})
        for (int t : {-1, 1}) {
            at(s, 17, t, B_STONE_BRICKS);
            at(t, 17, s, B_STONE_BRICKS);
        }
    // Only the +z ground chest is stocked; the others open empty.
    cv.addChest({x + 1, H + 1, z + 1}, guardTowerChest());
}

void guardTowerInChunk(StructCanvas& host, const WorldConfig& cfg) {
    uint32_t h = 0;
    int lx = 0, lz = 0;
    // The shift turns the block corner into a chunk coordinate, also for negative ones: -16 >> 4
    // is -1.
    if (!guardTowerSite(host.minX() >> 4, host.minZ() >> 4, cfg.guardTowerRarity, h, lx, lz)) return;
    const int X0 = host.minX() + lx, Z0 = host.minZ() + lz;
    const int H = host.height(X0, Z0);
    if (!guardTowerHeightAccepts(H, guardedWaterLevel(cfg.waterLevel))) return;
    buildGuardTower(host, X0, H, Z0);
    const std::vector<int> floors = undercroftFloors(h, H);
    // The last argument is true only when another floor follows, so the lowest level gets no
    // steps. With no floors the tower stands without an undercroft.
    for (size_t k = 0; k < floors.size(); ++k)
        buildUndercroftLevel(host, X0, Z0, floors[k], static_cast<int>(k), k + 1 < floors.size());
}

void guardTowerPhase(GenContext& ctx) { guardTowerInChunk(ctx.canvas, ctx.cfg); }
