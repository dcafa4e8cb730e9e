// Sky islands: kinds, thickness, vertical extent, layers, and edges that meet.
#include <gtest/gtest.h>

#include "struct_harness.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/structures/landmarks.h"

namespace {

TEST(SkyIslands, KindBandsAreHalfOpenInTableOrder) {
    struct Case {
        double b;
        int kind;
    };
    // Each band includes its lower bound: -0.5 is already kind 0, 0.5 is kind 2 and 0.75 is kind
    // 5. Kind numbers don't rise with b; the order from low to high is 1, 0, 3, 4, 2, 5. Values
    // beyond 1, such as 1.2, stay in the last band.
    const Case cases[] = {{-0.9, 1}, {-0.5001, 1}, {-0.5, 0}, {-0.17, 0}, {-0.16, 3}, {0.1699, 3},
                          {0.17, 4}, {0.4999, 4},  {0.5, 2},  {0.7499, 2}, {0.75, 5}, {1.2, 5}};
    for (const Case& c : cases) EXPECT_EQ(skyIslandKind(c.b), c.kind) << "b = " << c.b;
}

TEST(SkyIslands, ThicknessFromMaskStrength) {
    struct Case {
        int kind;
        double m;
        int T;
    };
    // k = (m - 0.1) / 0.9; T = int(27 k) + 18, kind 3: int(36 k) + 24.
    const Case cases[] = {{0, 0.1, 18}, {3, 0.1, 24}, {5, 0.4, 27}, {3, 0.4, 36},
                          {1, 1.0, 45}, {3, 1.0, 60}, {2, 0.55, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(skyIslandThickness(c.kind, c.m), c.T) << "kind " << c.kind << " m " << c.m;
}

TEST(SkyIslands, SpanNeedsRoomBelowTheSkyAboveTheGroundAndElevenBlocksOfClearance) {
    struct Case {
        double t1, t2;
        int T, H;
        bool built;
        int bottom, top;
    };
    // The span is the centre c minus and plus T / 2 in integer division. For the first row that is
    // 156 - 9 = 147 and 156 + 9 = 165. An odd T loses its remainder: 25 gives 157 - 12 = 145 and
    // 157 + 12 = 169. Row one clears its ground by 147 - 136 = 11, the least allowed.
    const Case cases[] = {
        {-60.5, -40.0, 18, 136, true, 147, 165},  // c = int(-100.5) + 256 = 156
        {-60.5, -40.0, 18, 137, false, 147, 165}, // ten blocks above the ground: dropped
        {-12.0, 0.0, 18, 0, false, 235, 253},     // top 253
        {-13.0, 0.0, 18, 0, true, 234, 252},      // top 252 is allowed
        {-246.0, 0.0, 18, -100, false, 1, 19},    // bottom 1
        {-245.0, 0.0, 18, -100, true, 2, 20},     // bottom 2
        {-0.9, -99.0, 25, 50, true, 145, 169},    // int(-99.9) = -99; half of 25 is 12
    };
    for (const Case& c : cases) {
        int bottom = 0, top = 0;
        EXPECT_EQ(skyIslandSpan(c.t1, c.t2, c.T, c.H, bottom, top), c.built) << c.t1 + c.t2;
        // Bottom and top are filled in even when the span is refused, so they are compared for the
        // rejected rows too.
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(top, c.top);
    }
}

TEST(SkyIslands, LayersFillOnlyAirTopDownFromTheTopCell) {
    struct Case {
        int kind;
        BlockType top, sub, core;
    };
    const Case cases[] = {
        {0, B_GRASS, B_DIRT, B_STONE},
        {1, B_SNOW, B_ICE, B_SKYLAND_STONE},
        {2, B_RED_SAND, B_SANDSTONE, B_RED_SANDSTONE},
        {3, B_SKYLAND_GRASS, B_SKYLAND_STONE, B_SKYLAND_STONE},
        {4, B_GRASS, B_DIRT, B_MOSSY_COBBLESTONE},
        {5, B_GRASS, B_DIRT, B_STONE},
    };
    for (const Case& c : cases) {
        const BaseRegion base = flatBase(0, 0, 1, 1, 60, BIOME_PLAINS);
        CanvasCopy cc(base);
        cc.cv().set(5, 160, 5, B_LEAVES);  // something already standing there
        fillSkyIslandColumn(cc.cv(), 5, 5, 150, 170, c.kind);
        // For 150 to 170 the top block is at 170, four sub blocks at 166 to 169, and core below.
        // The loop runs ten blocks past both ends to catch a fill that is one cell too long.
        for (int y = 140; y <= 180; ++y) {
            BlockType want = B_AIR;
            if (y == 160) want = B_LEAVES;
            else if (y == 170) want = c.top;
            else if (y >= 166 && y < 170) want = c.sub;
            else if (y >= 150 && y < 166) want = c.core;
            EXPECT_EQ(cc.cv().get(5, y, 5), want) << "kind " << c.kind << " y " << y;
        }
    }
}

TEST(SkyIslands, IslandEdgesMeetAcrossChunkBorders) {
    World w{WorldThreads::None};
    w.config.seed = 1337;
    GenNoise::forThisThread().refresh(w.config);
    // A region low enough for islands to clear the ground; found once, fixed here.
    const BaseRegion base = flatBase(-381, -172, 4, 4, 40, BIOME_OCEAN);
    const StructBuild build = [&](StructCanvas& cv) {
        GenNoise& n = GenNoise::forThisThread();
        // The noise object belongs to the thread and outlives a test, so the build refreshes it
        // with this world's config and does not rely on what an earlier user left in it.
        n.refresh(w.config);
        buildSkyIslands(cv, n);
    };
    for (uint32_t order : {1u, 2u}) {
        const HarnessResult r = runBorderHarness(base, build, order);
        EXPECT_GT(r.changedCells, 1000) << "the region should hold island columns";
    }
}

}  // namespace
