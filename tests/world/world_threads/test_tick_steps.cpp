#include <gtest/gtest.h>

#include "core/graphics_settings.h"
#include "support/world_fixture.h"
#include "world/gen/gen_utils.h"

namespace {
int bambooRun(World& w, int x, int z, int base) {
    int n = 0;
    while (w.getBlock(x, base + n, z) == B_BAMBOO) ++n;
    return n;
}
}  // namespace

TEST(TickSteps, BambooGrowsToFourteenAndStops) {
    World w(WorldThreads::None);
    addChunk(w, 0, 0);
    // Each column grows by one or two a pass, as its hash says (worked out by
    // hand for these columns: (2, 2) by two, the others by one), up to 14.
    struct Row {
        int x, z, start;
        int after[14];  // height after each pass
    };
    const Row rows[] = {
        {2, 2, 1, {3, 5, 7, 9, 11, 13, 14, 14, 14, 14, 14, 14, 14, 14}},
        {5, 9, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14}},
        {8, 3, 13, {14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}},
        {11, 11, 14, {14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}},
    };
    for (const Row& r : rows) {
        poke(w, r.x, 63, r.z, B_DIRT);
        for (int y = 64; y < 64 + r.start; ++y) poke(w, r.x, y, r.z, B_BAMBOO);
    }
    for (int pass = 0; pass < 14; ++pass) {
        w.growBamboo({8.0f, 70.0f, 8.0f});
        for (size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(bambooRun(w, rows[i].x, rows[i].z, 64), rows[i].after[pass]) << "column " << i << " pass " << pass;
    }
}

// Sand with its support gone slides one cell per step, through water, and the
// chunk counts as edited so the slide is saved.
TEST(TickSteps, LooseBlockFallsFiveCellsInFiveSteps) {
    World w(WorldThreads::None);
    Chunk* c = addChunk(w, 0, 0);
    poke(w, 6, 10, 6, B_STONE);
    poke(w, 6, 16, 6, B_SAND);
    poke(w, 6, 12, 6, B_WATER);
    {
        std::lock_guard<std::mutex> lk(w.fallCheckMutex);
        w.fallChecks.push_back({6, 16, 6});
    }
    c->modified.store(false);
    for (int step = 1; step <= 6; ++step) {
        w.stepLooseBlocks();
        const int y = std::max(16 - step, 11);
        EXPECT_EQ(w.getBlock(6, y, 6), B_SAND) << step;
        EXPECT_EQ(w.getBlock(6, y + 1, 6), B_AIR) << step;
    }
    EXPECT_EQ(w.getBlock(6, 10, 6), B_STONE);
    EXPECT_EQ(w.getBlock(6, 12, 6), B_AIR);  // the water it fell through is gone
    EXPECT_TRUE(c->modified.load());
}

TEST(TickSteps, DioramaReplayLoopsEveryEightSeconds) {
    World w(WorldThreads::None);
    const int savedDist = g_renderDist;
    g_renderDist = 1;
    World::DioramaData d;
    d.replayTime = 7.5f;
    w.setDiorama({1, 2, 3}, d);
    w.update({8.0f, 80.0f, 8.0f}, 0.25f);
    EXPECT_FLOAT_EQ(w.getDiorama({1, 2, 3})->replayTime, 7.75f);
    w.update({8.0f, 80.0f, 8.0f}, 0.5f);
    EXPECT_FLOAT_EQ(w.getDiorama({1, 2, 3})->replayTime, 0.0f);
    g_renderDist = savedDist;
}
