// The structure toolkit: the column probe, the chest rule and the canvas clip.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "struct_harness.h"
#include "world/gen/column_probe.h"
#include "world/gen/gen_biomes.h"

namespace {

// ---------------------------------------------------------------- probe

// 200 chunk positions spread over +-3000 chunks, both signs, fixed by an LCG.
std::vector<ChunkPos> spreadChunks() {
    std::vector<ChunkPos> v;
    uint32_t s = 12345u;
    for (int k = 0; k < 200; ++k) {
        s = s * 1664525u + 1013904223u;
        // The shift keeps the upper 16 bits, 0 to 65535, which stay non-negative as an int. The
        // remainder is then 0 to 6000 and the result -3000 to 3000.
        const int x = static_cast<int>(s >> 16) % 6001 - 3000;
        s = s * 1664525u + 1013904223u;
        const int z = static_cast<int>(s >> 16) % 6001 - 3000;
        v.push_back({x, z});
    }
    return v;
}

// Runs the full column pass on a fresh chunk for each position, then asks probeColumn for the same
// 256 columns in world coordinates; height and biome must both agree. Flat worlds take their maps
// from fillFlatWorld instead, so one helper serves both kinds of world.
void expectProbeMatchesColumnPass(World& w, const std::vector<ChunkPos>& where) {
    int mismatches = 0;
    for (const ChunkPos& p : where) {
        Chunk c(p);
        GenContext ctx(w, c, GenNoise::forThisThread());
        // The noise set belongs to the thread, not to this world, so it has to take on w.config
        // before sampling. Without this the pass could still answer for the seed of an earlier
        // call.
        ctx.noise.refresh(w.config);
        if (w.config.flatWorld) {
            fillFlatWorld(ctx);
        } else {
            sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
            columnPass(ctx);
        }
        for (int lx = 0; lx < 16; ++lx)
            for (int lz = 0; lz < 16; ++lz) {
                const ColumnProbe q = probeColumn(w.config, ctx.ox + lx, ctx.oz + lz);
                if (q.height != ctx.heightMap[lx][lz] || q.biome != ctx.biomeMap[lx][lz]) {
                    // Each mismatch is counted but only the first five are printed, which keeps a
                    // broken probe from flooding the log.
                    if (mismatches++ < 5)
                        ADD_FAILURE() << "column (" << ctx.ox + lx << "," << ctx.oz + lz << "): probe "
                                      << q.height << "/" << q.biome << ", column pass "
                                      << ctx.heightMap[lx][lz] << "/" << ctx.biomeMap[lx][lz];
                }
            }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ColumnProbe, EqualsTheColumnPassForEveryColumnOf200ChunksOverThreeSeeds) {
    const auto where = spreadChunks();
    // The same 200 positions serve each seed: 200 * 256 = 51200 columns compared per seed.
    for (int seed : {1337, -7, 2026}) {
        World w{WorldThreads::None};
        w.config.seed = seed;
        SCOPED_TRACE(seed);
        expectProbeMatchesColumnPass(w, where);
    }
}

TEST(ColumnProbe, FlatWorldAnswersTheFlatRule) {
    for (int wl : {96, -5, 300}) {
        World w{WorldThreads::None};
        w.config.flatWorld = true;
        w.config.waterLevel = wl;
        SCOPED_TRACE(wl);
        expectProbeMatchesColumnPass(w, {{0, 0}, {-3, 7}, {500, -200}});
        const ColumnProbe q = probeColumn(w.config, 10, 10);
        EXPECT_EQ(q.biome, BIOME_PLAINS);
        // Level 96 must give 98, while -5 gives 0 and 300 gives 256: a water level beyond either
        // end of the world is held to the range 0 to 256.
        EXPECT_EQ(q.height, wl == 96 ? 98 : (wl < 0 ? 0 : 256));  // first cell above the Grass
    }
}

TEST(ColumnProbe, FourThreadsGiveTheAnswersOfOne) {
    World a{WorldThreads::None}, b{WorldThreads::None};
    a.config.seed = 99;
    b.config.seed = -4040;
    b.config.terrainScale = 0.04f;
    std::vector<std::pair<int, int>> cols;
    // Runs from (-7000, 5000) to (7763, -16147), so both axes cross zero.
    for (int k = 0; k < 400; ++k) cols.push_back({k * 37 - 7000, 5000 - k * 53});
    // Single-thread answers, each world alternately so the noise set switches.
    std::vector<ColumnProbe> ra, rb;
    for (auto [x, z] : cols) {
        ra.push_back(probeColumn(a.config, x, z));
        rb.push_back(probeColumn(b.config, x, z));
    }
    std::vector<std::thread> pool;
    // Each thread writes only its own element, and cols, ra and rb are only read while the threads
    // run, so no lock is needed.
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t)
        pool.emplace_back([&, t] {
            for (size_t k = t; k < cols.size(); k += 2) {
                const World& w = (k + t) % 2 ? a : b;
                const ColumnProbe q = probeColumn(w.config, cols[k].first, cols[k].second);
                const ColumnProbe& e = (&w == &a) ? ra[k] : rb[k];
                if (q.height != e.height || q.biome != e.biome) ++bad[t];
            }
        });
    // The threads hold references to this test's locals, so they must end before the counters are
    // read and before those locals go away.
    for (auto& th : pool) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(bad[t], 0) << "thread " << t;
}

// ---------------------------------------------------------------- chest rule

ChestContents stack(BlockType b, int n) {
    // Value-initialised, so the slots after the first hold no leftover data.
    ChestContents c{};
    c[0].block = b;
    c[0].count = n;
    return c;
}

// A fixture structure over chunks (0,0) and (1,0): a Chest at A registered;
// a Chest at B registered, then cleared by a later step; a registration at C
// in the neighbouring chunk, where no Chest stands.
void fixtureStructure(GenContext& ctx) {
    StructCanvas& cv = ctx.canvas;
    cv.set(3, 120, 4, B_CHEST);
    cv.addChest({3, 120, 4}, stack(B_GOLD_ORE, 5));
    cv.set(7, 121, 9, B_CHEST);
    cv.addChest({7, 121, 9}, stack(B_IRON_ORE, 6));
    // Only the block goes; the registration at B stays in the canvas. The chest rule therefore has
    // to look at the finished cell, not at the list alone.
    cv.set(7, 121, 9, B_AIR);
    // x = 20 belongs to chunk 1, which spans 16 to 31.
    cv.addChest({20, 120, 4}, stack(B_DIAMOND_ORE, 1));
}

TEST(ChestRule, OnlyAChestStandingInsideItsChunkIsRegisteredOnceByThatChunk) {
    for (bool neighbourFirst : {false, true}) {
        World w{WorldThreads::None};
        w.config.flatWorld = true;
        int registered[2] = {0, 0};
        for (int step = 0; step < 2; ++step) {
            // With neighbourFirst false the steps visit chunk 0 then 1; with true, 1 then 0. The
            // outcome must not depend on which chunk is generated first.
            const int cx = (step == 0) == neighbourFirst ? 1 : 0;
            Chunk c({cx, 0});
            GenContext ctx(w, c, GenNoise::forThisThread());
            fillFlatWorld(ctx);
            fixtureStructure(ctx);
            registered[cx] = registerGeneratedChests(ctx);
        }
        // Both chunks run the whole fixture. Chunk 0 keeps A and drops B, whose cell is Air by
        // then; chunk 1 drops C for want of a Chest.
        EXPECT_EQ(registered[0], 1);
        EXPECT_EQ(registered[1], 0);
        ASSERT_EQ(w.chests.size(), 1u);
        const auto it = w.chests.find(glm::ivec3(3, 120, 4));
        ASSERT_NE(it, w.chests.end());
        EXPECT_EQ(it->second[0].block, B_GOLD_ORE);
        EXPECT_EQ(it->second[0].count, 5);
    }
}

TEST(ChestRule, TheLaterOfTwoRegistrationsAtOneCellCounts) {
    World w{WorldThreads::None};
    // Chunk -1 spans -16 to -1 on each axis, so -5 is local cell 11.
    Chunk c({-1, -1});
    GenContext ctx(w, c, GenNoise::forThisThread());
    ctx.canvas.set(-5, 60, -5, B_CHEST);
    ctx.canvas.addChest({-5, 60, -5}, stack(B_WOOD, 1));
    ctx.canvas.addChest({-5, 60, -5}, stack(B_EMERALD_ORE, 2));
    EXPECT_EQ(registerGeneratedChests(ctx), 1);
    ASSERT_EQ(w.chests.size(), 1u);
    EXPECT_EQ(w.chests.begin()->second[0].block, B_EMERALD_ORE);
    EXPECT_EQ(w.chests.begin()->second[0].count, 2);
}

TEST(ChestRule, ChestsOutsideTheWorldHeightAreNeverRegistered) {
    World w{WorldThreads::None};
    Chunk c({0, 0});
    GenContext ctx(w, c, GenNoise::forThisThread());
    // The two heights are one above the top cell, 255, and one below the bottom cell, 0.
    ctx.canvas.addChest({1, 256, 1}, stack(B_WOOD, 1));
    ctx.canvas.addChest({1, -1, 1}, stack(B_WOOD, 1));
    EXPECT_EQ(registerGeneratedChests(ctx), 0);
    EXPECT_TRUE(w.chests.empty());
}

// ---------------------------------------------------------------- canvas

TEST(StructCanvas, WritesOutsideTheWindowOrTheWorldHeightAreDropped) {
    const BaseRegion base = flatBase(-1, 2, 2, 1, 50, BIOME_PLAINS);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    // Two chunks from chunk x -1 and one from chunk z 2: the window is -16 to 15 by 32 to 47, with
    // both ends exclusive.
    EXPECT_EQ(cv.minX(), -16);
    EXPECT_EQ(cv.endX(), 16);
    EXPECT_EQ(cv.minZ(), 32);
    EXPECT_EQ(cv.endZ(), 48);
    struct Case {
        int x, y, z;
        bool kept;
    };
    // The kept cells touch the window's edges and heights 0 and 255; each dropped one is a single
    // step outside on one axis.
    const Case cases[] = {{-16, 100, 32, true},  {15, 255, 47, true},   {16, 100, 40, false},
                          {-17, 100, 40, false}, {0, 100, 48, false},   {0, 100, 31, false},
                          {0, 256, 40, false},   {0, -1, 40, false},    {-1, 0, 47, true}};
    for (const Case& k : cases) {
        cv.set(k.x, k.y, k.z, B_GOLD_BLOCK);
        EXPECT_EQ(cv.get(k.x, k.y, k.z) == B_GOLD_BLOCK, k.kept) << k.x << "," << k.y << "," << k.z;
    }
    // The two sides of the seam land in their own chunks.
    cv.setHeight(-1, 40, 7);
    cv.setHeight(0, 40, 9);
    // World x -1 is local 15 of the first chunk and x 0 is local 0 of the second; z 40 is local 8
    // in both.
    EXPECT_EQ(cc.heights[0][15][8], 7);
    EXPECT_EQ(cc.heights[1][0][8], 9);
}

}  // namespace
