// The world pass's decisions: reflection throttle, the reflected player and
// the underwater light shafts.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frame_view.h"
#include "app/world_pass.h"
#include "world/item_type.h"

TEST(Reflection, AStillEyeRefreshesAtMostThirtyTimesASecondAMovingOneEveryFrame) {
    // The arguments after the time step are, in order: under water, reflections enabled, cheap
    // water.
    ReflectionThrottle t;
    const glm::vec3 eye(5, 100, 5);
    EXPECT_TRUE(reflectionDue(t, eye, 0.02f, false, true, false));  // far from the last eye
    // Only 0.02 s have gathered since the last refresh, less than 1/30 s.
    EXPECT_FALSE(reflectionDue(t, eye, 0.02f, false, true, false));
    EXPECT_TRUE(reflectionDue(t, eye, 0.02f, false, true, false));  // 0.04 s >= 1/30
    EXPECT_FALSE(reflectionDue(t, eye + glm::vec3(0.09f, 0, 0), 0.001f, false, true, false));
    // The refused call before did not move lastEye, so this distance is 0.11 and not 0.02. Slow
    // movement therefore adds up until it passes the limit.
    EXPECT_TRUE(reflectionDue(t, eye + glm::vec3(0.11f, 0, 0), 0.001f, false, true, false));
    EXPECT_EQ(t.lastEye, eye + glm::vec3(0.11f, 0, 0));
    EXPECT_FLOAT_EQ(t.accum, 0.0f);
}

TEST(Reflection, NeverUnderWaterWithCheapWaterOrSwitchedOff) {
    struct Case {
        bool underwater, enabled, lessWaves;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}, Case{false, false, true}}) {
        ReflectionThrottle t;
        // The eye moves a whole block and 0.1 s pass per call, so either rule alone would ask for
        // a refresh; only the flags hold it back.
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(reflectionDue(t, glm::vec3(float(i), 100, 0), 0.1f, c.underwater, c.enabled, c.lessWaves));
        EXPECT_FLOAT_EQ(t.accum, 1.0f);  // the time still adds up
    }
}

TEST(Reflection, ThePlayerIsReflectedFromAboveTheWaterAndNotInFirstPerson) {
    // The eye must be at least 0.4 above the level given, and exactly 0.4 counts.
    EXPECT_FALSE(eyeAboveWater({0, 96.39f, 0}, 96));
    EXPECT_TRUE(eyeAboveWater({0, 96.4f, 0}, 96));
    // Mode 0 is first person. A false first argument rules the reflection out in the other modes
    // too.
    EXPECT_FALSE(reflectAvatar(true, 0));
    EXPECT_TRUE(reflectAvatar(true, 1));
    EXPECT_TRUE(reflectAvatar(true, 2));
    EXPECT_FALSE(reflectAvatar(false, 1));
}

TEST(Reflection, ArmourInTheWaterShowsGoldAndMithrilAndSteelForTheRest) {
    const glm::vec3 gold(0.85f, 0.72f, 0.15f), mithril(0.45f, 0.65f, 0.9f), steel(0.55f, 0.58f, 0.62f);
    // 0 marks an empty slot; the order is head, chest, legs, feet. Empty slots still get a default
    // colour, so the worn flags decide, not the colours.
    const int none[4] = {0, 0, 0, 0};
    const ArmorVisuals bare = reflectedArmor(none);
    EXPECT_FALSE(bare.headWorn || bare.chestWorn || bare.legsWorn || bare.feetWorn);
    EXPECT_EQ(bare.headColor, glm::vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(bare.feetColor, glm::vec3(0.3f, 0.3f, 0.35f));

    const int worn[4] = {IT_GOLD_HELMET, IT_RUNITE_CHEST, IT_MITHRIL_LEGS, IT_IRON_BOOTS};
    const ArmorVisuals a = reflectedArmor(worn);
    EXPECT_TRUE(a.headWorn && a.chestWorn && a.legsWorn && a.feetWorn);
    EXPECT_EQ(a.headColor, gold);
    // Runite has no colour of its own here and falls back to steel, as iron does.
    EXPECT_EQ(a.chestColor, steel);
    EXPECT_EQ(a.legsColor, mithril);
    EXPECT_EQ(a.feetColor, steel);
    EXPECT_FALSE(a.handsWorn);
    EXPECT_FALSE(a.clothesOverride);
}

TEST(Shafts, ComeFromTheSunByDayAndTheMoonByNight) {
    const glm::vec3 eye(0, 60, 0);
    // Looking along +x and somewhat up.
    const glm::mat4 view = glm::lookAt(eye, eye + glm::normalize(glm::vec3(1, 0.5f, 0)), glm::vec3(0, 1, 0));
    const glm::mat4 pv = frameProjection(16.0f / 9.0f) * view;

    // The same direction as the view, so it must land in the middle of the screen. Its y is about
    // 0.447.
    const glm::vec3 sun = glm::normalize(glm::vec3(1, 0.5f, 0));
    const ShaftSource day = lightShaftSource(sun, eye, pv);
    EXPECT_NEAR(day.screen.x, 0.5f, 1e-3f);  // straight ahead
    EXPECT_NEAR(day.screen.y, 0.5f, 1e-3f);
    EXPECT_NEAR(day.elevation, sun.y, 1e-6f);

    // A sun below the horizon is replaced by the opposite direction, with 0.3 of its elevation:
    // about 0.134 here.
    const ShaftSource night = lightShaftSource(-sun, eye, pv);  // the moon where the sun was
    EXPECT_NEAR(night.screen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(night.elevation, sun.y * 0.3f, 1e-6f);

    // Behind the camera the perspective divide would give a mirrored point, so the screen centre
    // is returned instead.
    const ShaftSource behind = lightShaftSource(glm::normalize(glm::vec3(-1, 0.2f, 0)), eye, pv);
    EXPECT_EQ(behind.screen, glm::vec2(0.5f, 0.5f));

    // Far off to the side the point stays within -0.5..1.5.
    const ShaftSource side = lightShaftSource(glm::normalize(glm::vec3(0.05f, 0.3f, 1)), eye, pv);
    // This direction is only just in front of the camera, where the divide throws points far off
    // the screen.
    EXPECT_GE(side.screen.x, -0.5f);
    EXPECT_LE(side.screen.x, 1.5f);
    EXPECT_LE(side.screen.y, 1.5f);
}
