/*
 * Runs the frame's state steps on a world without threads and checks what they do to the game's
 * global state. The fixture points the globals at its own objects, poses as a hosting game and
 * records the achievement unlocks sent, in order. A test sets up state, runs frames of 0.05 s or
 * calls cooldownsStep directly, and then reads the globals. Achievements, hit flashes, remote
 * players and cooldowns outlive a test, so TearDown has to reset them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/state_steps/state_steps.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/combat/ability_timers.h"
#include "npc/combat/bow_parry.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/pickpocket.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "support/world_fixture.h"

namespace {

struct StateSteps : ::testing::Test {
    World w{WorldThreads::None};
    Camera cam;
    Player player;
    PlayerInventory inv;
    std::vector<int> sent;
    // Only its address is used, as a host pointer that is not null. It is no real ENetHost and
    // must never be read as one.
    int fakeHost = 0;

    void SetUp() override {
        for (Achievement& a : g_achievements) a.unlocked = false;
        // Five above the water is clear of both the depth and the height limit, so neither
        // achievement fires by accident.
        cam.position = {0.0f, static_cast<float>(w.config.waterLevel) + 5.0f, 0.0f};
        g_camera = &cam;
        g_player = &player;
        g_playerInv = &inv;
        g_world = &w;
        // Holds a pointer to the fixture, so TearDown must clear it before the fixture goes.
        g_sendAchievementUnlock = [this](int i) { sent.push_back(i); };
        // A hosting game: unlocks go out.
        Network::get().serverHost = reinterpret_cast<ENetHost*>(&fakeHost);
    }
    void TearDown() override {
        Network::get().serverHost = nullptr;
        g_sendAchievementUnlock = nullptr;
        g_camera = nullptr;
        g_player = nullptr;
        g_playerInv = nullptr;
        g_world = nullptr;
        for (Achievement& a : g_achievements) a.unlocked = false;
        g_pvpHitFlash.clear();
        Network::get().remotePlayers.clear();
        g_pickpocketCooldown = g_pvpAttackCooldown = 0.0f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) achievementsAndFlashesStep(0.05f);
    }
};

TEST_F(StateSteps, AFullBagUnlocksHoarderOnceNotEveryFrame) {
    for (int i = 0; i < PlayerInventory::BAG_SLOTS - 1; ++i) inv.bag[i] = BagSlot{B_STONE, 1};
    frames(3);
    EXPECT_FALSE(g_achievements[18].unlocked) << "one slot still empty";
    inv.bag[PlayerInventory::BAG_SLOTS - 1].item = IT_COIN;
    inv.bag[PlayerInventory::BAG_SLOTS - 1].count = 5;
    // The bag stays full for all 20 frames, yet one unlock may be sent.
    frames(20);
    EXPECT_TRUE(g_achievements[18].unlocked);
    EXPECT_EQ(sent, std::vector<int>{18});
}

TEST_F(StateSteps, DepthHeightAndSkillAchievements) {
    const float water = static_cast<float>(w.config.waterLevel);
    // Exactly 50 below the water is not enough; 51 is.
    cam.position.y = water - 50.0f;  // not below yet
    frames(1);
    EXPECT_FALSE(g_achievements[16].unlocked);
    cam.position.y = water - 51.0f;
    frames(1);
    EXPECT_TRUE(g_achievements[16].unlocked);
    cam.position.y = water + 201.0f;
    frames(1);
    EXPECT_TRUE(g_achievements[17].unlocked);
    for (int& l : player.level) l = 100;
    frames(1);
    EXPECT_TRUE(g_achievements[10].unlocked);
    EXPECT_FALSE(g_achievements[9].unlocked);
    player.level[4] = 10000;
    frames(2);
    EXPECT_TRUE(g_achievements[9].unlocked);
    // Conditions that go on holding in later frames add no second entry.
    EXPECT_EQ(sent, (std::vector<int>{16, 17, 10, 9}));
}

TEST_F(StateSteps, HitFlashesRunDownToZero) {
    g_pvpHitFlash[7] = 0.2f;
    frames(2);
    EXPECT_NEAR(g_pvpHitFlash[7], 0.1f, 1e-5f);
    // Five frames would take 0.25 off the 0.1 that is left, so the value has to stop at exactly 0.
    frames(5);
    EXPECT_EQ(g_pvpHitFlash[7], 0.0f);
}

TEST_F(StateSteps, APickpocketMarkClearsWhenItsTimerRunsOut) {
    auto& others = Network::get().remotePlayers;
    auto marked = [](uint32_t id, float timer) {
        RemotePlayer r;
        r.id = id;
        r.caughtMark = true;
        r.caughtMarkTimer = timer;
        return r;
    };
    // 0.08 s outlasts the first frame with 0.03 s left and runs out in the second.
    others[3] = marked(3, 0.08f);
    others[4] = marked(4, 0.0f);  // no timer: left alone
    frames(1);
    EXPECT_TRUE(others[3].caughtMark);
    frames(1);
    EXPECT_FALSE(others[3].caughtMark);
    EXPECT_TRUE(others[4].caughtMark);
}

TEST_F(StateSteps, CooldownsRunDownOnceAFrame) {
    g_pickpocketCooldown = 8.0f;
    g_pvpAttackCooldown = 0.6f;
    // The earlier timer steps of the frame leave both alone.
    stepAbilityClocks(0.5f);
    updateParryAndCombatTimers(0.5f);
    // Exact equality, since the value must not have been touched; a second step counting it down
    // would halve the wait.
    EXPECT_EQ(g_pickpocketCooldown, 8.0f);
    EXPECT_EQ(g_pvpAttackCooldown, 0.6f);
    cooldownsStep(0.5f);
    EXPECT_FLOAT_EQ(g_pickpocketCooldown, 7.5f);
    EXPECT_FLOAT_EQ(g_pvpAttackCooldown, 0.1f);
    cooldownsStep(0.5f);
    cooldownsStep(0.5f);
    // 0.1 - 0.5 leaves -0.4, and the further call changes nothing. Unlike the flashes it is not
    // brought back to 0, so readiness has to be tested as "at or below 0".
    EXPECT_FLOAT_EQ(g_pvpAttackCooldown, -0.4f) << "stops once at or below 0";
}

}  // namespace
