// Ladders, swimming, wall climbing, bunny hops, the runner hat, wings and
// the special fall speeds.
#include <cmath>

#include <gtest/gtest.h>

#include "body_fixture.h"

namespace {

// Ten frames of 0.05 s at 4 blocks per second lift the body two blocks, from 64 to 66. Five frames
// of S then bring it down one block to 65.
TEST(BodyLadder, ClimbsUpAndDownAtFourBlocksPerSecond) {
    BodyScene s;
    for (int y = 64; y < 74; ++y) {
        poke(s.world, 0, y, 0, B_LADDER);
        poke(s.world, 0, y, -1, B_STONE);  // the wall the ladder hangs on
    }
    s.keys.hold(GLFW_KEY_W);
    s.frames(10, 0.05f);
    EXPECT_NEAR(s.cam.position.y, 66.0f, 1e-3f);
    EXPECT_TRUE(s.cam.onLadder);
    EXPECT_EQ(s.cam.verticalVelocity, 0.0f);
    s.keys.clear();
    s.frames(10, 0.05f);  // holding nothing: the ladder holds the body
    EXPECT_NEAR(s.cam.position.y, 66.0f, 1e-3f);
    s.cam.walkSpeedMul = 0.0f;  // S would also walk off the ladder backwards
    s.keys.hold(GLFW_KEY_S);
    s.frames(5, 0.05f);
    EXPECT_NEAR(s.cam.position.y, 65.0f, 1e-3f);
    // Going down sets the speed outright instead of letting gravity build it up, so the comparison
    // can be exact.
    EXPECT_EQ(s.cam.verticalVelocity, -4.0f);
}

TEST(BodyLadder, LadderUnderTheFeetCounts) {
    BodyScene s;
    poke(s.world, 0, 64, 0, B_LADDER_UNIQUE);
    // The feet are exactly on the border between the ladder's cell and the empty one above, and
    // the ladder below must still count.
    s.cam.position.y = 65.0f;  // standing on top of the ladder cell
    s.cam.onGround = false;
    EXPECT_TRUE(playerOnLadder(s.cam.position, s.cam.bodyWidth, s.cam.bodyHeight, &s.world));
    s.cam.applyGravityAndCollision(0.05f, &s.world);
    EXPECT_TRUE(s.cam.onLadder);
    // A body held by the ladder does not fall, even with no key pressed.
    EXPECT_NEAR(s.cam.position.y, 65.0f, 1e-6f);
    // At 66 the feet are a full block above the ladder's top, which is out of reach.
    EXPECT_FALSE(playerOnLadder({0.5f, 66.0f, 0.5f}, 0.6f, 1.8f, &s.world));
}

// Each 0.1 s step changes the speed by 1.2. Rising, the third step would give 3.6 and is held at
// 3; sinking, the second would give -2.4 and is held at -2.
TEST(BodySwim, SpaceRisesAndShiftSinksWithinLimits) {
    struct Case {
        int key;
        float expected[3];
    };
    const Case cases[] = {
        {GLFW_KEY_SPACE, {1.2f, 2.4f, 3.0f}},
        {GLFW_KEY_LEFT_SHIFT, {-1.2f, -2.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        BodyScene s;
        s.cam.inWater = true;
        s.keys.hold(c.key);
        for (float e : c.expected) {
            // Gravity and collision are a separate call that is left out here, so the speed is the
            // result of the keys alone.
            s.cam.processKeyboard(nullptr, 0.1f, &s.world);
            EXPECT_NEAR(s.cam.verticalVelocity, e, 1e-5f);
        }
    }
}

TEST(BodySwim, WaterSlowsWalkingAndSoftensLanding) {
    BodyScene s;
    for (int x = -24; x < 24; ++x)
        for (int z = -24; z < 24; ++z) poke(s.world, x, 64, z, B_WATER);
    s.frame(1.0f / 60.0f);  // notices the water
    EXPECT_TRUE(s.cam.inWater);
    s.keys.hold(GLFW_KEY_W);
    const glm::vec3 start = s.cam.position;
    s.frames(60, 1.0f / 60.0f);
    // Sixty frames make one second, so the distance is also the speed: 3 blocks per second in
    // water. The height is left out of it.
    EXPECT_NEAR(std::hypot(s.cam.position.x - start.x, s.cam.position.z - start.z), 3.0f, 0.02f);
    // The body sinks no faster than 2 blocks per second, and touching the ground at that speed
    // leaves no fall damage pending.
    EXPECT_GE(s.cam.verticalVelocity, -2.0f);
    EXPECT_EQ(s.cam.pendingFallDamage, 0.0f);
}

// A wall two blocks in front (north, -z), tall enough never to be topped.
struct ClimbScene : BodyScene {
    ClimbScene() {
        // The wall is 46 blocks high, while a climb on full stamina covers about 3.2 * 3.57 =
        // 11.4, so stamina ends the climb and not the wall's edge.
        for (int x = -3; x <= 3; ++x)
            for (int y = 64; y < 110; ++y) poke(world, x, y, -1, B_STONE);
    }
};

TEST(BodyClimb, StaminaLastsAboutThreeAndAHalfSeconds) {
    ClimbScene s;
    s.keys.hold(GLFW_KEY_W);
    s.keys.hold(GLFW_KEY_SPACE);
    const float dt = 1.0f / 60.0f;
    float climbed = 0.0f;
    bool started = false;
    // Time is added up just for frames spent climbing, and the loop ends at the first frame after
    // that without a climb, so a second climb cannot be counted in. The 600 frames are an upper
    // bound of ten seconds.
    for (int i = 0; i < 600; ++i) {
        s.frame(dt);
        if (s.cam.climbing) {
            started = true;
            climbed += dt;
            EXPECT_EQ(s.cam.verticalVelocity, 3.2f);
        } else if (started) {
            break;
        }
    }
    EXPECT_TRUE(started);
    // Climbing uses 0.28 of the stamina per second, so a full store lasts 1 / 0.28 = 3.57 s. The
    // tolerance of 0.05 s is three frames.
    EXPECT_NEAR(climbed, 1.0f / 0.28f, 0.05f);
    EXPECT_EQ(s.cam.climbStamina, 0.0f);
    // Back on the ground the stamina returns at 2 per second.
    s.keys.clear();
    // The body first has to fall back to the ground. The 15 frames after that are 0.25 s, which at
    // 2 per second return 0.5.
    for (int i = 0; i < 600 && !s.cam.onGround; ++i) s.frame(dt);
    s.frames(15, dt);
    EXPECT_NEAR(s.cam.climbStamina, 0.5f, 0.05f);
}

TEST(BodyClimb, StrafingOrReleasingSpaceEndsTheClimb) {
    // A positive entry is a key to press during the climb; the negative one means that this key is
    // released instead.
    for (int key : {GLFW_KEY_A, GLFW_KEY_D, -GLFW_KEY_SPACE}) {
        ClimbScene s;
        s.keys.hold(GLFW_KEY_W);
        s.keys.hold(GLFW_KEY_SPACE);
        s.frames(20, 1.0f / 60.0f);
        // Without this check the test would pass for a body that had not begun to climb.
        ASSERT_TRUE(s.cam.climbing);
        if (key > 0)
            s.keys.hold(key);
        else
            s.keys.release(-key);
        s.frame(1.0f / 60.0f);
        EXPECT_FALSE(s.cam.climbing) << key;
    }
}

TEST(BodyClimb, ACeilingStopsTheClimbOutsideTheBlockAtAnyFrameTime) {
    // The long frame moves a climbing body 0.32 blocks at once, where the short one moves it about
    // 0.05, so an overshoot into the ceiling would show up here first.
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        ClimbScene s;
        for (int x = -3; x <= 3; ++x) poke(s.world, x, 67, 0, B_STONE);  // a ceiling over the body
        s.keys.hold(GLFW_KEY_W);
        s.keys.hold(GLFW_KEY_SPACE);
        bool climbed = false;
        for (int i = 0; i < 60; ++i) {
            s.frame(dt);
            climbed = climbed || s.cam.climbing;
            // Checked after each frame, because a body that entered the ceiling and was pushed out
            // again would look right at the end.
            ASSERT_FALSE(s.cam.collidesWithWorld(&s.world)) << "dt " << dt << " frame " << i;
        }
        EXPECT_TRUE(climbed) << dt;
        EXPECT_LE(s.cam.position.y + s.cam.bodyHeight, 67.001f) << dt;  // the box top allows 0.001
        EXPECT_GT(s.cam.position.y + s.cam.bodyHeight, 66.9f) << dt;  // pressed against it
    }
}

TEST(BodyClimb, ReachingTheTopGivesAStrongerPush) {
    BodyScene s;
    for (int x = -3; x <= 3; ++x)
        for (int y = 64; y < 67; ++y) poke(s.world, x, y, -1, B_STONE);  // three high
    s.keys.hold(GLFW_KEY_W);
    s.keys.hold(GLFW_KEY_SPACE);
    bool sawTop = false;
    for (int i = 0; i < 120 && !sawTop; ++i) {
        s.frame(1.0f / 60.0f);
        // The push of 5.5 replaces the usual 3.2 near the wall's edge and does not last, so the
        // loop looks for it frame by frame instead of at the end.
        sawTop = s.cam.climbing && s.cam.verticalVelocity == 5.5f;
    }
    EXPECT_TRUE(sawTop);
}

// One hop from the ground with the given carried speed (along x) and chain.
struct HopCase {
    float speedBefore;
    int countBefore;
    float speedAfter;
    int countAfter;
    float xp;
};

TEST(BodyHop, MomentumAndExperienceTable) {
    // A chained hop adds 1.5 to the carried speed, so 10 becomes 11.5, but 17 gains just 1 and 20
    // stays as it is. Experience begins with the fifth hop at 3 and the sixth gives 4.5. The last
    // row is a first hop from rest, which gains no speed.
    const HopCase cases[] = {
        {17.0f, 1, 18.0f, 2, 0.0f}, {10.0f, 2, 11.5f, 3, 0.0f}, {20.0f, 3, 20.0f, 4, 0.0f},
        {10.0f, 4, 11.5f, 5, 3.0f}, {10.0f, 5, 11.5f, 6, 4.5f}, {0.0f, 0, 0.0f, 1, 0.0f},
    };
    // A frame this short keeps the other changes made in the same call small beside the gain from
    // the hop.
    const float dt = 1e-3f;
    for (const HopCase& c : cases) {
        BodyScene s;
        s.cam.walkSpeedMul = 10.0f;  // a walk step above 0.01 in this short frame
        s.cam.momentumX = c.speedBefore;
        s.cam.hopCount = c.countBefore;
        // The window is still open, so the jump continues the chain instead of starting a new one.
        s.cam.hopWindow = 0.2f;
        s.keys.hold(GLFW_KEY_W);
        s.keys.hold(GLFW_KEY_SPACE);
        s.cam.processKeyboard(nullptr, dt, &s.world);
        EXPECT_EQ(s.cam.hopCount, c.countAfter) << c.speedBefore << "/" << c.countBefore;
        // The carried speed fades by 1.5 per second within the same call, so 11.5 reads as 11.5 *
        // 0.9985 = 11.483.
        EXPECT_NEAR(s.cam.momentumX, c.speedAfter * (1.0f - 1.5f * dt), 0.002f);
        EXPECT_FLOAT_EQ(s.cam.hopXp, c.xp);
        EXPECT_EQ(s.cam.verticalVelocity, 8.0f);
        // The hop uses up the window that was set to 0.2 above.
        EXPECT_EQ(s.cam.hopWindow, 0.0f);
    }
}

TEST(BodyHop, JumpWithoutWalkInputRestartsTheChain) {
    BodyScene s;
    s.cam.hopCount = 6;
    // The window is open, so the count would go to 7 if a walk key were held. Without one the jump
    // counts as the first of a new chain.
    s.cam.hopWindow = 0.2f;
    s.keys.hold(GLFW_KEY_SPACE);
    s.cam.processKeyboard(nullptr, 0.016f, &s.world);
    EXPECT_EQ(s.cam.hopCount, 1);
}

TEST(BodyHop, HoldingJumpWhileWalkingChainsHops) {
    BodyScene s(64);
    s.keys.hold(GLFW_KEY_W);
    s.keys.hold(GLFW_KEY_SPACE);
    s.frames(300, 1.0f / 60.0f);  // five seconds of hopping
    EXPECT_GE(s.cam.hopCount, 5);
    // Experience starts at the fifth hop of a chain, so this depends on the count checked just
    // before.
    EXPECT_GT(s.cam.hopXp, 0.0f);
    // Carried momentum makes the chain faster than walking.
    EXPECT_GT(0.5f - s.cam.position.z, 5.0f * 5.0f);
}

TEST(BodyRunnerHat, AirJumpNeedsAFreshPressAndReturnsOnLanding) {
    BodyScene s;
    s.cam.runnerHat = true;
    s.keys.hold(GLFW_KEY_SPACE);
    s.frame(1.0f / 60.0f);
    EXPECT_FALSE(s.cam.onGround);
    s.frames(5, 1.0f / 60.0f);  // still held: no air jump
    EXPECT_FALSE(s.cam.doubleJumpUsed);
    s.keys.release(GLFW_KEY_SPACE);
    // A frame with the key up has to pass before the next hold counts as a fresh press.
    s.frame(1.0f / 60.0f);
    s.keys.hold(GLFW_KEY_SPACE);
    // The two halves of a frame are called separately here, so the 9.0 can be read before gravity
    // changes it; the other half follows after the checks.
    s.cam.processKeyboard(nullptr, 1.0f / 60.0f, &s.world);
    EXPECT_TRUE(s.cam.doubleJumpUsed);
    EXPECT_EQ(s.cam.verticalVelocity, 9.0f);
    s.cam.applyGravityAndCollision(1.0f / 60.0f, &s.world);
    s.keys.release(GLFW_KEY_SPACE);
    for (int i = 0; i < 600 && !s.cam.onGround; ++i) s.frame(1.0f / 60.0f);
    // The loop stops with the frame that lands, so one more frame runs before the air jump is
    // expected back.
    s.frame(1.0f / 60.0f);
    EXPECT_FALSE(s.cam.doubleJumpUsed);
}

TEST(BodyRunnerHat, AirDashStopsAtAThinWallAtThirtyFps) {
    BodyScene s;
    for (int x = -3; x <= 3; ++x)
        for (int y = 64; y < 70; ++y) poke(s.world, x, y, -2, B_STONE);  // one block thick
    s.cam.runnerHat = true;
    s.cam.onGround = false;
    s.cam.position.y = 65.0f;
    // From z = 0.5 an unchecked dash would end at -1.9 with the body's front at -2.2, past the
    // back of the wall, which fills -2 to -1.
    const float dt = 1.0f / 30.0f;  // the dash covers 2.4 blocks in this frame
    s.keys.hold(GLFW_KEY_LEFT_SHIFT);
    s.cam.processKeyboard(nullptr, dt, &s.world);
    // The body reaches 0.3 in front of its centre, so it has to stop at z = -0.7.
    EXPECT_NEAR(s.cam.position.z - 0.3f, -1.0f, 0.01f);  // against the wall's face
    EXPECT_EQ(s.cam.dashCooldown, 0.8f);
    EXPECT_EQ(s.cam.verticalVelocity, 2.0f);
    const float z = s.cam.position.z;
    s.keys.release(GLFW_KEY_LEFT_SHIFT);
    s.cam.processKeyboard(nullptr, dt, &s.world);
    s.keys.hold(GLFW_KEY_LEFT_SHIFT);
    s.cam.processKeyboard(nullptr, dt, &s.world);  // cooling down: no second dash
    EXPECT_NEAR(s.cam.position.z, z, 0.01f);
}

// Each row lets a body fall for ten seconds without any keys and compares the speed it settles at.
// The ruby row wears the same hat as the diamond one but falls at the plain limit, so the slower
// fall depends on the gem and not on the hat alone.
TEST(BodyFallSpeed, SpecialFallSpeedsPerEquipment) {
    struct Case {
        const char* name;
        bool runner, powerHat;
        int gem;
        bool wings;
        float limit;
    };
    const Case cases[] = {
        {"plain", false, false, 0, false, -Camera::TERMINAL_FALL_SPEED},
        {"runner hat", true, false, 0, false, -5.0f},
        {"power hat with diamond", false, true, 101, false, -6.0f},
        {"power hat with ruby", false, true, 97, false, -Camera::TERMINAL_FALL_SPEED},
        {"wings gliding", false, false, 0, true, -8.0f},
    };
    for (const Case& c : cases) {
        World world{WorldThreads::None};
        addChunk(world, 0, 0);
        Camera cam;
        cam.walking = true;
        cam.position.y = 250.0f;
        cam.runnerHat = c.runner;
        cam.powerHat = c.powerHat;
        cam.powerGem = c.gem;
        cam.hasWings = c.wings;
        for (int i = 0; i < 100; ++i) cam.applyGravityAndCollision(0.1f, &world);
        EXPECT_NEAR(cam.verticalVelocity, c.limit, 1e-4f) << c.name;
    }
}

TEST(BodyPowerHat, SapphireGivesOneAirJumpPerFlight) {
    BodyScene s;
    s.cam.powerHat = true;
    s.cam.powerGem = 99;
    s.cam.onGround = false;
    s.cam.position.y = 80.0f;
    s.keys.hold(GLFW_KEY_SPACE);
    s.cam.processKeyboard(nullptr, 0.016f, &s.world);
    EXPECT_EQ(s.cam.verticalVelocity, 7.0f);
    // The speed is set to a slow fall by hand, so a second air jump would show as 7.0.
    s.cam.verticalVelocity = -1.0f;
    s.keys.release(GLFW_KEY_SPACE);
    s.cam.processKeyboard(nullptr, 0.016f, &s.world);
    s.keys.hold(GLFW_KEY_SPACE);
    s.cam.processKeyboard(nullptr, 0.016f, &s.world);
    // The press was fresh, so it is refused because the air jump of this flight is spent. No
    // gravity runs in this test, hence the exact -1.
    EXPECT_EQ(s.cam.verticalVelocity, -1.0f);
}

TEST(BodyWings, FreshPressLaunchesAndLevelFlightBuildsGlide) {
    BodyScene s(64);
    s.cam.hasWings = true;
    s.keys.hold(GLFW_KEY_SPACE);
    s.cam.processKeyboard(nullptr, 0.02f, &s.world);
    EXPECT_TRUE(s.cam.flapping);
    EXPECT_FALSE(s.cam.onGround);
    EXPECT_NEAR(s.cam.verticalVelocity, 10.0f, 1e-5f);  // level look: sin(0) = 0
    // Four seconds of full frames with the view level and Space still held are enough for the
    // glide speed to reach 16.
    for (int i = 0; i < 200; ++i) s.frame(0.02f);
    EXPECT_NEAR(s.cam.glideSpeed, 16.0f, 1e-4f);
}

TEST(BodyHover, StandingOnAHoverBlockLaunches) {
    BodyScene s;
    // The block takes the place of the floor cell right under the feet, which stand at 64.
    poke(s.world, 0, 63, 0, B_HOVER_BLOCK);
    s.cam.onGround = true;
    s.cam.applyGravityAndCollision(0.01f, &s.world);
    // The launch sets 14 and the same call already takes off gravity, 20 * 0.01 = 0.2.
    EXPECT_NEAR(s.cam.verticalVelocity, 14.0f - 0.2f, 1e-4f);
    EXPECT_FALSE(s.cam.onGround);
}

TEST(BodySurf, RampSlideIsStoppedByTheGround) {
    BodyScene s;
    poke(s.world, 0, 64, 0, B_SURF_RAMP);
    s.cam.position = {0.9f, 64.0f, 0.5f};
    // At this speed one 0.1 s step would carry the body 4 blocks down, far below the floor, so the
    // slide has to be checked against the ground and not just follow the ramp.
    s.cam.verticalVelocity = -40.0f;
    s.cam.applyGravityAndCollision(0.1f, &s.world);
    EXPECT_TRUE(s.cam.surfing);
    EXPECT_FALSE(s.cam.collidesWithWorld(&s.world));
    // The floor's top is at 64, so the slide may not end below it.
    EXPECT_GE(s.cam.position.y, 64.0f);
}

}  // namespace
