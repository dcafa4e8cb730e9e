/*
 * Checks the sky maths without drawing: where sun and moon stand and how bright they are, when
 * stars fade in, how the star field is built, and the matrix that places a disc. The time of day
 * feeds the discs and the field, while the star fade takes its own signed input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/sky_objects.h"

TEST(SkyObjects, SunAndMoonFollowTheTimeOfDay) {
    struct Row {
        float t;
        glm::vec3 sunDir;
        float sunAlpha, moonAlpha;
    };
    // Day and night are uneven: the sun's quarter turn from horizon to zenith takes 0.375, but
    // from sunset to its lowest point only 0.125.
    const Row rows[] = {
        {0.0f, {1, 0, 0}, 0.3f, 0.3f},     // sunrise: both on the horizon
        {0.375f, {0, 1, 0}, 1.0f, 0.0f},   // noon
        {0.75f, {-1, 0, 0}, 0.3f, 0.3f},   // sunset
        {0.875f, {0, -1, 0}, 0.0f, 1.0f},  // midnight: the moon at the zenith
    };
    for (const Row& r : rows) {
        const SkyDisc sun = sunDisc(r.t), moon = moonDisc(r.t);
        EXPECT_NEAR(glm::length(sun.dir - r.sunDir), 0.0f, 1e-3f) << r.t;
        // The moon must be opposite the sun, so the sum of the two directions is zero.
        EXPECT_NEAR(glm::length(moon.dir + r.sunDir), 0.0f, 1e-3f) << r.t;
        EXPECT_NEAR(sun.alpha, r.sunAlpha, 1e-3f) << r.t;
        EXPECT_NEAR(moon.alpha, r.moonAlpha, 1e-3f) << r.t;
    }
    EXPECT_FLOAT_EQ(sunDisc(0.2f).size, 0.08f);
    EXPECT_FLOAT_EQ(moonDisc(0.2f).size, 0.055f);
}

TEST(SkyObjects, StarsComeOutAfterSunset) {
    EXPECT_EQ(starVisibility(0.5f), 0.0f);
    EXPECT_EQ(starVisibility(-0.05f), 0.0f);
    // This check and the next bracket the point where the value passes about 0.01.
    EXPECT_LE(starVisibility(-0.06f), 0.011f);  // drawn only once above 0.01
    EXPECT_GT(starVisibility(-0.0615f), 0.01f);
    EXPECT_NEAR(starVisibility(-0.343f), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(starVisibility(-1.0f), 1.0f);
}

TEST(SkyObjects, TheSameStarFieldEveryNight) {
    std::vector<SkyDisc> a, b;
    buildStarField(0.875f, 1.0f, a);
    buildStarField(0.875f, 1.0f, b);
    ASSERT_EQ(a.size(), 200u);
    // The first star: azimuth 5.2958, polar angle 0.0503 from the zenith.
    EXPECT_NEAR(a[0].dir.y, std::cos(0.0503f), 1e-4f);
    // atan2 gives an angle from -pi to pi; this star comes out near -0.9874, and adding a full
    // turn makes it 5.2958.
    EXPECT_NEAR(std::atan2(a[0].dir.z, a[0].dir.x) + 6.2831853f, 5.2958f, 1e-3f);
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality: a build may not depend on random state left by an earlier one.
        EXPECT_EQ(a[i].dir, b[i].dir);
        EXPECT_GT(a[i].dir.y, -0.2f) << i;  // the upper hemisphere, mirrored near the horizon
        EXPECT_NEAR(glm::length(a[i].dir), 1.0f, 1e-5f);
        EXPECT_GE(a[i].alpha, 0.5f);
        EXPECT_LE(a[i].alpha, 1.0f);
    }
    // Twinkling changes brightness with the time of day, not the positions.
    buildStarField(0.9f, 0.5f, b);
    // b is passed in again uncleared, so the build must replace its contents; appending would
    // leave the old star at index 0.
    EXPECT_EQ(a[0].dir, b[0].dir);
    EXPECT_LE(b[0].alpha, 0.5f);
}

TEST(SkyObjects, DiscSitsInItsDirectionWhateverTheCameraPosition) {
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), 16.0f / 9.0f, 0.1f, 1200.0f);
    const glm::vec3 dir = glm::normalize(glm::vec3(0.3f, 0.5f, -1.0f));
    // The second eye is far from the origin, so any camera translation left in the matrix would
    // shift the centre.
    for (const glm::vec3 eye : {glm::vec3(0, 70, 0), glm::vec3(5000, 200, -3000)}) {
        const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
        // The direction is passed at length 5 but compared with the unit one, so its length must
        // not affect the screen position.
        const glm::vec4 centre = skyDiscMVP(proj, view, dir * 5.0f, 0.08f) * glm::vec4(0, 0, 0, 1);
        // The mat3 cast keeps the view's rotation and drops its translation.
        const glm::vec4 want = proj * glm::mat4(glm::mat3(view)) * glm::vec4(dir, 1.0f);
        EXPECT_NEAR(centre.x / centre.w, want.x / want.w, 1e-4f);
        EXPECT_NEAR(centre.y / centre.w, want.y / want.w, 1e-4f);
        // The quad's corners are `size` apart across the screen plane.
        const glm::vec4 right = skyDiscMVP(proj, view, dir, 0.08f) * glm::vec4(0.5f, 0, 0, 1);
        const glm::vec4 left = skyDiscMVP(proj, view, dir, 0.08f) * glm::vec4(-0.5f, 0, 0, 1);
        EXPECT_GT(right.x / right.w, left.x / left.w);
    }
}
