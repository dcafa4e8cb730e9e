/*
 * Steps growCrops over crops planted in a small world and checks when they ripen or wither. A
 * crop's state lives in two places, its block in the world and its time in the global
 * g_cropTimers, so plant writes both, and the timers are cleared before and after each test to
 * keep entries from leaking into the next. Weather goes in with each growCrops call, and the
 * generator's fixed seed makes the random results repeat.
 */
#include <gtest/gtest.h>

#include "environment/crops/crop_growth.h"
#include "support/world_fixture.h"
#include "world/crop_timers.h"

namespace {

struct CropGrowth : ::testing::Test {
    World w{WorldThreads::None};
    std::mt19937 rng{1234};

    void SetUp() override {
        addChunk(w, 0, 0);
        g_cropTimers.clear();
    }
    void TearDown() override { g_cropTimers.clear(); }
    void plant(glm::ivec3 c, BlockType b, float time = 0.0f) {
        poke(w, c.x, c.y, c.z, b);
        g_cropTimers[c] = time;
    }
    // Steps until the cell holds `ripe`; -1 when it never does in 100.
    int stepsToRipe(glm::ivec3 c, BlockType ripe, const CropWeather& cw) {
        for (int i = 1; i <= 100; ++i) {
            growCrops(w, cw, rng);
            if (w.getBlock(c.x, c.y, c.z) == ripe) return i;
        }
        return -1;
    }
};

TEST_F(CropGrowth, SeasonAndRainSetTheStepsToRipeWheat) {
    struct Case {
        const char* name;
        CropWeather cw;
        int steps;
    };
    const Case cases[] = {
        {"summer rain: 90 per step", {1, 0.5f, 0.0f}, 3},
        {"winter, dry sky: 7.5 per step", {3, 0.0f, 0.0f}, 24},
        {"light rain is no rain", {1, 0.35f, 0.0f}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_cropTimers.clear();
        plant({3, 70, 3}, B_WHEAT_S0);
        // Wheat is ripe at time 180, but a step moves it one stage at most. At 90 per step the
        // time reaches 180 on step 2, when the block is only at S2, so S3 comes on step 3; at 7.5
        // per step, 24 x 7.5 = 180 exactly.
        EXPECT_EQ(stepsToRipe({3, 70, 3}, B_WHEAT_S3, c.cw), c.steps);
    }
}

TEST_F(CropGrowth, ATimeJumpMovesOneStageAtATime) {
    plant({4, 70, 4}, B_WHEAT_S0, 50.0f);
    growCrops(w, {0, 0.0f, 0.0f}, rng);  // spring: +37.5, to 87.5 (past 60, nearly 120)
    EXPECT_EQ(w.getBlock(4, 70, 4), B_WHEAT_S1);
    g_cropTimers[{4, 70, 4}] = 140.0f - 37.5f;  // the next step lands at 140
    growCrops(w, {0, 0.0f, 0.0f}, rng);
    EXPECT_EQ(w.getBlock(4, 70, 4), B_WHEAT_S2);
    growCrops(w, {0, 0.0f, 0.0f}, rng);  // 177.5: not yet
    EXPECT_EQ(w.getBlock(4, 70, 4), B_WHEAT_S2);
    growCrops(w, {0, 0.0f, 0.0f}, rng);
    EXPECT_EQ(w.getBlock(4, 70, 4), B_WHEAT_S3);
}

TEST_F(CropGrowth, DrySpellWithersRipeCropsOnlyAboveEightTenths) {
    auto withered = [&](float dry) {
        int n = 0;
        for (int step = 0; step < 50; ++step) {
            g_cropTimers.clear();
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 10; ++z) plant({x, 70, z}, B_CARROT_S2, 500.0f);
            growCrops(w, {1, 0.0f, dry}, rng);
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 10; ++z)
                    if (w.getBlock(x, 70, z) == B_CARROT_S0) {
                        ++n;
                        EXPECT_EQ((g_cropTimers[{x, 70, z}]), 0.0f);
                    }
        }
        // Replanting before each step gives 50 x 160 = 8000 separate chances, enough to hold the
        // share within 0.02 of 0.18. The exact zero at 0.8 shows that the limit itself does not
        // wither.
        return n / (50.0 * 160.0);
    };
    EXPECT_NEAR(withered(0.9f), 0.18, 0.02);
    EXPECT_EQ(withered(0.8f), 0.0);
}

}  // namespace
