/*
 * Compares skyAtTime with fixed colours and sun directions, then steps a World's own sky through a
 * whole day with advanceSky.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/sky.h"

namespace {
void expectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " [" << i << "]";
}
}  // namespace

TEST(Sky, ColoursThroughTheDay) {
    struct Row {
        float t;
        glm::vec3 sunDir, sun, sky;
        float ambient;
    };
    // The sine of pi/3, the sun's height at t = 0.25. Day spreads half a turn over 0.75 of the
    // cycle and night the other half over 0.25, so 0.875 gives pi + pi/2, straight down.
    const float h = std::sqrt(3.0f) / 2.0f;
    const Row rows[] = {
        // t = 0.25: the sun at pi/3, full daylight.
        {0.25f, {0.5f, h, 0.0f}, {1.0f, 0.98f, 0.9f}, {0.45f, 0.72f, 0.95f}, 0.8f},
        // Midnight: the sun straight down.
        {0.875f, {0.0f, -1.0f, 0.0f}, {0.55f, 0.6f, 0.8f}, {0.02f, 0.02f, 0.08f}, 0.25f},
    };
    for (const Row& r : rows) {
        SkyState s = skyAtTime(r.t);
        expectNear(s.sunDir, r.sunDir, "sunDir");
        expectNear(s.sunColor, r.sun, "sunColor");
        expectNear(s.skyColor, r.sky, "skyColor");
        expectNear(s.fogColor, r.sky, "fogColor");
        EXPECT_NEAR(s.ambient, r.ambient, 1e-5f) << r.t;
    }
}

TEST(Sky, SunSetsAfterSixHundredSeconds) {
    World w(WorldThreads::None);
    EXPECT_FLOAT_EQ(w.sky.timeOfDay, 0.25f);
    w.sky.timeOfDay = 0.0f;
    // 600 steps of one second cover 0.75 of the cycle, so a full day takes 800 s.
    for (int i = 0; i < 600; ++i) w.advanceSky(1.0f);
    EXPECT_NEAR(w.sky.timeOfDay, 0.75f, 1e-4f);
    EXPECT_NEAR(w.sky.sunDir.y, 0.0f, 1e-3f);
    EXPECT_NEAR(w.sky.sunDir.x, -1.0f, 1e-3f);
    // The night sky blended 60 % toward the horizon glow.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.sky.skyColor[i], glm::vec3(0.518f, 0.278f, 0.152f)[i], 1e-2f);
    // Another 200 s close the day.
    for (int i = 0; i < 200; ++i) w.advanceSky(1.0f);
    // Rounding may leave the time just under 1 or just past the wrap, so the distance to the
    // nearer end is tested.
    EXPECT_LT(w.sky.timeOfDay < 0.5f ? w.sky.timeOfDay : 1.0f - w.sky.timeOfDay, 1e-3f);
}
