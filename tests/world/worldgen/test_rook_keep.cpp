// The Rook Keep: the site test, the courtyard and keep, the chests, the
// dungeon's levels, traps and vault, and traps registered once in a world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/gen/column_probe.h"
#include "world/gen/dungeons/trap_record.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/gen/towers/rook_keep.h"
#include "world/world.h"
#include "struct_harness.h"
#include "tower_fixture.h"
#include "world/gen/towers/lighthouse.h"

namespace {

// Dirt up to y `top` - 1.
struct KeepRegion : TowerRegion {
    KeepRegion(int c0, int n, int top) : TowerRegion(c0, n, B_DIRT, [top](int, int) { return top; }) {}
};

TEST(RookKeep, SiteAndHeightBounds) {
    uint32_t k2 = 0;
    EXPECT_FALSE(rookKeepSite(0, 0, 1, k2));
    for (int rarity : {0, 1})
        for (int cx = -2; cx <= 2; ++cx)
            for (int cz = -2; cz <= 2; ++cz)
                if (cx != 0 || cz != 0) {
                    EXPECT_TRUE(rookKeepSite(cx, cz, rarity, k2));
                    EXPECT_EQ(k2, cellHash(uint32_t(cx * 16), uint32_t(cz * 16), 54321u));
                }
    const struct { int H; bool ok; } cases[] = {{99, false}, {100, true}, {221, true}, {222, false}};
    for (const auto& c : cases) EXPECT_EQ(rookKeepHeightAccepts(c.H, 96), c.ok) << c.H;
}

TEST(RookKeep, PavesAndClearsItsWholeChunk) {
    KeepRegion r(1, 1, 150);  // ground far above the keep's row
    const int ox = 16, oz = 16, H = 100, X = 24, Z = 24;
    buildRookKeep(*r.cv, ox, oz, H);
    for (int x = ox; x < ox + 16; ++x)
        for (int z = oz; z < oz + 16; ++z) {
            for (int y = H - 3; y <= H + 30; ++y) ASSERT_NE(r.at(x, y, z), B_DIRT) << x << " " << y << " " << z;
            const bool shaft = x - X >= -5 && x - X <= -1 && z - Z >= -4 && z - Z <= -1;
            if (!shaft) EXPECT_EQ(r.at(x, H - 4, z), B_DIRT);
            EXPECT_EQ(r.at(x, H + 31, z) == B_DIRT, !(std::abs(x - X) == 5 && std::abs(z - Z) == 5));
        }
    EXPECT_EQ(r.at(ox, H - 3, oz), B_STONE_BRICKS);
    EXPECT_EQ(r.at(ox + 15, H, oz + 15), B_STONE_BRICKS);
    EXPECT_EQ(r.at(X + 4, H, Z + 4), B_OAK_PLANKS);
    EXPECT_EQ(r.at(X - 4, H, Z - 4), B_AIR);  // shaft mouth
    for (int dy = -17; dy <= -1; ++dy) {
        EXPECT_EQ(r.at(X - 3, H + dy, Z - 3), B_LADDER);
        EXPECT_EQ(r.at(X - 5, H + dy, Z - 1), B_DUNGEON_BRICK);
    }
    EXPECT_EQ(r.at(X, H + 5, Z + 5), B_AIR);  // gate
    EXPECT_EQ(r.at(X, H + 6, Z + 5), B_FORTRESS_DECOR);
    EXPECT_EQ(r.at(X + 5, H + 10, Z), B_STONE_BRICKS);
    EXPECT_EQ(r.at(X + 5, H + 11, Z), B_COBBLESTONE);
    EXPECT_EQ(r.at(X - 4, H + 22, Z), B_LADDER);
    EXPECT_EQ(r.at(X + 4, H + 15, Z), B_OAK_PLANKS);
    EXPECT_EQ(r.at(X + 4, H + 16, Z + 4), B_TORCH);
    EXPECT_EQ(r.at(X, H + 7, Z), B_COPPER_LAMP);
    // A turret: the dy 23 battlement, hollow walls, crenels, pillar and lamp.
    EXPECT_EQ(r.at(X + 5, H + 23, Z + 3), B_STONE_BRICKS);
    EXPECT_EQ(r.at(X + 5, H + 23, Z + 2), B_AIR);
    EXPECT_EQ(r.at(X - 6, H + 26, Z - 6), B_STONE_BRICKS);
    EXPECT_EQ(r.at(X - 5, H + 26, Z - 5), B_AIR);
    EXPECT_EQ(r.at(X - 6, H + 29, Z - 5), B_STONE_BRICKS);
    EXPECT_EQ(r.at(X - 6, H + 29, Z - 6), B_AIR);
    EXPECT_EQ(r.at(X + 5, H + 30, Z - 5), B_FORTRESS_PILLAR);
    EXPECT_EQ(r.at(X + 5, H + 31, Z - 5), B_COPPER_LAMP);
    // Two stocked chests; the third stands empty.
    EXPECT_EQ(r.at(X - 3, H + 1, Z - 2), B_CHEST);
    ASSERT_EQ(r.chests.size(), 2u);
    EXPECT_EQ(r.chests[0].pos, glm::ivec3(X + 3, H + 1, Z - 2));
    EXPECT_EQ(r.chests[0].slots[3].item, IT_IRON_CHESTPLATE);
    EXPECT_EQ(r.chests[0].slots[4].count, 40);
    EXPECT_EQ(r.chests[1].pos, glm::ivec3(X + 3, H + 1, Z + 2));
    EXPECT_EQ(r.chests[1].slots[0].block, B_MITHRIL_ORE);
    EXPECT_EQ(r.chests[1].slots[3].count, 60);
    EXPECT_EQ(r.chests[1].slots[4].count, 0);
}

TEST(RookKeep, DungeonFloors) {
    EXPECT_EQ(rookKeepFloors(0, 120), std::vector<int>({96, 72}));
    EXPECT_EQ(rookKeepFloors(1u << 9, 120), std::vector<int>({96, 72, 48}));
    EXPECT_EQ(rookKeepFloors(1u << 9, 79), std::vector<int>({55, 31}));  // 7 is too low
    EXPECT_EQ(rookKeepFloors(0, 31), std::vector<int>({}));
}

// Many dungeons in a wide window: no traps on level 0, every lava drain in
// its block, every blade on the x axis, loot and vault in standing Chests.
TEST(RookKeep, LevelsTrapsAndVault) {
    int traps = 0, drains = 0, blades = 0, vaults = 0;
    for (int t = 0; t < 30; ++t) {
        KeepRegion r(0, 6, 0);
        const int X = 40 + t % 6, Z = 40 + t / 6, H = 150;
        for (int k = 0; k < 3; ++k) {
            const int L = H - 24 - 24 * k;
            const RookLevel lv = buildRookKeepLevel(*r.cv, X, Z, L, k, k < 2, k == 2);
            if (k == 0) EXPECT_TRUE(lv.traps.empty());
            EXPECT_EQ(lv.vault, k == 2 && !lv.rooms.empty());
            for (const TrapCell& tr : lv.traps) {
                ++traps;
                EXPECT_EQ(tr.pos.y, L + 1);
                if (tr.kind == TRAP_LAVA_DRAIN) {
                    ++drains;
                    EXPECT_EQ(r.at(tr.pos.x, tr.pos.y, tr.pos.z), B_LAVA_DRAIN);
                }
                EXPECT_EQ(tr.dir, tr.kind == TRAP_BLADE ? glm::ivec3(1, 0, 0) : glm::ivec3(0));
                blades += tr.kind == TRAP_BLADE;
            }
            if (lv.vault) {
                ++vaults;
                const UndercroftRoom& v = lv.rooms[lv.rooms.size() / 2];
                EXPECT_EQ(r.at(v.x + 9, L + 6, v.z - 9), B_AIR);
                EXPECT_EQ(r.at(v.x + 9, L + 7, v.z - 9), B_DUNGEON_BRICK);
                EXPECT_EQ(r.at(v.x, L + 2, v.z + 1), B_COPPER_LAMP);
                EXPECT_EQ(r.chests.back().slots[4].count, 100);
            }
        }
        for (const PendingChest& c : r.chests) EXPECT_EQ(r.at(c.pos.x, c.pos.y, c.pos.z), B_CHEST);
        // The steps above the next level, which carves its rooms after them.
        for (int j = 1; j <= 18; ++j) EXPECT_EQ(r.at(X + 5 - j, H - 24 + 1 - j, Z + 4), B_DUNGEON_BRICK);
    }
    EXPECT_GT(traps, 0);
    EXPECT_GT(vaults, 20);
    EXPECT_GT(drains, 0);
    EXPECT_GT(blades, 0);
}

// In a generated world: the keep's traps lie in its chunk and are registered
// once across regeneration and reload.
TEST(RookKeep, TrapsOnceAcrossRegenerationAndReload) {
    const std::string path = ::testing::TempDir() + "rook_once.vxl";
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = 9001;
    w->config.rookKeepRarity = 1;
    const int wl = guardedWaterLevel(w->config.waterLevel);
    ChunkPos home{0, 0};
    int H = 0;
    bool have = false;
    for (int cx = -20; cx < 20 && !have; ++cx)
        for (int cz = -20; cz < 20 && !have; ++cz) {
            uint32_t k2 = 0;
            if (!rookKeepSite(cx, cz, 1, k2)) continue;
            H = probeColumn(w->config, cx * 16 + 8, cz * 16 + 8).height;
            if (!rookKeepHeightAccepts(H, wl)) continue;
            // Traps inside the host chunk, from the same builder over an empty window.
            KeepRegion r(cx - 2, 5, 0);
            int inside = 0;
            const auto floors = rookKeepFloors(k2, H);
            for (size_t k = 0; k < floors.size(); ++k)
                for (const TrapCell& t : buildRookKeepLevel(*r.cv, cx * 16 + 8, cz * 16 + 8, floors[k], int(k),
                                                            false, false).traps)
                    inside += t.pos.x >> 4 == cx && t.pos.z >> 4 == cz;
            if (inside == 0) continue;
            home = {cx, cz};
            have = true;
        }
    ASSERT_TRUE(have);
    auto gen = [&](World& world) {
        auto c = std::make_unique<Chunk>(home);
        world.generateChunk(*c);
        return c;
    };
    auto c = gen(*w);
    EXPECT_EQ(c->get(cellIndex(0, H - 3, 15)), B_STONE_BRICKS);
    const size_t traps = w->traps.size();
    ASSERT_GT(traps, 0u);
    for (const TrapCell& t : w->traps) {
        EXPECT_EQ(t.pos.x >> 4, home.x);
        EXPECT_EQ(t.pos.z >> 4, home.z);
        if (t.kind == TRAP_LAVA_DRAIN) EXPECT_EQ(c->get(cellIndex(t.pos.x & 15, t.pos.y, t.pos.z & 15)), B_LAVA_DRAIN);
    }
    gen(*w);
    EXPECT_EQ(w->traps.size(), traps);
    ASSERT_TRUE(w->saveStructures(path));
    auto again = std::make_unique<World>(WorldThreads::None);
    again->config = w->config;
    again->loadStructures(path);
    EXPECT_EQ(again->traps.size(), traps);
    gen(*again);
    EXPECT_EQ(again->traps.size(), traps);
}

// Built chunk by chunk in any order, the towers, keeps and lighthouses of a
// region equal one build of the region: each reads only its host chunk's
// heights and writes only into it, so no order or neighbour changes a cell.
TEST(RookKeep, ChunkByChunkEqualsTheWhole) {
    World w{WorldThreads::None};
    w.config.seed = 9001;
    w.config.guardTowerRarity = 1;
    w.config.rookKeepRarity = 2;
    w.config.lighthouseRarity = 1;
    const BaseRegion base = generatedBase(w, -3, 2, 4, 4);
    const WorldConfig cfg = w.config;
    const StructBuild build = [&cfg](StructCanvas& cv) {
        for (int x = cv.minX(); x < cv.endX(); x += 16)
            for (int z = cv.minZ(); z < cv.endZ(); z += 16) {
                StructCanvas host = cv.chunkView(x, z);
                std::vector<TrapCell> traps;
                guardTowerInChunk(host, cfg);
                rookKeepInChunk(host, cfg, traps);
                lighthouseInChunk(host, cfg);
            }
    };
    for (uint32_t seed : {1u, 2u}) {
        const HarnessResult r = runBorderHarness(base, build, seed, 4);
        EXPECT_GT(r.changedCells, 10000);
        EXPECT_GT(r.chests, 0);
    }
}

}  // namespace
