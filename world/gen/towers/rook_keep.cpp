/*
 * Places a Rook Keep in chunks chosen by hash, rarity and ground height, then digs its dungeon
 * levels beneath. The keep fills its whole chunk, so its centre is always column (8, 8) and the
 * hash serves for the rarity test and the number of levels. Building runs from platform and shaft
 * to walls, floors, furniture and turrets, with later writes replacing earlier ones. Dungeon traps
 * travel separately from blocks: they are gathered per level, cut down to the host chunk, and
 * registered with the world at the end.
 */
#include "world/gen/towers/rook_keep.h"

#include <algorithm>

#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

bool rookKeepSite(int chunkX, int chunkZ, int rarity, uint32_t& k2) {
    if (chunkX == 0 && chunkZ == 0) return false;
    k2 = cellHash(static_cast<uint32_t>(chunkX * 16), static_cast<uint32_t>(chunkZ * 16), 54321u);
    return k2 % static_cast<uint32_t>(std::max(1, rarity)) == 0;
}

// At H = 221 the turret lamps, 31 rows up, stand at row 252.
bool rookKeepHeightAccepts(int H, int wl) { return H > wl + 3 && H <= 221; }

ChestContents rookKeepArmsChest() {
    return chestOf({blockSlot(B_IRON_ORE, 12), blockSlot(B_GOLD_ORE, 4), itemSlot(IT_IRON_SWORD, 1),
                    itemSlot(IT_IRON_CHESTPLATE, 1), itemSlot(IT_COIN, 40)});
}

ChestContents rookKeepStoreChest() {
    return chestOf({blockSlot(B_MITHRIL_ORE, 3), itemSlot(IT_GOLD_SWORD, 1), itemSlot(IT_HEALTH_POTION, 3),
                    itemSlot(IT_COIN, 60)});
}

ChestContents rookKeepVaultChest() {
    return chestOf({blockSlot(B_DIAMOND_ORE, 3), blockSlot(B_MITHRIL_ORE, 2), itemSlot(IT_GOLD_SWORD, 1),
                    itemSlot(IT_HEALTH_POTION, 4), itemSlot(IT_COIN, 100)});
}

void buildRookKeep(StructCanvas& cv, int ox, int oz, int H) {
    // Offsets from this centre run from -8 to 7 across the chunk, one more on the negative side.
    const int X = ox + 8, Z = oz + 8;
    auto at = [&](int dx, int dy, int dz, BlockType b) { cv.set(X + dx, H + dy, Z + dz, b); };
    for (int x = ox; x < ox + 16; ++x)
        for (int z = oz; z < oz + 16; ++z) {
            const int dx = x - X, dz = z - Z;
            for (int dy = -3; dy <= 0; ++dy) {
                BlockType b = B_STONE_BRICKS;
                if (dy == 0 && std::abs(dx) <= 4 && std::abs(dz) <= 4) b = B_OAK_PLANKS;
                // Must follow the planks test, which also covers these four cells.
                if (dy == 0 && dx >= -4 && dx <= -3 && dz >= -4 && dz <= -3) b = B_AIR;
                cv.set(x, H + dy, z, b);
            }
            // Empties the space above the platform across the chunk, before anything is built
            // there.
            for (int dy = 1; dy <= 30; ++dy) cv.set(x, H + dy, z, B_AIR);
        }
    // Runs after the platform, whose lower rows would otherwise bury the top three rungs of the
    // ladder.
    for (int dy = -17; dy <= -1; ++dy) {
        for (int dx = -5; dx <= -2; ++dx) {
            at(dx, dy, -4, B_DUNGEON_BRICK);
            at(dx, dy, -1, B_DUNGEON_BRICK);
        }
        for (int dz : {-3, -2}) {
            at(-4, dy, dz, B_DUNGEON_BRICK);
            at(-1, dy, dz, B_DUNGEON_BRICK);
        }
        at(-3, dy, -3, B_LADDER);
    }
    for (int dy = 1; dy <= 22; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            for (int dz = -5; dz <= 5; ++dz) {
                if (std::abs(dx) != 5 && std::abs(dz) != 5) continue;
                // Skipping these cells keeps the air cleared earlier, leaving a gate three wide
                // and five high in the +z wall.
                if (dz == 5 && std::abs(dx) <= 1 && dy <= 5) continue;  // the gate
                at(dx, dy, dz, dy <= 10 ? B_STONE_BRICKS : B_COBBLESTONE);
            }
    at(0, 6, 5, B_FORTRESS_DECOR);
    for (int dy : {8, 15})
        for (int dx = -4; dx <= 4; ++dx)
            for (int dz = -4; dz <= 4; ++dz)
                if (!(dx == -4 && dz == 0)) at(dx, dy, dz, B_OAK_PLANKS);
    for (int dy = 1; dy <= 22; ++dy) at(-4, dy, 0, B_LADDER);
    for (int dx = -2; dx <= 2; ++dx) at(dx, 1, 0, B_CRAFTING_TABLE);
    at(-3, 1, -2, B_CHEST);
    at(3, 1, -2, B_CHEST);
    at(3, 1, 2, B_CHEST);
    at(0, 1, -3, B_FORTRESS_DECOR);
    at(0, 2, -3, B_FORTRESS_DECOR);
    for (auto [dx, dz] : {std::pair{-4, 4}, {-2, -3}, {4, -4}, {4, 4}}) at(dx, 1, dz, B_TORCH);
    for (auto [dx, dz] : {std::pair{-2, -2}, {0, 0}, {2, 2}}) at(dx, 7, dz, B_COPPER_LAMP);
    for (int dy : {9, 16})
        for (auto [dx, dz] : {std::pair{-4, 4}, {4, -4}, {4, 4}}) at(dx, dy, dz, B_TORCH);
    // The four corner turrets reach one cell past the walls, to offset 6, which is still inside
    // the chunk.
    for (int sx : {-5, 5})
        for (int sz : {-5, 5}) {
            for (int a = -1; a <= 1; ++a)
                for (int b = -1; b <= 1; ++b) {
                    at(sx + a, 23, sz + b, B_STONE_BRICKS);
                    // Leaving out the middle makes rows 24 to 28 a hollow shaft of eight cells
                    // round the corner column.
                    if (a != 0 || b != 0)
                        for (int dy = 24; dy <= 28; ++dy) at(sx + a, dy, sz + b, B_STONE_BRICKS);
                    // True for the four cells that share a side with the centre, so row 29 is a
                    // cross without its middle.
                    if ((a == 0) != (b == 0)) at(sx + a, 29, sz + b, B_STONE_BRICKS);
                }
            // Each turret adds the battlements on its half of two walls, so a wall gets four of
            // them, at offsets -3, -1, 1 and 3.
            for (int t : {1, 3}) {
                at(sx, 23, sz > 0 ? t : -t, B_STONE_BRICKS);
                at(sx > 0 ? t : -t, 23, sz, B_STONE_BRICKS);
            }
            at(sx, 30, sz, B_FORTRESS_PILLAR);
            at(sx, 31, sz, B_COPPER_LAMP);
        }
    // The chest rule wants a Chest already standing, so these calls come after the blocks are set.
    cv.addChest({X + 3, H + 1, Z - 2}, rookKeepArmsChest());
    cv.addChest({X + 3, H + 1, Z + 2}, rookKeepStoreChest());
}

std::vector<int> rookKeepFloors(uint32_t k2, int H) {
    std::vector<int> floors;
    // Bit 9 asks for 2 or 3 levels; rookKeepInChunk derives the same count, and the two must agree
    // for the vault to land on the right level.
    const int n = 2 + static_cast<int>((k2 >> 9) & 1u);
    for (int k = 0; k < n; ++k) {
        const int L = H - 24 - 24 * k;
        // Later floors would be lower still, so the loop can stop. H = 60 gives 36 and 12; H = 31
        // gives none.
        if (L <= 7) break;
        floors.push_back(L);
    }
    return floors;
}

void rookKeepInChunk(StructCanvas& host, const WorldConfig& cfg, std::vector<TrapCell>& traps) {
    if (!cfg.dungeonsAndRuins) return;
    uint32_t k2 = 0;
    const int ox = host.minX(), oz = host.minZ();
    if (!rookKeepSite(ox >> 4, oz >> 4, cfg.rookKeepRarity, k2)) return;
    const int H = host.height(ox + 8, oz + 8);
    if (!rookKeepHeightAccepts(H, guardedWaterLevel(cfg.waterLevel))) return;
    buildRookKeep(host, ox, oz, H);
    const std::vector<int> floors = rookKeepFloors(k2, H);
    // The vault goes on the last of the 2 or 3 levels, when that one is built.
    const size_t n = 2 + ((k2 >> 9) & 1u);
    // `deeper` looks at the floors that fit, `last` at the number asked for. With H = 60 and three
    // levels asked for, two are built and neither gets the vault.
    for (size_t k = 0; k < floors.size(); ++k) {
        const RookLevel lv = buildRookKeepLevel(host, ox + 8, oz + 8, floors[k], static_cast<int>(k),
                                                k + 1 < floors.size(), k + 1 == n);
        // Traps beyond the host chunk would guard rooms no chunk builds.
        for (const TrapCell& t : lv.traps)
            if (host.inside(t.pos.x, t.pos.z)) traps.push_back(t);
    }
}

// Registration is kept here, so rookKeepInChunk itself needs just a canvas and the settings and
// not the world.
void rookKeepPhase(GenContext& ctx) {
    std::vector<TrapCell> traps;
    rookKeepInChunk(ctx.canvas, ctx.cfg, traps);
    for (const TrapCell& t : traps) ctx.world.registerTrap(t);
}
