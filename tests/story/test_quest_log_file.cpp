/*
 * Sends the quest log and the turn-in counters through the text of the player file and back. A
 * test fills the globals, formats them into a string, empties or spoils the globals, parses the
 * string and compares. The quest sections are written and read through callbacks that
 * installQuests puts into the player file's hooks, so the wiring has to run before targets()
 * copies them. A section that is absent or damaged has to leave its globals empty, not holding
 * what was there before.
 */
#include <gtest/gtest.h>

#include "app/quest_wiring.h"
#include "npc/combat/combat_state.h"
#include "items/player.h"
#include "items/player_file.h"
#include "story/quest_log.h"
#include "story/quest_log_file.h"
#include "items/achievements.h"
#include "items/player_counters.h"
#include "story/quest_counts_file.h"
#include "story/quest_turn_in.h"

namespace {

struct QuestLogFile : ::testing::Test {
    Player player;
    void SetUp() override {
        g_playerQuestLog.clear();
        installQuests();  // the game's wiring fills the player file's quest slots
    }
    void TearDown() override {
        g_playerQuestLog.clear();
        // Both hook sets go back to their defaults, so the quest wiring does not carry over into
        // later tests.
        g_playerFileHooks = PlayerFileHooks{};
        g_combatHooks = CombatHooks{};
    }
    // Only the log's two callbacks are set here. The counter test adds its own pair, and tests
    // that must tell read values from old ones point player at a second Player.
    PlayerFileTargets targets() {
        PlayerFileTargets t;
        t.player = &player;
        t.writeQuests = g_playerFileHooks.writeQuests;
        t.readQuests = g_playerFileHooks.readQuests;
        return t;
    }
    // Builds a quest whose fields hold recognisable values, so that a lost or swapped one shows.
    // current is the index of the step in progress and may equal steps when the quest is finished.
    static QuestDef quest(const char* title, QuestStatus status, int current, int steps) {
        QuestDef q;
        q.title = title;
        q.status = static_cast<uint8_t>(status);
        q.currentStep = current;
        q.rewardItem = 7, q.rewardCoins = 321;
        for (int i = 0; i < steps; ++i) {
            QuestStep s;
            // The quotes inside the text have to be escaped on writing and restored on reading.
            s.description = "step \"" + std::to_string(i) + "\"";
            // Kinds run through 0 to 6, so a quest of up to seven steps has a different one in
            // each.
            s.kind = static_cast<uint8_t>(i % 7);
            s.item = 26, s.block = 33, s.requiredCount = 4, s.countDone = 3;
            // A third of a million has no exact float, so z comes back equal only if the text
            // carries enough digits.
            s.target = glm::vec3(-12.25f, 64.0f, 1e6f / 3.0f);
            s.targetName = "the well", s.markerPlaced = 1, s.markerColor = glm::vec3(1.0f, 0.7f, 0.1f);
            s.mob = 2, s.killCount = 5, s.killsDone = i, s.skill = 3, s.targetLevel = 9;
            s.timeLimit = 45.5f, s.timeUsed = 12.25f, s.timerRunning = 1, s.findName = "Old Brannoc";
            q.steps.push_back(s);
        }
        return q;
    }
    // Floats are compared exactly, not within a tolerance.
    static void expectSame(const QuestDef& a, const QuestDef& b) {
        EXPECT_EQ(a.title, b.title);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.currentStep, b.currentStep);
        EXPECT_EQ(a.rewardCoins, b.rewardCoins);
        EXPECT_EQ(a.rewardItem, b.rewardItem);
        // Guards the indexing below: on a mismatch it leaves this helper, though the calling test
        // carries on.
        ASSERT_EQ(a.steps.size(), b.steps.size());
        for (size_t i = 0; i < a.steps.size(); ++i) {
            const QuestStep &s = a.steps[i], &t = b.steps[i];
            EXPECT_EQ(s.description, t.description);
            EXPECT_EQ(s.kind, t.kind);
            EXPECT_EQ(s.countDone, t.countDone);
            EXPECT_EQ(s.target, t.target);
            EXPECT_EQ(s.markerPlaced, t.markerPlaced);
            EXPECT_EQ(s.markerColor, t.markerColor);
            EXPECT_EQ(s.killsDone, t.killsDone);
            EXPECT_EQ(s.timeUsed, t.timeUsed);
            EXPECT_EQ(s.timerRunning, t.timerRunning);
            EXPECT_EQ(s.findName, t.findName);
        }
    }
};

TEST_F(QuestLogFile, AcceptedMidwayAndCompletedQuestsComeBack) {
    const QuestDef accepted = quest("Wolves", QuestStatus::Active, 0, 2);
    const QuestDef midway = quest("Lost Sheep", QuestStatus::Active, 2, 4);
    const QuestDef done = quest("The Sky Citadel", QuestStatus::Complete, 3, 3);
    // The second key holds a line break and quotes, which must not split the section's line in the
    // file. The finished quest stands at step 3 of 3, one past its last index, and has to be
    // accepted on reading.
    g_playerQuestLog = {{"Tamsin", accepted}, {"Gone Giver\n\"x\"", midway}, {"The High Sage", done}};
    player.strength = 11;
    const std::string text = formatPlayerFile(targets());
    g_playerQuestLog.clear();
    // Reading must replace the log, not add to it: with this entry kept, the size would be 4 and
    // not 3.
    g_playerQuestLog["stale"] = QuestDef{};
    // A fresh Player, so the strength of 11 can only have come from the text.
    Player back;
    PlayerFileTargets t = targets();
    t.player = &back;
    parsePlayerFile(text, t);
    EXPECT_EQ(back.strength, 11);
    ASSERT_EQ(g_playerQuestLog.size(), 3u);
    expectSame(g_playerQuestLog.at("Tamsin"), accepted);
    expectSame(g_playerQuestLog.at("Gone Giver\n\"x\""), midway);
    expectSame(g_playerQuestLog.at("The High Sage"), done);
}

TEST_F(QuestLogFile, NoSectionOrADamagedOneLeavesTheLogEmpty) {
    g_playerQuestLog = {{"Tamsin", quest("Wolves", QuestStatus::Active, 1, 2)}};
    PlayerFileTargets old = targets();
    // With no writer the section is left out of the text, while the reader stays set for the parse
    // below.
    old.writeQuests = nullptr;  // a file of an earlier build
    const std::string withoutSection = formatPlayerFile(old);
    const std::string good = formatPlayerFile(targets());
    ASSERT_NE(good.find("QUESTS 1\n"), std::string::npos);
    // Tamsin's quest is still in the log at this point, so the empty log afterwards is the work of
    // the read.
    parsePlayerFile(withoutSection, targets());
    EXPECT_TRUE(g_playerQuestLog.empty());

    // 9 is the length of the section's header with its line break, so at is where the JSON begins.
    const size_t at = good.find("QUESTS 1\n") + 9;
    // Each text carries one fault. Beside the cut and the wrong shape there is a status of 9, a
    // current step of 3 in a quest of two steps, and a kind given as a string. The lambdas change
    // copies, and replace throws if the searched text is not found, so a changed format cannot
    // pass unnoticed.
    const std::string damaged[] = {
        good.substr(0, good.size() - 10) + "\n",                                     // cut short
        good.substr(0, at) + "{\"not\":\"a list\"}\n",                               // wrong shape
        [&] { std::string s = good; s.replace(s.find("\"status\":2"), 10, "\"status\":9"); return s; }(),
        [&] { std::string s = good; s.replace(s.find("\"currentStep\":1"), 15, "\"currentStep\":3"); return s; }(),
        [&] { std::string s = good; s.replace(s.find("\"kind\":0"), 8, "\"kind\":\"0\""); return s; }(),
    };
    for (const std::string& text : damaged) {
        g_playerQuestLog = {{"stale", QuestDef{}}};
        player.strength = 0;
        Player back;
        PlayerFileTargets t = targets();
        t.player = &back;
        parsePlayerFile(text, t);
        EXPECT_TRUE(g_playerQuestLog.empty()) << text.substr(at);
    }
    // The undamaged text still reads, which ties the refusals above to the damage.
    parsePlayerFile(good, targets());
    EXPECT_EQ(g_playerQuestLog.size(), 1u);
}

// The turn-in counters travel in the player file beside the log, so the
// quest-count achievements count across runs: four quests turned in before a
// reload and the fifth after it make "Quest Veteran".
TEST_F(QuestLogFile, TurnInCountersComeBackAndKeepCounting) {
    // The counters are globals that SetUp does not touch, so they are cleared here for the exact
    // totals below.
    resetRunningGameCounters();
    clearQuestCounts();
    PlayerFileTargets t = targets();
    t.writeQuestCounts = g_playerFileHooks.writeQuestCounts;
    t.readQuestCounts = g_playerFileHooks.readQuestCounts;
    ASSERT_TRUE(t.writeQuestCounts && t.readQuestCounts) << "the game's wiring fills the slots";
    g_playerQuestLog = {{"Tamsin", quest("Wolves", QuestStatus::Active, 1, 2)}};
    // A new quest on each pass, because turnInQuest takes it by reference and needs one that is
    // ready to turn in.
    for (int i = 0; i < 4; ++i) {
        QuestDef q = quest("Errand", QuestStatus::ReadyToTurn, 1, 1);
        ASSERT_TRUE(turnInQuest(nullptr, q));
    }
    // Set after the loop, so these tallies are what gets written whatever the turn-ins recorded.
    // The quoted name checks escaping in the keys.
    g_questNPCSet = {{"Tamsin", 3}, {"Old \"Brannoc\"", 1}};
    g_uniqueQuestNPCs = 2;
    const std::string text = formatPlayerFile(t);

    // Another run: nothing counted until the file is read.
    clearQuestCounts();
    g_playerQuestLog.clear();
    parsePlayerFile(text, t);
    EXPECT_EQ(g_sideQuestsCompleted, 4);
    EXPECT_EQ(g_questNPCSet, (std::map<std::string, int>{{"Tamsin", 3}, {"Old \"Brannoc\"", 1}}));
    EXPECT_EQ(g_uniqueQuestNPCs, 2);
    EXPECT_EQ(g_playerQuestLog.size(), 1u) << "the log still comes back beside them";
    // Loading a total of four unlocks nothing; the fifth turn-in, counted on top of the loaded
    // four, does.
    EXPECT_FALSE(g_achievements[35].unlocked);
    QuestDef fifth = quest("Errand", QuestStatus::ReadyToTurn, 1, 1);
    ASSERT_TRUE(turnInQuest(nullptr, fifth));
    EXPECT_EQ(g_sideQuestsCompleted, 5);
    EXPECT_TRUE(g_achievements[35].unlocked);

    // A file of an earlier build, or a damaged line: nothing counted.
    PlayerFileTargets old = t;
    old.writeQuestCounts = nullptr;
    const std::string at = "QUEST-COUNTS 1\n";
    const size_t from = text.find(at);
    ASSERT_NE(from, std::string::npos);
    // Each text keeps everything up to the counters' header and swaps what follows. The last line
    // has a usable total of 2 beside a bad giver tally, and the total must still read 0: one bad
    // value rejects the whole section.
    const std::string lines[] = {
        formatPlayerFile(old),
        text.substr(0, from + at.size()) + "[1,2]\n",
        text.substr(0, from + at.size()) + "{\"sideQuestsCompleted\":-3}\n",
        text.substr(0, from + at.size()) + "{\"sideQuestsCompleted\":2,\"givers\":{\"Ann\":\"x\"}}\n",
    };
    for (const std::string& line : lines) {
        // Values other than empty, so the zero and the empty map below have to come from the
        // parse.
        g_sideQuestsCompleted = 9;
        g_questNPCSet = {{"stale", 1}};
        parsePlayerFile(line, t);
        EXPECT_EQ(g_sideQuestsCompleted, 0) << line.substr(from);
        EXPECT_TRUE(g_questNPCSet.empty());
        // The quest log has its own section ahead of the counters, so damage to them does not cost
        // the player the log.
        EXPECT_EQ(g_playerQuestLog.size(), 1u);
    }
    // TearDown does not reset the counters, so the test does it for those that follow.
    clearQuestCounts();
    resetRunningGameCounters();
}

}  // namespace
