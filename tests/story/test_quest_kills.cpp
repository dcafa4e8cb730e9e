/*
 * Checks how kills move a quest's kill step, from the blow that lands to the counter, the
 * on-screen notices, the states sent to other players and the narrator's timeline. The fixture
 * sets up the game, lets the game's own wiring fill the combat slots, and puts quests straight
 * into the log. Kills then come from a click, a projectile or a direct call to countQuestKill. All
 * of this runs on global state, so the base fixture's SetUp comes before the wiring.
 */
#include <gtest/gtest.h>

#include "app/quest_wiring.h"
#include "quest_fixture.h"
#include "story/quest_progress.h"

namespace {

struct QuestKills : QuestGame {
    void SetUp() override {
        QuestGame::SetUp();
        installQuests();  // the game's own wiring of the slots
    }
    void TearDown() override {
        QuestGame::TearDown();
    }
    // An active quest whose current step asks for `count` kills of `kind`.
    QuestStep& killStep(const char* giverName, MobKind kind, int count) {
        QuestStep s = stepOf(QuestStepKind::Kill);
        s.mob = static_cast<uint8_t>(kind);
        s.killCount = count;
        giver(giverName, glm::vec3(-10.5f, Y, -10.5f), {s});
        // A reference into the log itself, so a test can watch killsDone change. It holds only
        // while that entry's steps are not replaced.
        return logOf(giverName).steps[0];
    }
    // The shot starts 2.5 short of the spot in z and flies along +z. At most 30 steps of 0.02, or
    // 0.6 in all, are run, so a projectile that never ends cannot hang the test.
    void shootAt(glm::vec3 at) {
        ASSERT_TRUE(spawnProjectile(at + glm::vec3(0.0f, 1.0f, -2.5f), glm::vec3(0.0f, 0.0f, 1.0f), 0, 20.0f, 50.0f,
                                    1.0f));
        for (int i = 0; i < 30 && !g_projectiles.empty(); ++i) stepProjectiles(g_projectiles, 0.02f, &world, &npcs);
    }
    // Each matching event adds the true of the comparison as 1.
    int progressEvents() const {
        int n = 0;
        for (const NarratorEvent& e : NarratorAI::get().timeline)
            n += e.type == static_cast<int32_t>(NarratorEventType::QuestProgress);
        return n;
    }
};

TEST_F(QuestKills, TheGameWiresTheQuestStepsIntoItsSlots) {
    EXPECT_TRUE(g_combatHooks.questKill && g_combatHooks.narratorAchievement);
    giver("Tamsin", glm::vec3(6.5f, Y, 6.5f), {stepOf(QuestStepKind::GoTo, glm::vec3(1.5f, Y, 1.5f))});
    advancePlayerQuests(0.1f);  // the frame's quest step
    EXPECT_EQ(logOf("Tamsin").status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));
    g_combatHooks.narratorAchievement("First Blood", "Kill your first creature");
    ASSERT_FALSE(NarratorAI::get().timeline.empty());
    // The three escaped bytes are the UTF-8 em dash that joins the title to its text.
    EXPECT_EQ(NarratorAI::get().timeline.back().detail, "First Blood \xE2\x80\x94 Kill your first creature");
}

TEST_F(QuestKills, MeleeAndArrowKillsBothCountAndStopAtTheKillCount) {
    hosting();
    QuestStep& s = killStep("Tamsin", MobKind::Goblin, 2);
    QuestStep& other = killStep("Brannoc", MobKind::Wolf, 2);
    ahead(MobKind::Goblin, 1.0f);
    leftClick();
    EXPECT_EQ(s.killsDone, 1);
    EXPECT_EQ(g_questNotifs.at(0).text, "[Quest] Goblin killed: 1/2");
    shootAt(glm::vec3(0.5f, FLOOR_Y + 1.0f, 6.5f));  // nothing there: a miss counts nothing
    // Same spot and same shot as the miss before, now with a goblin standing there, so the hit
    // alone makes the difference.
    add(MobKind::Goblin, glm::vec3(0.5f, FLOOR_Y + 1.0f, 6.5f), 3.0f);
    shootAt(glm::vec3(0.5f, FLOOR_Y + 1.0f, 6.5f));
    EXPECT_EQ(s.killsDone, 2);
    ahead(MobKind::Goblin, 1.0f);
    leftClick();
    EXPECT_EQ(s.killsDone, 2) << "never past the kill count";
    EXPECT_EQ(other.killsDone, 0);
    const auto syncs = questSyncs();
    ASSERT_EQ(syncs.size(), 3u) << "one state per counted kill";
    EXPECT_EQ(syncs.back().giver, "Tamsin");
    // One number per step, and this quest has one step. The braces make a list holding the value
    // 2, not two zeros.
    EXPECT_EQ(syncs.back().progress, std::vector<uint16_t>{2});
    EXPECT_EQ(progressEvents(), 3);
    const NarratorEvent& e = NarratorAI::get().timeline.back();
    EXPECT_EQ(e.title, "Tamsin's errand");
    EXPECT_EQ(e.detail, "[Quest] Goblin killed: 2/2");
    EXPECT_EQ(e.npcNames, "Tamsin");
}

// Three calls differ in one condition each: the right kind on a quest only offered, the wrong kind
// on an active one, then both right. Only the last one counts.
TEST_F(QuestKills, OnlyAnActiveCurrentKillStepCounts) {
    QuestStep& s = killStep("Tamsin", MobKind::Wolf, 5);
    logOf("Tamsin").status = static_cast<uint8_t>(QuestStatus::Offered);
    countQuestKill(MobKind::Wolf);
    EXPECT_EQ(s.killsDone, 0);
    logOf("Tamsin").status = static_cast<uint8_t>(QuestStatus::Active);
    countQuestKill(MobKind::Sheep);
    EXPECT_EQ(s.killsDone, 0);
    countQuestKill(MobKind::Wolf);
    EXPECT_EQ(s.killsDone, 1);
    EXPECT_TRUE(questSyncs().empty()) << "offline nothing is sent";
}

TEST_F(QuestKills, ThePartyHearsOnlyWhenThereIsAParty) {
    killStep("Tamsin", MobKind::Wolf, 5);
    g_localUsername = "Ayla";
    countQuestKill(MobKind::Wolf);
    EXPECT_FALSE(noticeShown("[Party Quest] Ayla: Wolf 1/5")) << "a party of one";
    g_partyPeerIDs.insert(7);
    countQuestKill(MobKind::Wolf);
    // The first kill counted without a party line, so this one already reads 2/5. The party's line
    // comes ahead of the player's own.
    EXPECT_EQ(g_questNotifs.at(0).text, "[Party Quest] Ayla: Wolf 2/5");
    EXPECT_EQ(g_questNotifs.at(1).text, "[Quest] Wolf killed: 2/5");
}

}  // namespace
