// Gravity, landing, fall damage and the tunnelling guard of the body.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "body_fixture.h"

namespace {

TEST(BodyFall, OneSecondFromRestReachesTwentyWithoutFloor) {
    for (float dt : {0.1f, 0.05f, 1.0f / 60.0f}) {
        World world{WorldThreads::None};
        addChunk(world, 0, 0);  // all air: nothing to land on
        Camera cam;
        cam.walking = true;
        cam.position = {0.5f, 200.0f, 0.5f};
        const int n = static_cast<int>(std::lround(1.0f / dt));
        for (int i = 0; i < n; ++i) cam.applyGravityAndCollision(dt, &world);
        EXPECT_NEAR(cam.verticalVelocity, -20.0f, 1e-3f) << "dt " << dt;
        EXPECT_FALSE(cam.onGround);
    }
}

struct LandingCase {
    float speed;   // vertical speed at the moment of contact
    bool water;
    float damage;
};

TEST(BodyFall, LandingSpeedGivesFallDamage) {
    const LandingCase cases[] = {
        {-30.0f, false, 10.0f}, {-21.0f, false, 4.0f}, {-15.0f, false, 0.0f},
        {-10.0f, false, 0.0f},  {-30.0f, true, 0.0f},
    };
    const float dt = 0.0625f;  // exact in binary, so the speed at contact is exact
    for (const LandingCase& c : cases) {
        BodyScene s;
        if (c.water)
            for (int x = -2; x <= 2; ++x)
                for (int z = -2; z <= 2; ++z) poke(s.world, x, 64, z, B_WATER);
        s.cam.position.y = 64.5f;
        s.cam.onGround = false;
        s.cam.verticalVelocity = c.speed + 20.0f * dt;  // gravity brings it to c.speed
        // Water slows the fall, so that landing can take a few frames.
        for (int i = 0; i < 100 && !s.cam.onGround; ++i) s.cam.applyGravityAndCollision(dt, &s.world);
        EXPECT_TRUE(s.cam.onGround) << c.speed;
        EXPECT_FLOAT_EQ(s.cam.pendingFallDamage, c.damage) << c.speed << " water " << c.water;
        EXPECT_EQ(s.cam.verticalVelocity, 0.0f);
        EXPECT_NEAR(s.cam.position.y, 64.0f, 0.01f);
    }
}

TEST(BodyFall, LongDropLandsOnThinPlatformAtAnyFrameTime) {
    for (float dt : {0.1f, 1.0f / 30.0f, 1.0f / 60.0f}) {
        World world{WorldThreads::None};
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z) poke(world, x, 100, z, B_STONE);
        Camera cam;
        cam.walking = true;
        cam.position = {0.5f, 201.0f, 0.5f};
        for (int i = 0; i < 400 && !cam.onGround; ++i) cam.applyGravityAndCollision(dt, &world);
        EXPECT_TRUE(cam.onGround) << "dt " << dt;
        EXPECT_NEAR(cam.position.y, 101.0f, 0.01f) << "dt " << dt;
        // The fall speed is capped, so the damage is that of the cap.
        EXPECT_FLOAT_EQ(cam.pendingFallDamage, (Camera::TERMINAL_FALL_SPEED - 15.0f) * 2.0f / 3.0f);
    }
}

TEST(BodyFall, WaitsWhileTheGroundIsNotGenerated) {
    World world{WorldThreads::None};  // no chunk under the body yet
    Camera cam;
    cam.walking = true;
    cam.position = {0.5f, 150.0f, 0.5f};
    cam.verticalVelocity = -12.0f;
    for (int i = 0; i < 20; ++i) cam.applyGravityAndCollision(0.1f, &world);
    EXPECT_EQ(cam.position.y, 150.0f);
    EXPECT_EQ(cam.verticalVelocity, 0.0f);
    addChunk(world, 0, 0);
    cam.applyGravityAndCollision(0.1f, &world);
    EXPECT_LT(cam.position.y, 150.0f);  // falls once the chunk exists
}

TEST(BodyFall, StandingStillStaysOnGroundAtRest) {
    BodyScene s;
    for (int i = 0; i < 30; ++i) {
        s.frame(1.0f / 60.0f);
        ASSERT_TRUE(s.cam.onGround) << i;
        ASSERT_EQ(s.cam.verticalVelocity, 0.0f);
    }
    EXPECT_NEAR(s.cam.position.y, 64.0f, 1e-4f);
    EXPECT_EQ(s.cam.pendingFallDamage, 0.0f);
}

// Sand that slides into the body (off a bank, onto a player just ashore)
// must not leave the eye inside it: the body rises onto what came in, unless
// it is buried deeper than a short climb.
TEST(BodyFall, BlocksThatCameIntoTheBodyLiftItOut) {
    struct Case {
        const char* what;
        float x;                  // feet x; the box spans x +- 0.3
        std::vector<int> sandAt;  // layers of sand in column (0, 0) or (1, 0)
        int sandX;
        float feetAfter;
    };
    const Case cases[] = {
        {"sand in the head's cell", 0.5f, {65}, 0, 66.0f},
        {"sand at the feet", 0.5f, {64}, 0, 65.0f},
        {"two blocks of sand", 0.5f, {64, 65}, 0, 66.0f},
        {"sand in the next column the box reaches", 0.9f, {65}, 1, 66.0f},
        {"buried under five blocks", 0.5f, {64, 65, 66, 67, 68}, 0, 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BodyScene s;
        s.cam.position.x = c.x;
        s.frame(0.05f);
        for (int y : c.sandAt) poke(s.world, c.sandX, y, 0, B_SAND);
        s.frames(3, 0.1f);  // slow frames, nothing held
        EXPECT_NEAR(s.cam.position.y, c.feetAfter, 1e-3f);
        if (c.feetAfter > 64.0f) {
            EXPECT_FALSE(s.cam.collidesWithWorld(&s.world));
            const glm::vec3 eye = s.cam.eye();
            EXPECT_FALSE(s.world.isSolid(static_cast<int>(std::floor(eye.x)), static_cast<int>(std::floor(eye.y)),
                                         static_cast<int>(std::floor(eye.z))));
            EXPECT_TRUE(s.cam.onGround);
        }
    }
}

TEST(BodyFall, JumpUnderLowCeilingStopsAtTheCeiling) {
    BodyScene s;
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) poke(s.world, x, 66, z, B_STONE);
    s.keys.hold(GLFW_KEY_SPACE);
    s.frame(0.05f);
    EXPECT_EQ(s.cam.verticalVelocity, 0.0f);  // head hit
    EXPECT_LT(s.cam.position.y + s.cam.bodyHeight - 0.001f, 66.0f);
    EXPECT_GT(s.cam.position.y, 64.15f);      // pressed against the ceiling
    EXPECT_FALSE(s.cam.collidesWithWorld(&s.world));
}

TEST(BodyFall, JumpReachesExpectedHeightAndLands) {
    BodyScene s;
    s.keys.hold(GLFW_KEY_SPACE);
    s.frame(1.0f / 60.0f);
    s.keys.release(GLFW_KEY_SPACE);
    float top = s.cam.position.y;
    for (int i = 0; i < 120; ++i) {
        s.frame(1.0f / 60.0f);
        top = std::max(top, s.cam.position.y);
    }
    // v = 8 against g = 20: the apex is 8^2 / 40 = 1.6 blocks up.
    EXPECT_NEAR(top, 65.6f, 0.1f);
    EXPECT_TRUE(s.cam.onGround);
    EXPECT_NEAR(s.cam.position.y, 64.0f, 0.01f);
}

}  // namespace
