/*
 * Fires a manned siege engine along a fixed view and checks the shot, the muzzle, the reload time
 * and what a press does while reloading. SetUp puts the engine's place in globals; a test then
 * sets type and view before it fires by right click or through fireSiege.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"

namespace {

constexpr int SIEGE_Y = InteractGame::FLOOR_Y;

struct Siege : CombatGame {
    void SetUp() override {
        CombatGame::SetUp();
        g_siegeManned = true;
        g_siegePos = glm::ivec3(4, SIEGE_Y + 1, 4);
    }
};

TEST_F(Siege, ACannonFiresAlongTheViewAndReloads) {
    g_siegeType = B_CANNON;
    camera.front = glm::vec3(0.0f, 0.0f, 1.0f);
    rightClick();
    ASSERT_EQ(g_projectiles.size(), 1u);
    const Projectile& p = g_projectiles[0];
    EXPECT_EQ(p.type, 8);
    EXPECT_FLOAT_EQ(p.damage, 80.0f);
    EXPECT_NEAR(glm::length(p.vel - glm::vec3(0.0f, 0.0f, 22.0f)), 0.0f, 1e-4f);
    // The engine's block starts at z 4, so its middle is 4.5, and 0.5 along the view gives 5.0.
    EXPECT_NEAR(glm::length(p.pos - glm::vec3(4.5f, SIEGE_Y + 2.5f, 5.0f)), 0.0f, 1e-4f) << "the muzzle, half a block on";
    EXPECT_FLOAT_EQ(g_siegeCooldown, 3.0f);
    EXPECT_EQ(firstNotice(), "BOOM! Cannonball fired!");
}

TEST_F(Siege, ACatapultThrowsUpwards) {
    g_siegeType = B_CATAPULT;
    camera.front = glm::vec3(1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(fireSiege());
    const glm::vec3 v = g_projectiles[0].vel;
    EXPECT_EQ(g_projectiles[0].type, 9);
    EXPECT_NEAR(glm::length(v), 14.0f, 1e-3f);
    // 16.7 degrees has the tangent 0.3, as if 0.3 were added to the height of a level view.
    // Looking straight down, that sum is -0.7, which still normalises to -1 and gives the -14
    // below.
    EXPECT_NEAR(std::atan2(v.y, v.x) * 57.29578f, 16.7f, 0.1f);
    EXPECT_FLOAT_EQ(g_siegeCooldown, 5.0f);

    g_siegeCooldown = 0.0f;
    g_projectiles.clear();
    camera.front = glm::vec3(0.0f, -1.0f, 0.0f);
    ASSERT_TRUE(fireSiege());
    EXPECT_NEAR(glm::length(g_projectiles[0].vel - glm::vec3(0.0f, -14.0f, 0.0f)), 0.0f, 1e-3f);
}

TEST_F(Siege, APressDuringTheReloadGoesOnToTheOtherRoads) {
    g_siegeType = B_CANNON;
    hold(B_PLANKS, 4);
    rightClick();
    ASSERT_EQ(g_projectiles.size(), 1u);
    // One sixtieth of a second leaves nearly all of the 3 s reload, so the next press cannot fire.
    updateParryAndCombatTimers(1.0f / 60.0f);
    rightClick();
    EXPECT_EQ(g_projectiles.size(), 1u);
    EXPECT_EQ(held().count, 3) << "the press placed the held block";
}

}  // namespace
