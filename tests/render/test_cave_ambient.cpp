#include <gtest/gtest.h>

#include "render/cave_ambient.h"
#include "support/world_fixture.h"

namespace {
// Fills `solid` of the 64 cells above the camera cell (x, y, z) with stone.
void column(World& w, int x, int y, int z, int solid) {
    for (int i = 1; i <= solid; ++i) poke(w, x, y + i, z, B_STONE);
}
}  // namespace

TEST(CaveAmbient, DarkensOnlyUnderAMostlyFilledColumn) {
    // Of the n cells above, more than six tenths filled darkens: t grows by
    // 10/3 for each whole share of the column past 6n/10 (whole cells), and
    // the level goes from the sky's toward 0.04. Worked out by hand.
    struct Row {
        int camY;       // camera cell
        int solid;      // filled cells right above it
        float expect;   // with a sky ambient of 0.8
    };
    const Row rows[] = {
        {40, 0, 0.8f},
        {40, 38, 0.8f},         // 380 <= 384: open enough
        {40, 39, 0.7604167f},   // t = (10/3)(1/64) = 0.0520833
        {40, 48, 0.4041667f},   // t = (10/3)(10/64) = 0.5208333
        {40, 57, 0.0479167f},   // t = (10/3)(19/64) = 0.9895833
        {40, 58, 0.04f},        // t reaches 1
        {40, 64, 0.04f},
        {235, 12, 0.8f},        // 20 cells below the top: 120 <= 120
        {235, 13, 0.6733333f},  // t = (10/3)(1/20) = 0.1666667
    };
    for (const Row& r : rows) {
        World w(WorldThreads::None);
        column(w, 5, r.camY, 5, r.solid);
        EXPECT_NEAR(probeCaveAmbient(w, {5.5f, r.camY + 0.5f, 5.5f}, 0.8f), r.expect, 1e-5f)
            << r.camY << " " << r.solid;
    }
}

TEST(CaveAmbient, FluidsDoNotCountAndTheColumnEndsAtTheTop) {
    World w(WorldThreads::None);
    for (int i = 1; i <= 64; ++i) poke(w, 1, 10 + i, 1, i % 2 ? B_WATER : B_LAVA);
    EXPECT_FLOAT_EQ(probeCaveAmbient(w, {1.5f, 10.5f, 1.5f}, 0.7f), 0.7f);
    // Near the top only the cells up to 255 count: 20 cells, 18 of them solid.
    for (int y = 236; y <= 253; ++y) poke(w, 2, y, 2, B_STONE);
    EXPECT_FLOAT_EQ(probeCaveAmbient(w, {2.5f, 235.5f, 2.5f}, 0.7f), 0.04f);
    EXPECT_FLOAT_EQ(probeCaveAmbient(w, {2.5f, 255.5f, 2.5f}, 0.7f), 0.7f);  // nothing above
    EXPECT_FLOAT_EQ(probeCaveAmbient(w, {2.5f, 70.5f, 900.5f}, 0.7f), 0.7f);  // chunk not loaded
}

// Negative coordinates probe the camera's own column, not the one next to it.
TEST(CaveAmbient, NegativeCoordinatesProbeTheirOwnColumn) {
    World w(WorldThreads::None);
    column(w, -1, 40, -1, 64);
    addChunk(w, 0, 0);
    EXPECT_FLOAT_EQ(probeCaveAmbient(w, {-0.5f, 40.5f, -0.5f}, 0.6f), 0.04f);
    EXPECT_FLOAT_EQ(probeCaveAmbient(w, {0.5f, 40.5f, 0.5f}, 0.6f), 0.6f);
}

TEST(CaveAmbient, ProbesEverySixteenthCallAndFollowsTheSkyBetween) {
    World w(WorldThreads::None);
    column(w, 3, 40, 3, 64);
    CaveAmbient cave;
    const glm::vec3 cam(3.5f, 40.5f, 3.5f);
    EXPECT_FLOAT_EQ(cave.next(w, cam, 0.8f), 0.04f);  // first call probes
    // Digging out the column is noticed only at the next probe.
    for (int i = 1; i <= 64; ++i) poke(w, 3, 40 + i, 3, B_AIR);
    for (int call = 2; call <= 16; ++call) {
        // Between probes the stored level scales with the sky: half the sky, half the level.
        EXPECT_FLOAT_EQ(cave.next(w, cam, 0.4f), 0.02f) << call;
    }
    EXPECT_FLOAT_EQ(cave.next(w, cam, 0.4f), 0.4f);  // call 17: probed again
}
