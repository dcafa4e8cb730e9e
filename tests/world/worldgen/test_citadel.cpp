// Dragon Citadel: layout details at a fixed centre, the island top, builds
// that come out the same chunk by chunk at one height, chests registered once
// where they stand, and the six reports made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "struct_harness.h"
#include "world/gen/column_probe.h"
#include "world/gen/dungeons/citadel.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/landmarks.h"
#include "world/item_type.h"

namespace {

// Ground of Stone up to y 102 (top cell 102) around (ox, oz): the citadel at
// Y = 100 clears two layers of it.
constexpr int OX = 40, OZ = 56, Y = 100;
BaseRegion groundAround() { return flatBase(floorDiv(OX, 16) - 2, floorDiv(OZ, 16) - 2, 5, 5, Y + 3, 1, B_STONE); }

bool findCitadel(const WorldConfig& cfg, CitadelSite& out) {
    for (int gx = -3; gx <= 3; ++gx)
        for (int gz = -3; gz <= 3; ++gz)
            if (citadelBuilt(gx, gz, GenNoise::forThisThread(), cfg, out)) return true;
    return false;
}

TEST(Citadel, LayoutDetails) {
    const BaseRegion base = groundAround();
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildCitadelLayout(cv, OX, Y, OZ);
    auto at = [&](int dx, int dy, int dz) { return cv.get(OX + dx, Y + dy, OZ + dz); };
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = 0; dy <= 3; ++dy) EXPECT_EQ(at(dx, dy, -16), B_AIR) << dx << "," << dy;
    EXPECT_EQ(at(0, 4, -16), B_FORTRESS_WALL);
    EXPECT_EQ(at(2, 3, -16), B_AIR) << "+x gate post holed by the arrow window";
    EXPECT_EQ(at(2, 2, -16), B_FORTRESS_PILLAR);
    EXPECT_EQ(at(-2, 3, -16), B_FORTRESS_PILLAR);
    for (int sz : {-8, 8}) {
        EXPECT_EQ(at(-7, 6, sz), B_COPPER_LAMP);
        EXPECT_EQ(at(9, 6, sz), B_COPPER_LAMP);
        EXPECT_NE(at(-9, 6, sz), B_COPPER_LAMP);
    }
    for (int sz : {-5, 5}) {
        EXPECT_EQ(at(-4, 3, sz), B_COPPER_LAMP);
        EXPECT_EQ(at(6, 3, sz), B_COPPER_LAMP);
        EXPECT_NE(at(-6, 3, sz), B_COPPER_LAMP);
    }
    // The cage is closed on every side, floor and lid included.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -3; dz <= 3; ++dz)
            for (int dy = -1; dy <= 6; ++dy) {
                const bool shell = dy == -1 || dy == 6 || std::max(std::abs(dx), std::abs(dz)) == 3;
                EXPECT_EQ(at(dx, dy, dz), shell ? B_IRON_BARS : B_AIR) << dx << "," << dy << "," << dz;
            }
    // Fountain water is the block only.
    EXPECT_EQ(at(0, -1, -7), B_WATER);
    EXPECT_EQ(cv.water(OX, Y - 1, OZ - 9), 0);
    EXPECT_EQ(at(0, 0, -8), B_GOLD_BLOCK);
    // Top course: ornament, merlon, gap, merlon, ornament.
    EXPECT_EQ(at(-16, 8, -16), B_FORTRESS_DECOR);
    EXPECT_EQ(at(-15, 8, -16), B_FORTRESS_WALL);
    EXPECT_EQ(at(-14, 8, -16), B_AIR);
    EXPECT_EQ(at(-16, 9, -16), B_FORTRESS_PILLAR);
    EXPECT_EQ(at(-5, 15, 5), B_FORTRESS_PILLAR) << "the climb rises over the keep pillar's top";
    for (int dx : {-2, 0, 2}) EXPECT_EQ(at(dx, 0, 5), B_CHEST);
    // The clearing starts at dy 0: the ring at 17 keeps its ground below.
    EXPECT_EQ(at(17, -1, 0), B_STONE);
    EXPECT_EQ(at(17, 0, 0), B_AIR);
    EXPECT_EQ(at(18, 0, 0), B_STONE);
}

TEST(Citadel, AChunkHoldingOnlyTheOuterRingWritesOnlyAir) {
    // Chunk (ox + 17 .. ox + 32) with its centre at x = 16 * 3 - 17.
    const int ox = 31, oz = 8;
    const BaseRegion base = flatBase(3, 0, 1, 1, Y + 3, 1, B_STONE);
    CanvasCopy cc(base);
    buildCitadelLayout(cc.cv(), ox, Y, oz);
    int changed = 0;
    for (int i = 0; i < CHUNK_CELLS; ++i)
        if (cc.chunks[0]->get(i) != base.chunks[0]->get(i)) {
            ++changed;
            EXPECT_EQ(cc.chunks[0]->get(i), B_AIR);
        }
    EXPECT_EQ(changed, 3 * 16) << "the three ground layers over the floor, z 0..15 at x 48";
}

TEST(Citadel, RarityIslandTopChestsAndReportValues) {
    int ox = 0, oz = 0;
    for (int32_t r : {0, -4, 1}) EXPECT_TRUE(citadelInCell(5, -7, r, ox, oz)) << r;
    EXPECT_GE(ox - CITADEL_CELL * 5, 474);
    EXPECT_LT(ox - CITADEL_CELL * 5, 790);

    // The island top: Skyland Stone or Grass only, deeper Skyland Stone of a
    // frozen island counts, meadow-like kinds fall back to the ground.
    World w{WorldThreads::None};
    GenNoise& n = GenNoise::forThisThread();
    n.refresh(w.config);
    int seen[6] = {};
    for (int x = -2000; x < 2000; x += 17)
        for (int z = -2000; z < 2000; z += 53) {
            const int ground = probeColumn(w.config, x, z).height;
            SkyIslandColumn col;
            if (!skyIslandColumn(n, x, z, ground, col)) continue;
            ++seen[col.kind];
            // Skyland kind: Skyland Grass on top; frozen: Snow, four of Ice, then Skyland Stone.
            int e = col.kind == 3 ? std::min(col.top, 206) : (col.kind == 1 ? std::min(col.top - 5, 206) : -1);
            if (e < std::max(col.start, 101)) e = ground;
            EXPECT_EQ(citadelIslandTop(n, w.config, x, z), e) << x << "," << z << " kind " << col.kind;
        }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[3], 0);

    CitadelSite s;
    s.ox = 1000;
    s.oz = -2000;
    s.Y = 150;
    const auto r = citadelReports(s);
    EXPECT_EQ(r[0].pos, glm::vec3(987, 150, -2013));
    EXPECT_EQ(r[3].pos, glm::vec3(1013, 150, -1987));
    EXPECT_TRUE(r[4].champion && !r[4].dragon);
    EXPECT_EQ(r[4].pos, glm::vec3(1000, 150, -1996));
    EXPECT_TRUE(r[5].dragon && !r[5].champion);
    EXPECT_EQ(r[5].anchor, glm::ivec3(1000, 149, -2000));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(!r[k].dragon && !r[k].champion && r[k].anchor == glm::ivec3(0));
    const ChestContents wand = citadelChest(1), armour = citadelChest(2), ore = citadelChest(0);
    EXPECT_EQ(ore[0].block, B_RUNITE_ORE);
    EXPECT_EQ(ore[4].count, 3);
    EXPECT_EQ(wand[0].item, IT_LEGENDARY_WAND);
    EXPECT_EQ(wand[0].block, B_AIR);
    EXPECT_EQ(armour[5].item, IT_COIN);
    EXPECT_EQ(armour[5].count, 200);
    EXPECT_EQ(armour[6].count, 0);
}

TEST(Citadel, ChunkByChunkOneHeightChestsOnceReportsOnce) {
    World w{WorldThreads::None};
    w.config.citadelRarity = 1;
    CitadelSite s;
    ASSERT_TRUE(findCitadel(w.config, s));
    const int cx0 = floorDiv(s.ox - 17, 16), cz0 = floorDiv(s.oz - 17, 16);
    const int nx = floorDiv(s.ox + 17, 16) - cx0 + 1, nz = floorDiv(s.oz + 17, 16) - cz0 + 1;
    const BaseRegion base = generatedBase(w, cx0, cz0, nx, nz);
    const StructBuild build = [&](StructCanvas& cv) { placeCitadels(cv, GenNoise::forThisThread(), w.config); };
    for (uint32_t seed : {3u, 4u}) {
        const HarnessResult r = runBorderHarness(base, build, seed, 4);
        EXPECT_EQ(r.chests, 3);
    }

    // The generator itself: chunks in random order, the origin chunk twice.
    std::vector<FortressSpawnInfo> got;
    w.onFortressSpawn = [&](const FortressSpawnInfo& f) { got.push_back(f); };
    std::vector<ChunkPos> order;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) order.push_back({cx0 + i, cz0 + j});
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    order.push_back({floorDiv(s.ox, 16), floorDiv(s.oz, 16)});
    for (const ChunkPos& p : order) {
        Chunk c(p);
        w.generateChunk(c);
        if (p.x == floorDiv(s.ox, 16) && p.z == floorDiv(s.oz, 16)) {
            EXPECT_EQ(c.get(cellIndex(s.ox & 15, s.Y - 1, s.oz & 15)), B_IRON_BARS) << "cage floor";
        }
    }
    const auto want = citadelReports(s);
    ASSERT_EQ(got.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(got[k].pos, want[k].pos) << k;
        EXPECT_EQ(got[k].dragon, want[k].dragon) << k;
        EXPECT_EQ(got[k].champion, want[k].champion) << k;
        EXPECT_EQ(got[k].anchor, want[k].anchor) << k;
    }
    const auto cells = citadelChestCells(s);
    EXPECT_EQ(w.chests.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(w.chests.count(cells[k])) << k;
        EXPECT_EQ(w.chests[cells[k]][0].block, citadelChest(k)[0].block);
        EXPECT_EQ(w.chests[cells[k]][0].item, citadelChest(k)[0].item);
    }

    // A later run of the game that loaded the ledger reports nothing again.
    World again{WorldThreads::None};
    again.config = w.config;
    again.spawnLedger.replace({structureKey(StructureKind::DragonCitadel, {s.ox, s.Y, s.oz})});
    int more = 0;
    again.onFortressSpawn = [&](const FortressSpawnInfo&) { ++more; };
    Chunk c(ChunkPos{floorDiv(s.ox, 16), floorDiv(s.oz, 16)});
    again.generateChunk(c);
    EXPECT_EQ(more, 0);
}

}  // namespace
