// Skills: the experience table and what a level change does.
#include <gtest/gtest.h>

#include "items/player.h"

namespace {
// Collects what the level-up hooks are given, so a test can count the calls and read their
// arguments.
struct HookLog {
    std::vector<std::string> sent;
    std::vector<std::pair<int, int>> mods, scripts;
};

// The log is a function static, so the hooks can write to it without capturing it and the returned
// pointer stays valid. Each call empties that same log, which also wipes what an earlier pointer
// showed.
HookLog* installHooks(bool multiplayer) {
    static HookLog log;
    log = HookLog{};
    g_levelUpHooks.inMultiplayer = [multiplayer] { return multiplayer; };
    g_levelUpHooks.localName = [] { return std::string(); };
    g_levelUpHooks.broadcastGameEvent = [](const std::string& t) { log.sent.push_back(t); };
    g_levelUpHooks.modLevelHook = [](int s, int l) { log.mods.push_back({s, l}); };
    g_levelUpHooks.scriptLevelUp = [](int s, int l) { log.scripts.push_back({s, l}); };
    return &log;
}
}  // namespace

TEST(Skills, ExperienceTable) {
    buildXPTable();
    // The step from 99 to 100 is 5000 and from 100 to 101 it is 10000.
    const std::pair<int, double> rows[] = {{1, 0},           {2, 83},           {3, 174.75},
                                           {10, 1154.25},    {20, 4470.5},      {99, 13034431},
                                           {100, 13039431},  {101, 13049431},   {10000, 245112289431.0}};
    for (auto [level, xp] : rows) EXPECT_DOUBLE_EQ(s_xpTable[level], xp) << level;
    // A threshold belongs to the level it opens: 83 is already level 2, 82.99 is still level 1.
    EXPECT_EQ(levelForXP(83), 2);
    EXPECT_EQ(levelForXP(82.99), 1);
    EXPECT_EQ(levelForXP(1e15), MAX_SKILL_LEVEL);
}

TEST(Skills, FirstLevelUpOfANewPlayer) {
    HookLog* log = installHooks(false);
    Player p;
    p.hp = 18;
    p.recomputeStats();
    p.addXP(COMBAT, 100);
    EXPECT_NEAR(p.xp[COMBAT], 100.2f, 1e-4);
    EXPECT_EQ(p.level[COMBAT], 2);
    EXPECT_FLOAT_EQ(p.maxHp, 24);
    // Hp rises by five from 18 and is not refilled to the new maximum.
    EXPECT_FLOAT_EQ(p.hp, 23);
    EXPECT_EQ(p.totalLevel, 16);
    EXPECT_EQ(p.attributePoints, 9);  // milestones 5, 10 and 15 at once
    EXPECT_EQ(p.lastPointMilestone, 15);
    EXPECT_TRUE(log->sent.empty());
    EXPECT_EQ(log->mods, (std::vector<std::pair<int, int>>{{COMBAT, 2}}));
    EXPECT_EQ(log->scripts.size(), 1u);
}

TEST(Skills, AttributePointsEveryFiveTotalLevels) {
    installHooks(false);
    Player p;
    p.recomputeStats();
    for (int s = 0; s < 4; ++s) p.level[s] = 2;  // total 19, milestone 15 paid
    p.totalLevel = 19;
    p.lastPointMilestone = 15;
    p.stats.xpBonus = 1;
    p.addXP(MINING, static_cast<float>(s_xpTable[9]));  // MINING 1 -> 9: total 27
    EXPECT_EQ(p.totalLevel, 27);
    // Going from 19 to 27 passes 20 and 25, so two milestones pay three points each. The last
    // milestone stays at 25, not 27.
    EXPECT_EQ(p.attributePoints, 6);
    EXPECT_EQ(p.lastPointMilestone, 25);
    EXPECT_EQ(p.newPointsFlag, 1);
}

TEST(Skills, LevelTwentyAsksForABranchAndTellsThePlayers) {
    HookLog* log = installHooks(true);
    Player p;
    p.recomputeStats();
    p.stats.xpBonus = 1;
    p.addXP(MINING, static_cast<float>(s_xpTable[20]));
    EXPECT_EQ(p.level[MINING], 20);
    EXPECT_EQ(p.pendingBranchSkill, MINING);
    // Nineteen levels gained in one call send a single message.
    ASSERT_EQ(log->sent.size(), 1u);
    // The hook returns an empty local name, and the message then says "Player".
    EXPECT_EQ(log->sent[0], "[Level Up] Player reached Lv20 in MINING!");
    p.pendingBranchSkill = -1;
    p.addXP(MINING, static_cast<float>(s_xpTable[21] - s_xpTable[20]));
    EXPECT_EQ(p.pendingBranchSkill, -1);
    // With a branch already chosen, reaching level 20 asks for nothing.
    p.branch[FISHING] = 1;
    p.addXP(FISHING, static_cast<float>(s_xpTable[20]));
    EXPECT_EQ(p.pendingBranchSkill, -1);
    // The hooks are global, so they are put back to their defaults for later tests.
    g_levelUpHooks = LevelUpHooks{};
}
