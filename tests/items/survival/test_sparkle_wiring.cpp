// Radiant gear sparkles in the running game: the frame's condition step that
// start-up installs puts golden sparkles into the confetti the frame draws.
#include <cmath>

#include "app/survival_wiring.h"
#include "items/upkeep/conditions.h"
#include "input/interact/interact_fixture.h"
#include "npc/projectiles/projectile.h"

namespace {

struct RadiantSparkles : InteractGame {
    void SetUp() override {
        InteractGame::SetUp();
        g_conditionHooks = ConditionHooks{};
        resetConditions();
        g_confetti.clear();
        installSurvivalRules();
        player.hp = player.maxHp;
    }
    void TearDown() override {
        g_conditionHooks = ConditionHooks{};
        g_confetti.clear();
        InteractGame::TearDown();
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) playerConditionsStep(dt);
    }
};

TEST_F(RadiantSparkles, LevelTwoGearSparklesGoldAroundTheFeetAndPlainGearNot) {
    frames(5, 0.05f);
    EXPECT_TRUE(g_confetti.empty()) << "no Radiant gear, no sparkles";

    equipment.slots[SLOT_FEET].item = IT_IRON_BOOTS;
    equipment.slots[SLOT_FEET].count = 1;
    equipment.slots[SLOT_FEET].enchants[0] = {ENCHANT_RADIANT, 2};
    // Level 2: four sparkles every 0.2 s; at 0.06 s a frame, bursts on frames 1 and 5.
    frames(5, 0.06f);
    ASSERT_EQ(g_confetti.size(), 8u);
    const glm::vec3 feet = camera.feet();
    for (const ConfettiParticle& c : g_confetti) {
        const float r = std::hypot(c.pos.x - feet.x, c.pos.z - feet.z);
        EXPECT_GE(r, 0.5f - 1e-4f);
        EXPECT_LE(r, 0.95f + 1e-4f);
        EXPECT_GE(c.pos.y, feet.y);
        EXPECT_LE(c.pos.y, feet.y + 1.98f + 1e-4f);
        EXPECT_GE(c.vel.y, 0.8f - 1e-6f);
        EXPECT_NEAR(std::hypot(c.vel.x, c.vel.z), 0.3f, 1e-4f);
        EXPECT_EQ(c.life, c.maxLife);
        EXPECT_GE(c.life, 0.6f - 1e-6f);
        EXPECT_LE(c.life, 1.0f + 1e-6f);
        EXPECT_EQ(glm::vec3(c.r, c.g, c.b), glm::vec3(1.0f, 0.95f, 0.4f));
        EXPECT_FLOAT_EQ(c.size, 0.04f);
    }
    // They fly and fade with the rest of the confetti.
    stepConfetti(g_confetti, 1.1f);
    EXPECT_TRUE(g_confetti.empty());
}

TEST_F(RadiantSparkles, SparklesMakeRoomAtTheCapLikeAnyConfetti) {
    g_confetti.assign(MAX_CONFETTI, ConfettiParticle{});
    equipment.slots[SLOT_HEAD].item = IT_IRON_HELMET;
    equipment.slots[SLOT_HEAD].count = 1;
    equipment.slots[SLOT_HEAD].enchants[0] = {ENCHANT_RADIANT, 1};
    frames(1, 0.05f);
    ASSERT_EQ(g_confetti.size(), MAX_CONFETTI);
    EXPECT_FLOAT_EQ(g_confetti.back().g, 0.95f);
    EXPECT_FLOAT_EQ(g_confetti[MAX_CONFETTI - 3].g, 1.0f);  // the oldest two went
}

}  // namespace
