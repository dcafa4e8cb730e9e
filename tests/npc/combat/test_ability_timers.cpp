/*
 * Tests the step that runs down the Fortify and Chaos Surge timers, the ability cooldown and the
 * life of chat lines. The tests set the global timers by hand, advance them by chosen times and
 * read back player, creatures and notices. Scripted rolls fix which creature a surge strike picks
 * and how hard it hits.
 */
#include <gtest/gtest.h>

#include "ability_fixture.h"
#include "core/chat_log.h"
#include "npc/combat/ability_timers.h"

namespace {

constexpr int ABILITY_TIMERS_Y = InteractGame::FLOOR_Y;

using Abilities = AbilityGame;

TEST_F(Abilities, FortifyFeedsTheDamageReductionAndFades) {
    g_fortifyTimer = 0.25f;
    g_alignAbilityCooldown = 0.05f;
    // The player's timer takes the value left after the step, 0.25 - 0.1 = 0.15.
    stepAbilityClocks(0.1f);
    EXPECT_FLOAT_EQ(player.damageReductionTimer, 0.15f);
    EXPECT_LT(g_alignAbilityCooldown, 0.0f);  // not clamped
    stepAbilityClocks(0.1f);
    EXPECT_TRUE(g_questNotifs.empty());
    stepAbilityClocks(0.1f);
    EXPECT_FLOAT_EQ(g_fortifyTimer, 0.0f);
    EXPECT_FLOAT_EQ(player.damageReductionTimer, 0.0f);
    EXPECT_EQ(firstNotice(), "Fortify Aura fades.");
}

TEST_F(Abilities, ASurgeEndingOnAStrikeStrikesFirstThenSubsides) {
    const NpcId goblin = add(MobKind::Goblin, glm::vec3(0.5f, ABILITY_TIMERS_Y + 1.0f, 5.0f), 100.0f).id;
    const NpcId sheep = add(MobKind::Sheep, glm::vec3(0.5f, ABILITY_TIMERS_Y + 1.0f, 4.0f), 100.0f).id;
    // Two steps of 0.2 s use up the surge and reach the 0.4 s strike interval together, so the
    // strike must come before the ending clears the accumulator. The sheep stands nearer but is no
    // candidate.
    g_chaosSurgeTimer = 0.4f;
    rolls = {0, 5};  // the only candidate; 8 + 5 damage
    stepAbilityClocks(0.2f);
    EXPECT_FLOAT_EQ(byId(goblin).hp, 100.0f);
    stepAbilityClocks(0.2f);
    EXPECT_FLOAT_EQ(byId(goblin).hp, 87.0f);
    EXPECT_FLOAT_EQ(byId(sheep).hp, 100.0f);
    EXPECT_FLOAT_EQ(g_chaosSurgeTimer, 0.0f);
    EXPECT_FLOAT_EQ(g_chaosSurgeTickAccum, 0.0f);
    EXPECT_EQ(firstNotice(), "Chaos Surge subsides.");
}

TEST_F(Abilities, AStrikeWithNobodyInReachSpendsTheTickAndAKillIsCredited) {
    const NpcId far = add(MobKind::Goblin, glm::vec3(0.5f, ABILITY_TIMERS_Y + 1.0f, 30.0f), 100.0f).id;
    g_chaosSurgeTimer = 5.0f;
    // 0.39 + 0.02 passes 0.4, and the accumulator drops to 0 instead of keeping the 0.01 left
    // over.
    g_chaosSurgeTickAccum = 0.39f;
    stepAbilityClocks(0.02f);
    EXPECT_FLOAT_EQ(g_chaosSurgeTickAccum, 0.0f);
    EXPECT_FLOAT_EQ(byId(far).hp, 100.0f);

    // A creature already at 0 health but not yet marked dead is finished off.
    const NpcId weak = add(MobKind::Goblin, glm::vec3(0.5f, ABILITY_TIMERS_Y + 1.0f, 3.0f), 100.0f).id;
    byId(weak).hp = 0.0f;
    rolls = {0, 0};
    chaosSurgeStrike();
    EXPECT_FLOAT_EQ(byId(weak).hp, 0.0f);
    EXPECT_TRUE(byId(weak).dead);
    EXPECT_EQ(questKills, std::vector<MobKind>{MobKind::Goblin});
}

TEST_F(Abilities, ChatLinesLiveEightSeconds) {
    chatLog("first", 1.0f, 1.0f, 1.0f);
    stepAbilityClocks(4.0f);
    chatLog("second", 1.0f, 1.0f, 1.0f);
    // The first line has now used up 4 + 4 s and is gone; the second has spent 4 of its 8.
    stepAbilityClocks(4.0f);
    ASSERT_EQ(g_chatLog.size(), 1u);
    EXPECT_EQ(g_chatLog[0].text, "second");
    EXPECT_FLOAT_EQ(g_chatLog[0].secondsLeft, 4.0f);
}

}  // namespace
