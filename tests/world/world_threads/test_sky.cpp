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
    const float h = std::sqrt(0.5f);
    const Row rows[] = {
        // Noon: the sun straight up, full daylight.
        {0.25f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.98f, 0.9f}, {0.45f, 0.72f, 0.95f}, 0.8f},
        // Mid-morning: still full daylight with the sun 45 degrees up.
        {0.125f, {h, h, 0.0f}, {1.0f, 0.98f, 0.9f}, {0.45f, 0.72f, 0.95f}, 0.8f},
        // Midnight: the sun straight down.
        {0.75f, {0.0f, -1.0f, 0.0f}, {0.55f, 0.6f, 0.8f}, {0.02f, 0.02f, 0.08f}, 0.25f},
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

// The night horde comes at 0.5 and leaves at 0.05: the sky darkens with it
// instead of staying noon blue through the first of the night.
TEST(Sky, DarkThroughTheHordesHoursAndBlueThroughTheDay) {
    const glm::vec3 noonBlue(0.45f, 0.72f, 0.95f);
    for (int i = 0; i < 400; ++i) {
        const float t = static_cast<float>(i) / 400.0f;
        SCOPED_TRACE(t);
        const SkyState s = skyAtTime(t);
        if (t >= 0.5f) {
            EXPECT_LE(s.sunDir.y, 0.0f);
            EXPECT_LT(s.skyColor.b, 0.3f);
            EXPECT_LE(s.ambient, 0.25f);
        } else if (t >= 0.1f && t <= 0.4f) {
            expectNear(s.skyColor, noonBlue, "day sky");
        }
    }
}

TEST(Sky, SunSetsAfterFourHundredSeconds) {
    World w(WorldThreads::None);
    EXPECT_FLOAT_EQ(w.sky.timeOfDay, 0.25f);
    w.sky.timeOfDay = 0.0f;
    for (int i = 0; i < 400; ++i) w.advanceSky(1.0f);
    EXPECT_NEAR(w.sky.timeOfDay, 0.5f, 1e-4f);
    EXPECT_NEAR(w.sky.sunDir.y, 0.0f, 1e-3f);
    EXPECT_NEAR(w.sky.sunDir.x, -1.0f, 1e-3f);
    // The night sky blended 60 % toward the horizon glow.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.sky.skyColor[i], glm::vec3(0.518f, 0.278f, 0.152f)[i], 1e-2f);
    // Another 400 s of night close the day.
    for (int i = 0; i < 400; ++i) w.advanceSky(1.0f);
    EXPECT_LT(w.sky.timeOfDay < 0.5f ? w.sky.timeOfDay : 1.0f - w.sky.timeOfDay, 1e-3f);
}
