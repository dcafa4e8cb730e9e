// Walking, flight, the view modes and walls.
#include <cmath>

#include <gtest/gtest.h>

#include "body_fixture.h"

namespace {

// Horizontal distance only: y is left out, so a change of height cannot count as walking.
float walkedFrom(const Camera& c, glm::vec3 start) {
    return std::hypot(c.position.x - start.x, c.position.z - start.z);
}

// Each held key adds its own 5 blocks per second along its direction. W and D together therefore
// cover 5 * 1.414 = 7.07 blocks in the second, and W with S cancels to 0. The multiplier scales
// this: 0.65 * 5 = 3.25.
TEST(BodyWalk, StraightAndDiagonalSpeeds) {
    struct Case {
        std::vector<int> keys;
        float walkSpeedMul;
        float expected;  // blocks in one second
    };
    const float r2 = std::sqrt(2.0f);
    const Case cases[] = {
        {{GLFW_KEY_W}, 1.0f, 5.0f},
        {{GLFW_KEY_S}, 1.0f, 5.0f},
        {{GLFW_KEY_W, GLFW_KEY_D}, 1.0f, 5.0f * r2},  // not renormalised
        {{GLFW_KEY_A, GLFW_KEY_S}, 1.0f, 5.0f * r2},
        {{GLFW_KEY_W}, 0.65f, 3.25f},
        {{GLFW_KEY_W, GLFW_KEY_S}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no held key, position or momentum carries over to the
        // next.
        BodyScene s;
        s.cam.walkSpeedMul = c.walkSpeedMul;
        for (int k : c.keys) s.keys.hold(k);
        const glm::vec3 start = s.cam.position;
        s.frames(60, 1.0f / 60.0f);
        EXPECT_NEAR(walkedFrom(s.cam, start), c.expected, 0.01f) << c.keys.size() << " keys x" << c.walkSpeedMul;
        EXPECT_TRUE(s.cam.onGround);
    }
}

TEST(BodyWalk, ForwardFollowsTheView) {
    BodyScene s;
    s.cam.front = {1.0f, 0.0f, 0.0f};  // yaw 0 looks along +x
    s.keys.hold(GLFW_KEY_W);
    s.frames(30, 1.0f / 60.0f);
    // 30 frames of 1/60 s are half a second, at 5 blocks per second 2.5 blocks from the start at
    // 0.5.
    EXPECT_NEAR(s.cam.position.x, 0.5f + 2.5f, 0.01f);
    EXPECT_NEAR(s.cam.position.z, 0.5f, 1e-4f);
    EXPECT_TRUE(s.cam.isMoving);
    // The angle takes x before z, so walking along +x gives a quarter turn, pi / 2.
    EXPECT_NEAR(s.cam.facing, std::atan2(1.0f, 0.0f), 1e-5f);
}

TEST(BodyWalk, WallStopsTheBodyFlushAtAnyFrameTime) {
    for (float dt : {0.1f, 1.0f / 30.0f, 1.0f / 60.0f}) {
        BodyScene s;
        for (int x = -3; x <= 3; ++x)
            for (int y = 64; y <= 66; ++y) poke(s.world, x, y, -5, B_STONE);  // face at z = -4
        s.keys.hold(GLFW_KEY_W);
        // The wall is reached in under a second, so the body keeps pushing against it for the rest
        // of the three.
        s.frames(static_cast<int>(3.0f / dt), dt);
        EXPECT_NEAR(s.cam.position.z - s.cam.bodyWidth * 0.5f, -4.0f, 0.005f) << "dt " << dt;
        EXPECT_FALSE(s.cam.collidesWithWorld(&s.world));
        EXPECT_EQ(s.cam.momentumZ, 0.0f);
    }
}

TEST(BodyWalk, FastMomentumDoesNotPassAThinWall) {
    BodyScene s;
    for (int x = -3; x <= 3; ++x)
        for (int y = 64; y <= 66; ++y) poke(s.world, x, y, -3, B_STONE);  // one block thick
    // From z = 0.5 the full move would end at -3.5, where the box no longer touches the stone
    // between -3 and -2. A test of the end position alone would miss the wall, so the path itself
    // has to be checked.
    s.cam.momentumZ = -100.0f;  // after ground friction, 4 blocks in one slow frame
    s.frame(0.1f);
    // The near face is at z = -2 and the box reaches 0.3 from its centre; 0.29 leaves a little
    // tolerance.
    EXPECT_GT(s.cam.position.z, -2.0f + 0.29f);
    EXPECT_EQ(s.cam.momentumZ, 0.0f);
}

TEST(BodyWalk, FlightMovesFreelyWithoutGravity) {
    World world{WorldThreads::None};
    for (int x = -2; x <= 2; ++x) poke(world, x, 100, -3, B_STONE);
    Camera cam;
    cam.walking = false;
    cam.position = {0.5f, 100.5f, 0.5f};
    HeldKeys keys;
    keys.hold(GLFW_KEY_W);
    keys.hold(GLFW_KEY_SPACE);
    for (int i = 0; i < 10; ++i) cam.processKeyboard(nullptr, 0.1f, &world);
    // 30 blocks per second forward, straight through the stone, and 30 up.
    EXPECT_NEAR(cam.position.z, 0.5f - 30.0f, 1e-3f);
    EXPECT_NEAR(cam.position.y, 100.5f + 30.0f, 1e-3f);
    // Flying leaves the walking flag off even with W held.
    EXPECT_FALSE(cam.isMoving);
    keys.clear();
    keys.hold(GLFW_KEY_LEFT_CONTROL);
    keys.hold(GLFW_KEY_W);
    const float z0 = cam.position.z;
    cam.processKeyboard(nullptr, 0.1f, &world);
    // One frame of W is 30 * 0.1 = 3 blocks and Control adds 12, which makes 15.
    EXPECT_NEAR(cam.position.z, z0 - 15.0f, 1e-3f);  // W plus four times more
}

TEST(BodyWalk, WithoutWorldOnlyFlightMoves) {
    Camera cam;
    HeldKeys keys;
    keys.hold(GLFW_KEY_W);
    cam.walking = true;
    // Set beforehand, so that the check below proves the call clears it even without a world.
    cam.onLadder = true;
    const glm::vec3 start = cam.position;
    cam.processKeyboard(nullptr, 0.1f, nullptr);
    EXPECT_EQ(cam.position, start);
    EXPECT_FALSE(cam.onLadder);
    EXPECT_TRUE(cam.isMoving);
    cam.walking = false;
    cam.processKeyboard(nullptr, 0.1f, nullptr);
    // Flight needs no world to collide with: 30 * 0.1 = 3 blocks forward.
    EXPECT_NEAR(cam.position.z, start.z - 3.0f, 1e-4f);
}

TEST(BodyWalk, F5CyclesViewOncePerPress) {
    Camera cam;
    HeldKeys keys;
    const int expected[] = {1, 2, 0, 1};
    for (int press = 0; press < 4; ++press) {
        keys.hold(GLFW_KEY_F5);
        for (int i = 0; i < 3; ++i) cam.processKeyboard(nullptr, 0.016f, nullptr);  // held
        EXPECT_EQ(cam.viewMode, expected[press]) << press;
        keys.release(GLFW_KEY_F5);
        // A frame with the key up lets the camera see the release; without it the next hold would
        // count as the same press.
        cam.processKeyboard(nullptr, 0.016f, nullptr);
    }
    // An out-of-range mode must return to 0 on the next press; a plain (7 + 1) % 3 would give 2.
    cam.viewMode = 7;
    keys.hold(GLFW_KEY_F5);
    cam.processKeyboard(nullptr, 0.016f, nullptr);
    EXPECT_EQ(cam.viewMode, 0);
}

TEST(BodyWalk, ViewMatrixPerMode) {
    Camera cam;
    cam.walking = true;
    cam.position = {10.0f, 64.0f, -3.0f};
    cam.front = {0.0f, 0.0f, -1.0f};
    const glm::vec3 eye(10.0f, 65.6f, -3.0f);
    // The inverse of a view matrix maps camera space to the world, so its fourth column is the
    // camera's position.
    auto viewPos = [](const glm::mat4& v) { return glm::vec3(glm::inverse(v)[3]); };
    cam.viewMode = 0;
    EXPECT_NEAR(glm::distance(viewPos(cam.viewMatrix()), eye), 0.0f, 1e-4f);
    cam.viewMode = 1;
    // The view looks along -z, so 4.5 blocks behind the eye is +z: the camera sits at (10, 66.1,
    // 1.5).
    EXPECT_NEAR(glm::distance(viewPos(cam.viewMatrix()), eye + glm::vec3(0.0f, 0.5f, 4.5f)), 0.0f, 1e-4f);
    cam.viewMode = 2;
    EXPECT_NEAR(glm::distance(viewPos(cam.viewMatrix()), eye + glm::vec3(0.0f, 20.0f, 0.0f)), 0.0f, 1e-4f);
    cam.walking = false;  // flying: the position is the eye
    cam.viewMode = 0;
    EXPECT_NEAR(glm::distance(viewPos(cam.viewMatrix()), cam.position), 0.0f, 1e-4f);
}

}  // namespace
