/*
 * Tests which ability the player's alignment axes select and what firing it does to health,
 * creatures, timers and the camera. The tests set the light or order axis, fire, and read the
 * results and the notice shown. All abilities share one cooldown, so a test that fires twice has
 * to let it run out or zero it.
 */
#include <gtest/gtest.h>

#include "ability_fixture.h"
#include "npc/combat/ability_timers.h"
#include "npc/combat/alignment_ability.h"

namespace {

constexpr int ALIGNMENT_ABILITY_Y = InteractGame::FLOOR_Y;

using Align = AbilityGame;

TEST_F(Align, HolySmiteWinsOverFortifyHealsAndStrikesHostilesWithinTwelve) {
    // Both axes are past 90, so Holy Smite and Fortify both qualify; the untouched Fortify timer
    // shows that only the smite fired.
    player.lightAxis = 95.0f;
    player.orderAxis = 95.0f;
    player.maxHp = 100.0f;
    player.hp = 50.0f;
    // The eye is at y = 61 + 1.6; these stand level with it.
    const NpcId near = add(MobKind::Goblin, glm::vec3(0.5f, ALIGNMENT_ABILITY_Y + 2.6f, 12.5f), 100.0f).id;
    // With the eye at z = 0.5 the first goblin is exactly 12.0 away and is struck, while this one
    // at 12.1 is not.
    const NpcId far = add(MobKind::Goblin, glm::vec3(0.5f, ALIGNMENT_ABILITY_Y + 2.6f, 12.6f), 100.0f).id;
    const NpcId sheep = add(MobKind::Sheep, glm::vec3(0.5f, ALIGNMENT_ABILITY_Y + 2.6f, 2.5f), 100.0f).id;
    fireAlignmentAbility();
    EXPECT_FLOAT_EQ(player.hp, 72.5f);
    EXPECT_FLOAT_EQ(byId(near).hp, 73.5f);
    EXPECT_FLOAT_EQ(byId(far).hp, 100.0f);
    EXPECT_FLOAT_EQ(byId(sheep).hp, 100.0f);
    EXPECT_FLOAT_EQ(g_fortifyTimer, 0.0f);
    EXPECT_FLOAT_EQ(g_alignAbilityCooldown, 30.0f);
    // The heal is 22.5, from 50 to 72.5, and the notice drops the fraction.
    EXPECT_EQ(firstNotice(), "HOLY SMITE! +22 HP healed, 1 enemies struck!");

    fireAlignmentAbility();
    EXPECT_EQ(firstNotice(), "Ability on cooldown: 30s remaining");
    EXPECT_FLOAT_EQ(byId(near).hp, 73.5f);
}

TEST_F(Align, ShadowStrikeWithoutATargetRetriesAfterThreeSeconds) {
    player.lightAxis = -100.0f;
    fireAlignmentAbility();
    EXPECT_EQ(firstNotice(), "Shadow Strike: no target in range (20 blocks).");
    EXPECT_FLOAT_EQ(g_alignAbilityCooldown, 3.0f);

    const NpcId id = add(MobKind::Goblin, glm::vec3(0.5f, ALIGNMENT_ABILITY_Y + 1.0f, 10.5f), 100.0f).id;
    // 31 steps of 0.1 s make 3.1 s, just past the short cooldown of a failed strike.
    for (int i = 0; i < 31; ++i) stepAbilityClocks(0.1f);
    fireAlignmentAbility();
    EXPECT_FLOAT_EQ(byId(id).hp, 20.0f);
    EXPECT_EQ(firstNotice(), "SHADOW STRIKE! 80 shadow damage from behind!");
    // The strike moves the player to 1.2 blocks from the target, measured on the ground plane.
    EXPECT_NEAR(glm::length(glm::vec2(camera.position.x, camera.position.z) - glm::vec2(0.5f, 10.5f)), 1.2f, 1e-4f);
}

TEST_F(Align, OrderArmsFortifyChaosArmsTheSurgeAndMiddlingAlignmentNothing) {
    player.orderAxis = 89.0f;
    fireAlignmentAbility();
    EXPECT_EQ(firstNotice(), "No alignment ability unlocked. Reach +/-90 on an alignment axis.");
    EXPECT_FLOAT_EQ(g_alignAbilityCooldown, 0.0f);
    player.orderAxis = 90.0f;
    fireAlignmentAbility();
    EXPECT_FLOAT_EQ(g_fortifyTimer, 8.0f);
    // Without this the next press would only report the cooldown Fortify has started.
    g_alignAbilityCooldown = 0.0f;
    player.orderAxis = -90.0f;
    // A remainder from an earlier surge must not bring the new one's first strike forward.
    g_chaosSurgeTickAccum = 0.3f;
    fireAlignmentAbility();
    EXPECT_FLOAT_EQ(g_chaosSurgeTimer, 5.0f);
    EXPECT_FLOAT_EQ(g_chaosSurgeTickAccum, 0.0f);
    EXPECT_EQ(firstNotice(), "CHAOS SURGE! Wild energy erupts across the battlefield!");
}

}  // namespace
