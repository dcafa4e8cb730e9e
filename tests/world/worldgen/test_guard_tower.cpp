// The Guard Tower and its undercroft: the site test, the tower's cells and
// chest, the undercroft's layout, chests and levels, and the phase in a
// generated world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/gen/column_probe.h"
#include "world/gen/dungeons/catacomb.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/structure_list.h"
#include "world/gen/towers/guard_tower.h"
#include "world/world.h"
#include "tower_fixture.h"

namespace {

// Uneven stone ground, `ground` + 0 .. 4 high.
struct Region : TowerRegion {
    Region(int c0, int n, int ground = 0)
        : TowerRegion(c0, n, B_STONE, [ground](int x, int z) { return ground > 0 ? ground + (x + z) % 5 : 0; }) {}
};

TEST(GuardTower, SiteAndHeightBounds) {
    uint32_t h = 0;
    int lx = 0, lz = 0;
    EXPECT_FALSE(guardTowerSite(0, 0, 1, h, lx, lz));
    for (int rarity : {0, 1})
        for (int cx = -3; cx <= 3; ++cx)
            for (int cz = -3; cz <= 3; ++cz) {
                if (cx == 0 && cz == 0) continue;
                ASSERT_TRUE(guardTowerSite(cx, cz, rarity, h, lx, lz));
                EXPECT_EQ(h, cellHash(uint32_t(cx * 16), uint32_t(cz * 16), 31337u));
                EXPECT_EQ(lx, 7 + int((h >> 4) & 1u));
                EXPECT_EQ(lz, 7 + int((h >> 10) & 1u));
            }
    const struct { int H; bool ok; } cases[] = {{99, false}, {100, true}, {225, true}, {226, false}};
    for (const auto& c : cases) EXPECT_EQ(guardTowerHeightAccepts(c.H, 96), c.ok) << c.H;
}

TEST(GuardTower, FootingShaftStoreysAndChest) {
    Region r(0, 1, 95);  // ground 95 .. 99 under the footing
    const int x = 7, z = 8, H = 100;
    buildGuardTower(*r.cv, x, H, z);
    // Three layers of footing at every corner, neither filled nor cut below.
    for (int s : {-5, 5})
        for (int t : {-5, 5}) {
            for (int dy = -2; dy <= 0; ++dy) EXPECT_EQ(r.at(x + s, H + dy, z + t), B_COBBLESTONE);
            for (int y = H - 5; y <= H - 3; ++y) {
                const bool ground = y < 95 + (x + s + z + t) % 5;
                EXPECT_EQ(r.at(x + s, y, z + t), ground ? B_STONE : B_AIR) << s << " " << t << " " << y;
            }
        }
    EXPECT_EQ(r.at(x + 2, H, z + 2), B_OAK_PLANKS);
    EXPECT_EQ(r.at(x - 1, H, z), B_AIR);  // the shaft mouth
    for (int dy = -18; dy <= -1; ++dy) {
        EXPECT_EQ(r.at(x - 1, H + dy, z - 1), dy >= -17 ? B_LADDER : B_AIR) << dy;
        EXPECT_EQ(r.at(x - 2, H + dy, z), B_DUNGEON_BRICK) << dy;
        EXPECT_EQ(r.at(x, H + dy, z), B_AIR) << dy;
    }
    EXPECT_EQ(r.at(x, H + 1, z + 3), B_AIR);  // door
    EXPECT_EQ(r.at(x, H + 3, z + 3), B_STONE_BRICKS);
    EXPECT_EQ(r.at(x + 3, H + 5, z + 1), B_IRON_BARS);
    EXPECT_EQ(r.at(x + 3, H + 6, z + 1), B_AIR);
    EXPECT_EQ(r.at(x - 1, H + 10, z - 3), B_IRON_BARS);
    EXPECT_EQ(r.at(x - 3, H + 12, z), B_COBBLESTONE);
    for (int dy = 1; dy <= 16; ++dy) EXPECT_EQ(r.at(x - 2, H + dy, z), B_LADDER) << dy;
    EXPECT_EQ(r.at(x + 1, H + 7, z), B_OAK_PLANKS);
    EXPECT_EQ(r.at(x + 1, H + 13, z + 1), B_COPPER_LAMP);
    EXPECT_EQ(r.at(x, H + 14, z), B_CHEST);
    EXPECT_EQ(r.at(x + 3, H + 17, z + 3), B_STONE_BRICKS);
    EXPECT_EQ(r.at(x + 3, H + 17, z), B_AIR);
    EXPECT_EQ(r.at(x - 3, H + 18, z + 3), B_FORTRESS_PILLAR);
    // One stocked chest, on the +z side; the -z and top chests open empty.
    EXPECT_EQ(r.at(x + 1, H + 1, z - 1), B_CHEST);
    ASSERT_EQ(r.chests.size(), 1u);
    EXPECT_EQ(r.chests[0].pos, glm::ivec3(x + 1, H + 1, z + 1));
    const ChestContents& c = r.chests[0].slots;
    EXPECT_EQ(c[0].block, B_IRON_ORE);
    EXPECT_EQ(c[0].count, 10);
    EXPECT_EQ(c[1].item, IT_IRON_SWORD);
    EXPECT_EQ(c[2].item, IT_IRON_HELMET);
    EXPECT_EQ(c[3].item, IT_COIN);
    EXPECT_EQ(c[3].count, 30);
    for (int i = 4; i < CHEST_SLOTS; ++i) EXPECT_EQ(c[i].count, 0);
}

TEST(GuardTower, UndercroftFloors) {
    EXPECT_EQ(undercroftFloors(0, 100), std::vector<int>({80}));
    EXPECT_EQ(undercroftFloors(1u << 7, 100), std::vector<int>({80, 58}));
    EXPECT_EQ(undercroftFloors(1u << 7, 49), std::vector<int>({29}));  // 7 is too low
    EXPECT_EQ(undercroftFloors(1u << 7, 50), std::vector<int>({30, 8}));
    EXPECT_TRUE(undercroftFloors(0, 27).empty());
}

// A first layout draw that is a multiple of 3 gives one 13 x 13 room under the
// tower, lit at (X0 + 5, L + 2, Z0 + 5); its ceiling closes the shaft's bottom.
TEST(GuardTower, OneRoomUndercroftClosesTheShaft) {
    int X0 = 24, Z0 = 24;
    while (xorshiftNext(cellHash(uint32_t(X0), uint32_t(Z0), 44444u)) % 3u != 0) ++Z0;
    ASSERT_LT(Z0, 40);
    Region r(0, 4);
    const int H = 100, L = H - 20;
    buildGuardTower(*r.cv, X0, H, Z0);
    const auto rooms = buildUndercroftLevel(*r.cv, X0, Z0, L, 0, false);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].x, X0);
    EXPECT_EQ(rooms[0].z, Z0);
    EXPECT_EQ(rooms[0].rx, 6);
    EXPECT_EQ(rooms[0].rz, 6);
    EXPECT_EQ(r.at(X0 + 5, L + 2, Z0 + 5), B_TORCH);
    EXPECT_EQ(r.at(X0 - 6, L, Z0 + 6), B_DUNGEON_BRICK);
    EXPECT_EQ(r.at(X0 - 6, L + 4, Z0 + 6), B_AIR);
    EXPECT_EQ(r.at(X0 - 7, L + 4, Z0), B_AIR);  // never built: empty ground
    EXPECT_EQ(r.at(X0 - 1, H - 15, Z0 - 1), B_DUNGEON_BRICK);  // shaft closed at the ceiling
    EXPECT_EQ(r.at(X0 - 1, H - 14, Z0 - 1), B_LADDER);
    EXPECT_EQ(r.at(X0 - 1, H - 16, Z0 - 1), B_AIR);  // the room's own air
}

// Over many towers: each stocked room's loot stands in a Chest inside the
// window; level 1 adds Gold Ore; the descent lies below the first floor.
TEST(GuardTower, StockedRoomsHoldTheirChests) {
    int stocked = 0, gold = 0;
    for (int t = 0; t < 40; ++t) {
        Region r(0, 4);
        const int X0 = 28 + t % 8, Z0 = 28 + t / 8, H = 120;
        for (int k = 0; k < 2; ++k) buildUndercroftLevel(*r.cv, X0, Z0, H - 20 - 22 * k, k, k == 0);
        for (const PendingChest& c : r.chests) {
            ++stocked;
            EXPECT_EQ(r.at(c.pos.x, c.pos.y, c.pos.z), B_CHEST);
            EXPECT_GE(c.slots[0].count, 4);
            EXPECT_LE(c.slots[0].count, 9);
            EXPECT_GE(c.slots[1].count, 15);
            EXPECT_LE(c.slots[1].count, 34);
            const bool deep = c.pos.y == H - 42 + 1;
            gold += deep;
            EXPECT_EQ(c.slots[2].block, deep ? B_GOLD_ORE : B_AIR);
        }
        for (int j = 1; j <= 20; ++j) EXPECT_EQ(r.at(X0 + 4 - j, H - 20 + 1 - j, Z0 + 3), B_DUNGEON_BRICK);
    }
    EXPECT_GT(stocked, 10);
    EXPECT_GT(gold, 0);
}

// The phase in a generated world: tower, shaft ladder and the stocked chest registered.
TEST(GuardTower, GeneratedTowerRegistersItsChest) {
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = 777;
    w->config.guardTowerRarity = 1;
    w->config.dungeonsAndRuins = false;
    const int wl = guardedWaterLevel(w->config.waterLevel);
    int found = 0;
    for (int cx = -10; cx < 10 && found < 2; ++cx)
        for (int cz = -10; cz < 10 && found < 2; ++cz) {
            uint32_t h = 0;
            int lx = 0, lz = 0;
            if (!guardTowerSite(cx, cz, 1, h, lx, lz)) continue;
            const int H = probeColumn(w->config, cx * 16 + lx, cz * 16 + lz).height;
            if (!guardTowerHeightAccepts(H, wl)) continue;
            ++found;
            auto c = std::make_unique<Chunk>(ChunkPos{cx, cz});
            w->generateChunk(*c);
            EXPECT_EQ(c->get(cellIndex(lx + 3, H + 18, lz + 3)), B_FORTRESS_PILLAR);
            EXPECT_EQ(c->get(cellIndex(lx - 1, H - 5, lz - 1)), B_LADDER);
            const glm::ivec3 chest{cx * 16 + lx + 1, H + 1, cz * 16 + lz + 1};
            ASSERT_NE(w->findChest(chest), nullptr);
            EXPECT_EQ(w->getChest(chest)[1].item, IT_IRON_SWORD);
        }
    EXPECT_EQ(found, 2);
}

// The listing (what the generation tool's seed search reads) names the
// towers, keeps and lighthouses generation builds, at their centre and ground.
TEST(GuardTower, ListedTowersStandWhereGenerationBuildsThem) {
    World w{WorldThreads::None};
    w.config.seed = 31;
    w.config.guardTowerRarity = 10;
    w.config.rookKeepRarity = 10;
    w.config.lighthouseRarity = 10;
    int towers = 0, keeps = 0, lights = 0;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 300)) {
        const bool tower = r.kind == "guard tower", keep = r.kind == "rook keep", light = r.kind == "lighthouse";
        if (!tower && !keep && !light) continue;
        if ((tower ? towers : keep ? keeps : lights)++ >= 2) continue;
        auto c = std::make_unique<Chunk>(ChunkPos{r.x >> 4, r.z >> 4});
        w.generateChunk(*c);
        const int lx = r.x & 15, lz = r.z & 15;
        if (tower) EXPECT_EQ(c->get(cellIndex(lx + 3, r.y + 18, lz + 3)), B_FORTRESS_PILLAR) << r.x << "," << r.z;
        if (keep) EXPECT_EQ(c->get(cellIndex(lx + 5, r.y + 30, lz + 5)), B_FORTRESS_PILLAR) << r.x << "," << r.z;
        if (light) EXPECT_EQ(c->get(cellIndex(lx, r.y + 36, lz)), B_STRONTIUM_ALUMINATE) << r.x << "," << r.z;
    }
    EXPECT_GT(towers, 0);
    EXPECT_GT(keeps, 0);
    EXPECT_GT(lights, 0);
}

}  // namespace
