// The story cast around the origin, the High Sage's quest, and the cast
// through entering play with the game's own slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "app/quest_wiring.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "items/skills.h"
#include "npc/npc_file_hooks.h"
#include "npc/npc_manager.h"
#include "world/persistence/temp_dir.h"
#include "story/main_quest.h"
#include "story/quest_log.h"
#include "story/story_cast.h"
#include "world/item_type.h"
#include "world/world.h"

namespace {

// In the order the givers are placed: the first test matches entry i with NPC 10 + i.
const char* const GIVERS[5] = {"Herbalist Mira", "Master Blacksmith Torund", "Ranger Syla", "Captain Orex",
                               "Arcanist Zev"};

// Compares whole names, so that a second copy of someone shows as 2.
int countNamed(const NPCManager& m, const std::string& name) {
    return static_cast<int>(std::count_if(m.npcs.begin(), m.npcs.end(), [&](const NPC& n) { return n.name == name; }));
}

struct StoryCast : ::testing::Test {
    // The quest log is a global that setUpStory writes the Sage's quest into, so it is cleared on
    // both sides of a test.
    void SetUp() override { g_playerQuestLog.clear(); }
    void TearDown() override { g_playerQuestLog.clear(); }
};

// Ten guardians, five givers and the Sage make 16; with the water at 96 the cast stands at 102.
TEST_F(StoryCast, ANewWorldGetsGuardiansGiversAndTheSageInOrder) {
    NPCManager m;
    setUpStory(m, 96, false);
    ASSERT_EQ(m.npcs.size(), 16u);
    for (int i = 0; i < 10; ++i) {
        // rfind from position 0 can match only at the start, so a result of 0 means the name
        // begins with the prefix.
        EXPECT_EQ(m.npcs[i].name.rfind("Guardian ", 0), 0u) << i;
        EXPECT_TRUE(m.npcs[i].persistent);
    }
    EXPECT_EQ(m.npcs[0].name, "Guardian ALDRIC");
    EXPECT_EQ(m.npcs[5].name, "Guardian FAYLA");
    EXPECT_NEAR(m.npcs[0].pos.x, 0.0f, 1e-4f);
    EXPECT_EQ(m.npcs[0].pos.y, 102.0f);
    EXPECT_NEAR(m.npcs[0].pos.z, 8.0f, 1e-4f);
    EXPECT_NEAR(m.npcs[0].hp, 225.886f, 1e-3f);
    EXPECT_NEAR(m.npcs[0].maxHp, 225.886f, 1e-3f);
    EXPECT_NEAR(m.npcs[0].damage, 19.0735f, 1e-3f);
    EXPECT_NEAR(m.npcs[5].pos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(m.npcs[5].pos.z, -10.0f, 1e-4f);
    for (int i = 0; i < 5; ++i) {
        const NPC& g = m.npcs[10 + i];
        EXPECT_EQ(g.name, GIVERS[i]);
        EXPECT_TRUE(g.persistent) << "a giver dropped for distance would end the main quest";
        EXPECT_EQ(g.triggerRadius, 10.0f);
        EXPECT_EQ(g.triggerDialogue, g.dialogueLines.at(0));
    }
    const NPC& sage = m.npcs[15];
    EXPECT_EQ(sage.name, "The High Sage");
    EXPECT_TRUE(sage.persistent && sage.immortal);
    EXPECT_EQ(sage.quest.steps.size(), 54u);
    // Checked before the lookup below, since operator[] would quietly make an empty entry.
    ASSERT_EQ(g_playerQuestLog.count("The High Sage"), 1u);
    const QuestDef& q = g_playerQuestLog["The High Sage"];
    EXPECT_EQ(q.title, "The Sky Citadel");
    EXPECT_EQ(q.steps.size(), 54u);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Offered));
    // The first step leads to where the Sage stands.
    EXPECT_EQ(q.steps[0].target, sage.pos);
}

TEST_F(StoryCast, TheCastStandsAtWaterLevelPlusSix) {
    NPCManager m;
    setUpStory(m, 60, false);
    for (const NPC& n : m.npcs) EXPECT_EQ(n.pos.y, 66.0f) << n.name;
}

struct Spot {
    // Counted from 1, so the step is found at steps[step - 1]; the bare indices further down the
    // test count from 0.
    int step;
    QuestStepKind kind;
    // Compared with the step's item below, so it is 0 for places and searches.
    int what;  // item, mob or skill
    int amount;
    glm::vec3 pos;
    glm::vec3 colour;
};

TEST_F(StoryCast, TheMainQuestMatchesItsSpotTable) {
    const float y = 102.0f;
    // Built from the same height as the quest, so targets that depend on the cast's places can be
    // compared exactly.
    const StoryStations st = StoryStations::at(y);
    const QuestDef q = buildMainQuest(y);
    EXPECT_EQ(q.rewardCoins, 5000);
    EXPECT_EQ(q.rewardItem, IT_WINGS);
    EXPECT_EQ(q.rewardXp, 10000);
    const glm::vec3 fresh(0.2f, 1.0f, 0.8f);
    const Spot spots[] = {
        {1, QuestStepKind::GoTo, 0, 1, st.sage, {1.0f, 0.9f, 0.3f}},
        {5, QuestStepKind::TimedCollect, IT_IRONCAP_HERB, 4, glm::vec3(0.0f), fresh},
        {9, QuestStepKind::Find, 0, 1, st.torund, fresh},
        {15, QuestStepKind::Collect, IT_DIAMOND, 1, st.torund, {1.0f, 0.5f, 0.1f}},
        {44, QuestStepKind::GoTo, 0, 1, CITADEL_APPROACH, {0.5f, 0.3f, 1.0f}},
        {45, QuestStepKind::GoTo, 0, 1, CITADEL_GATE, {0.6f, 0.2f, 1.0f}},
        {49, QuestStepKind::GoTo, 0, 1, CITADEL_CAGE, {0.9f, 0.4f, 0.1f}},
        {54, QuestStepKind::Collect, IT_DIAMOND, 1, st.sage, {1.0f, 1.0f, 0.3f}},
    };
    ASSERT_EQ(q.steps.size(), 54u);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.step);
        const QuestStep& st1 = q.steps[s.step - 1];
        EXPECT_EQ(st1.kind, static_cast<uint8_t>(s.kind));
        EXPECT_EQ(st1.item, s.what);
        EXPECT_EQ(st1.requiredCount, s.amount);
        EXPECT_EQ(st1.target, s.pos);
        EXPECT_EQ(st1.markerColor, s.colour);
    }
    EXPECT_EQ(q.steps[4].timeLimit, 90.0f);
    EXPECT_EQ(q.steps[8].findName, "Master Blacksmith Torund");
    EXPECT_EQ(q.steps[8].targetName, "Blacksmith Torund");
    // A kill step and a skill step.
    EXPECT_EQ(q.steps[2].mob, kindIndex(MobKind::Wolf));
    EXPECT_EQ(q.steps[2].killCount, 5);
    EXPECT_EQ(q.steps[1].skill, COMBAT);
    EXPECT_EQ(q.steps[1].targetLevel, 5);
    // The citadel does not move with the cast's height.
    const QuestDef low = buildMainQuest(40.0f);
    // Indices of steps 44, 45 and 49: built at 40 and at 102, their targets are the same.
    for (int i : {43, 44, 48}) EXPECT_EQ(low.steps[i].target, q.steps[i].target);
}

// Entering play through the game's own slot.
struct StoryThroughEnterPlay : StoryCast {
    // Declared before save, whose initialiser calls dir.file: members are initialised in order of
    // declaration.
    TempDir dir;
    std::string save = dir.file("w.vxl");
    NPCManager npcs;
    World world{WorldThreads::None};
    NPCManager* oldNpcs = nullptr;
    World* oldWorld = nullptr;

    void SetUp() override {
        StoryCast::SetUp();
        oldNpcs = g_npcs;
        oldWorld = g_mainWorld;
        // These globals point at the fixture's own NPCs and world until TearDown puts the old ones
        // back; left set, they would dangle once the fixture is gone.
        g_npcs = &npcs;
        g_mainWorld = &world;
        installNpcFileHooks(npcs);
        installQuests();
    }
    void TearDown() override {
        g_npcs = oldNpcs;
        g_mainWorld = oldWorld;
        StoryCast::TearDown();
    }
    // Enters play with the quiet services, but with real NPC loading and real story placement put
    // in. The world load merely sets a position and reports success, so no world file is needed.
    EnterPlayResult enter(PlayChoice c) {
        EnterPlayServices s = quietEnterPlay();
        s.loadNpcs = [this](const std::string& p) { return loadNpcFileOfSave(npcs, p); };
        s.placeStory = placeStoryCast;  // the game's own step, as entering play is given it
        s.loadWorld = [](const std::string&, glm::vec3* pos) {
            *pos = glm::vec3(1.0f, 70.0f, 2.0f);
            return true;
        };
        s.ensureChunkGenerated = [](int, int) {};
        Camera camera;
        std::string savePath;
        return enterPlayWith(s, c, world, camera, savePath);
    }
};

TEST_F(StoryThroughEnterPlay, ALoadedWorldGetsItsMissingGiverBackAndNoSecondGuardian) {
    {
        NPCManager src;
        setUpStory(src, 96, false);
        // Saved without Syla, as 15 NPCs: the load must bring those back and the story step add
        // the one that is missing.
        src.removeIf([](const NPC& n) { return n.name == "Ranger Syla"; });
        ASSERT_TRUE(src.saveNPCs(save + ".npcs"));
    }
    // setUpStory above already filled the log, so it is emptied for entering play to start without
    // the Sage's quest.
    g_playerQuestLog.clear();
    PlayChoice c;
    c.loadSave = true;
    c.loadPath = save;
    const EnterPlayResult r = enter(c);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(npcs.npcs.size(), 16u);
    for (const char* g : GIVERS) EXPECT_EQ(countNamed(npcs, g), 1) << g;
    EXPECT_EQ(countNamed(npcs, "Guardian ALDRIC"), 1);
    EXPECT_EQ(countNamed(npcs, "The High Sage"), 1);
    // The loaded 15 come first and the missing giver is appended, so it is at the back.
    const NPC& syla = npcs.npcs.back();
    EXPECT_EQ(syla.name, "Ranger Syla");
    EXPECT_EQ(syla.pos, glm::vec3(0.0f, 102.0f, 28.0f));
}

// No save is named here, so all 16 come from the story step, and the joining player gets a log
// entry for the Sage's quest too.
TEST_F(StoryThroughEnterPlay, AJoinedGameGetsTheCast) {
    PlayChoice c;
    c.join = true;
    enter(c);
    EXPECT_EQ(npcs.npcs.size(), 16u);
    EXPECT_EQ(countNamed(npcs, "The High Sage"), 1);
    EXPECT_EQ(g_playerQuestLog.count("The High Sage"), 1u);
}

}  // namespace
