// The story cast around the origin, the High Sage's main quest, and the cast
// placed through entering play's real slot.
#include <cmath>

#include "app/enter_play.h"
#include "app/quest_wiring.h"
#include "core/shell_hooks.h"
#include "input/body/camera.h"
#include "items/skills.h"
#include "story/main_quest.h"
#include "story/story_setup.h"
#include "story/story_world_fixture.h"
#include "ui/panels/npc_panel_hooks.h"
#include "world/item_type.h"

namespace {

using Cast = StoryWorld;

const char* const GUARDIAN_NAMES[10] = {"ALDRIC", "BRYNNA", "CORVUS", "DELIA", "EIRAN",
                                        "FAYLA",  "GORDAN", "HESSA",  "IVAR",  "JORNA"};

TEST_F(Cast, ANewWorldGetsTenGuardiansFiveGiversAndTheSageInThatOrder) {
    setUpStory(npcs, 96, false);
    ASSERT_EQ(npcs.npcs.size(), 16u);
    for (int i = 0; i < 10; ++i) {
        const NPC& g = npcs.npcs[i];
        EXPECT_EQ(g.name, std::string("Guardian ") + GUARDIAN_NAMES[i]);
        EXPECT_EQ(g.customName, GUARDIAN_NAMES[i]);
        EXPECT_FLOAT_EQ(g.pos.y, 102.0f) << i;
        EXPECT_TRUE(g.persistent);
        EXPECT_EQ(g.rank, 6);
        EXPECT_EQ(g.tier, 4);
        EXPECT_EQ(g.level, 7);
        EXPECT_TRUE(g.battlePet);
        EXPECT_TRUE(g.hasShop);
        // Every guardian faces the origin.
        const glm::vec2 toOrigin = -glm::normalize(glm::vec2(g.pos.x, g.pos.z));
        EXPECT_NEAR(std::sin(g.yaw), toOrigin.x, 1e-4f) << i;
        EXPECT_NEAR(std::cos(g.yaw), toOrigin.y, 1e-4f) << i;
    }
    const NPC& g0 = npcs.npcs[0];
    EXPECT_NEAR(g0.pos.x, 0.0f, 1e-5f);
    EXPECT_NEAR(g0.pos.z, 8.0f, 1e-5f);
    EXPECT_NEAR(g0.hp, 225.886f, 1e-3f);
    EXPECT_NEAR(g0.maxHp, 225.886f, 1e-3f);
    EXPECT_NEAR(g0.damage, 19.0735f, 1e-3f);
    EXPECT_EQ(g0.heldBlock, B_IRON_BLOCK);
    EXPECT_EQ(npcs.npcs[1].heldBlock, B_GOLD_BLOCK);
    EXPECT_EQ(npcs.npcs[2].heldBlock, B_WOOD);
    EXPECT_EQ(g0.inventory[0].block, B_IRON_ORE);
    EXPECT_EQ(g0.inventory[0].count, 4);
    EXPECT_EQ(g0.battlePetKind, MobKind::Wolf);
    EXPECT_EQ(npcs.npcs[4].battlePetKind, MobKind::Bunny);
    EXPECT_EQ(npcs.npcs[7].battlePetKind, MobKind::Bear);  // the pool of six starts over
    const NPC& g5 = npcs.npcs[5];
    EXPECT_NEAR(g5.pos.x, 0.0f, 1e-4f);
    EXPECT_NEAR(g5.pos.z, -10.0f, 1e-4f);

    const glm::vec3 stations[5] = {{28, 102, 0}, {-28, 102, 0}, {0, 102, 28}, {0, 102, -28}, {20, 102, 20}};
    for (int i = 0; i < 5; ++i) {
        const NPC& q = npcs.npcs[10 + i];
        EXPECT_EQ(q.name, STORY_GIVER_TITLES[i]);
        EXPECT_EQ(q.pos, stations[i]);
        EXPECT_TRUE(q.persistent) << "a giver lost for distance would leave the main quest unfinishable";
        EXPECT_TRUE(q.statue);
        EXPECT_FLOAT_EQ(q.triggerRadius, 10.0f);
        ASSERT_EQ(q.dialogueLines.size(), 1u);
        EXPECT_EQ(q.triggerDialogue, q.dialogueLines[0]);
    }
    const NPC& sage = npcs.npcs[15];
    EXPECT_EQ(sage.name, "The High Sage");
    EXPECT_EQ(sage.pos, glm::vec3(0, 102, 0));
    EXPECT_TRUE(sage.immortal);
    EXPECT_TRUE(sage.persistent);
    EXPECT_FALSE(sage.statue);
    EXPECT_EQ(sage.level, 10);
    EXPECT_EQ(sage.dialogueLines.size(), 6u);
    EXPECT_EQ(sage.quest.steps.size(), 54u);

    ASSERT_EQ(g_playerQuestLog.count("The High Sage"), 1u);
    const QuestDef& logged = g_playerQuestLog["The High Sage"];
    EXPECT_EQ(logged.title, "The Sky Citadel");
    EXPECT_EQ(logged.steps.size(), 54u);
    EXPECT_EQ(logged.status, static_cast<uint8_t>(QuestStatus::Offered));
}

TEST_F(Cast, TheCastHeightFollowsTheWaterLevelAndAPlayersProgressStays) {
    QuestDef progressed;
    progressed.title = "The Sky Citadel";
    progressed.status = static_cast<uint8_t>(QuestStatus::Active);
    progressed.currentStep = 1;
    g_playerQuestLog["The High Sage"] = progressed;
    setUpStory(npcs, 60, false);
    for (const NPC& n : npcs.npcs) EXPECT_FLOAT_EQ(n.pos.y, 66.0f) << n.name;
    EXPECT_EQ(g_playerQuestLog["The High Sage"].currentStep, 1) << "the player file's progress is not reset";
}

TEST_F(Cast, ALoadedWorldGetsOnlyItsMissingGiversBack) {
    setUpStory(npcs, 96, false);
    npcs.remove(titled("Ranger Syla")->id);
    npcs.remove(titled("Arcanist Zev")->id);
    setUpStory(npcs, 96, true);
    EXPECT_EQ(npcs.npcs.size(), 16u);
    for (const char* t : STORY_GIVER_TITLES) EXPECT_EQ(countTitled(t), 1) << t;
    EXPECT_EQ(titled("Ranger Syla")->pos, glm::vec3(0, 102, 28));
    EXPECT_EQ(countTitled("The High Sage"), 1);
    EXPECT_EQ(countTitled("Guardian ALDRIC"), 1);
}

// One spot per row of the main quest's table.
struct Spot {
    int step;
    QuestStepKind kind;
    int item, amount;
    MobKind mob;
    int skill, level;
    glm::vec3 target;
    glm::vec3 colour;
    const char* targetName;
    float seconds;
};

TEST(MainQuest, StepsAsTheTableGivesThem) {
    const float Y = 102.0f;
    const QuestDef q = highSageQuest(StoryStations::at(Y));
    ASSERT_EQ(q.steps.size(), 54u);
    EXPECT_EQ(q.title, "The Sky Citadel");
    EXPECT_EQ(q.rewardCoins, 5000);
    EXPECT_EQ(q.rewardItem, IT_WINGS);
    EXPECT_EQ(q.rewardXp, 10000);
    const glm::vec3 DEFAULT_COLOUR{0.2f, 1.0f, 0.8f};
    const Spot spots[] = {
        {1, QuestStepKind::GoTo, 0, 1, MobKind::Human, 0, 1, {0, Y, 0}, {1.0f, 0.9f, 0.3f}, "The High Sage", 60},
        {5, QuestStepKind::TimedCollect, IT_IRONCAP_HERB, 4, MobKind::Human, 0, 1, {0, 0, 0}, DEFAULT_COLOUR, "", 90},
        {9, QuestStepKind::Find, 0, 1, MobKind::Human, 0, 1, {-28, Y, 0}, DEFAULT_COLOUR, "Blacksmith Torund", 60},
        {15, QuestStepKind::Collect, IT_DIAMOND, 1, MobKind::Human, 0, 1, {-28, Y, 0}, {1.0f, 0.5f, 0.1f},
         "Return to Blacksmith Torund", 60},
        {44, QuestStepKind::GoTo, 0, 1, MobKind::Human, 0, 1, CITADEL_APPROACH, {0.5f, 0.3f, 1.0f},
         "Sky Citadel Approach", 60},
        {45, QuestStepKind::GoTo, 0, 1, MobKind::Human, 0, 1, CITADEL_GATE, {0.6f, 0.2f, 1.0f}, "Dragon Citadel Gate",
         60},
        {49, QuestStepKind::GoTo, 0, 1, MobKind::Human, 0, 1, CITADEL_CAGE, {0.9f, 0.4f, 0.1f}, "Dragon's Cage", 60},
        {54, QuestStepKind::Collect, IT_DIAMOND, 1, MobKind::Human, 0, 1, {0, Y, 0}, {1.0f, 1.0f, 0.3f},
         "The High Sage \xe2\x80\x94 Quest Complete", 60},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.step);
        const QuestStep& st = q.steps[s.step - 1];
        EXPECT_EQ(st.kind, static_cast<uint8_t>(s.kind));
        EXPECT_EQ(st.item, s.item);
        EXPECT_EQ(st.requiredCount, s.amount);
        EXPECT_EQ(st.target, s.target);
        EXPECT_EQ(st.markerColor, s.colour);
        EXPECT_EQ(st.targetName, s.targetName);
        EXPECT_FLOAT_EQ(st.timeLimit, s.seconds);
    }
    EXPECT_EQ(q.steps[8].findName, "Master Blacksmith Torund");
    EXPECT_EQ(q.steps[2].mob, static_cast<uint8_t>(MobKind::Wolf));
    EXPECT_EQ(q.steps[2].killCount, 5);
    EXPECT_EQ(q.steps[1].skill, COMBAT);
    EXPECT_EQ(q.steps[1].targetLevel, 5);
    EXPECT_EQ(q.steps[50].targetName, "Return to The High Sage \xe2\x80\x94 VICTORY");
    // Every find step names a giver the cast holds.
    for (const QuestStep& st : q.steps)
        if (st.kind == static_cast<uint8_t>(QuestStepKind::Find)) {
            bool known = false;
            for (const char* t : STORY_GIVER_TITLES) known |= st.findName == t;
            EXPECT_TRUE(known) << st.findName;
        }
    // The citadel does not move with the cast's height (nor with the seed:
    // the quest is built from the stations alone).
    const QuestDef low = highSageQuest(StoryStations::at(40.0f));
    for (int i : {43, 44, 48}) EXPECT_EQ(low.steps[i].target, q.steps[i].target);
    EXPECT_NE(low.steps[0].target, q.steps[0].target);
}

TEST_F(Cast, TheCitadelPointsDoNotDependOnTheWorldsRandomness) {
    // Two worlds of other seeds and random streams: the same three points.
    QuestDef quests[2];
    for (int k = 0; k < 2; ++k) {
        World other{WorldThreads::None};
        other.config.seed = 1000 + 77 * k;
        reseedRng(11 + k);
        seedNpcRand(300 + k);
        NPCManager cast;
        setUpStory(cast, other.config.waterLevel, false);
        ASSERT_EQ(cast.npcs.size(), 16u);
        quests[k] = cast.npcs[15].quest;
    }
    const glm::vec3 points[3] = {CITADEL_APPROACH, CITADEL_GATE, CITADEL_CAGE};
    const int steps[3] = {43, 44, 48};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(quests[0].steps[steps[i]].target, points[i]);
        EXPECT_EQ(quests[1].steps[steps[i]].target, points[i]);
    }
}

// Entering play through the slot the game's start-up fills.
struct CastThroughEnterPlay : StoryWorld {
    void SetUp() override {
        StoryWorld::SetUp();
        installStory();
        ASSERT_TRUE(g_shellHooks.enterPlay.placeStory);
        ASSERT_TRUE(g_npcMenuHooks.buildQuest);
    }
    void TearDown() override {
        g_shellHooks.enterPlay.placeStory = nullptr;
        g_npcMenuHooks.buildQuest = nullptr;
        StoryWorld::TearDown();
    }
    EnterPlayResult enter(const PlayChoice& c, const std::function<bool()>& loadNpcs) {
        EnterPlayServices s;
        s.placeStory = g_shellHooks.enterPlay.placeStory;
        s.loadWorld = [](const std::string&, glm::vec3* pos) {
            *pos = glm::vec3(1.0f, 110.0f, 1.0f);
            return true;
        };
        s.loadNpcs = [&](const std::string&) { return loadNpcs(); };
        Camera camera;
        std::string savePath;
        return enterPlay(c, world, camera, savePath, s);
    }
};

TEST_F(CastThroughEnterPlay, ALoadedWorldMissingAGiverGetsItBackAndNoGuardianTwice) {
    PlayChoice c;
    c.loadSave = true;
    c.loadPath = "saves/story.vxl";
    const EnterPlayResult r = enter(c, [this] {
        // The saved NPCs: the cast of an earlier session, Captain Orex lost.
        NPCManager earlier;
        setUpStory(earlier, 96, false);
        for (const NPC& n : earlier.npcs)
            if (n.name != "Captain Orex") npcs.admit(n);
        return true;
    });
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(npcs.npcs.size(), 16u);
    EXPECT_EQ(countTitled("Captain Orex"), 1);
    EXPECT_EQ(titled("Captain Orex")->pos, glm::vec3(0, 102, -28));
    for (const char* name : GUARDIAN_NAMES) EXPECT_EQ(countTitled(std::string("Guardian ") + name), 1);
    EXPECT_EQ(countTitled("The High Sage"), 1);
}

TEST_F(CastThroughEnterPlay, AJoinedGameGetsTheCast) {
    PlayChoice c;
    c.join = true;
    const EnterPlayResult r = enter(c, [] { return false; });
    EXPECT_FALSE(r.loaded);
    ASSERT_EQ(npcs.npcs.size(), 16u);
    EXPECT_EQ(npcs.npcs[0].name, "Guardian ALDRIC");
    EXPECT_EQ(npcs.npcs[15].name, "The High Sage");
    EXPECT_EQ(g_playerQuestLog["The High Sage"].steps.size(), 54u);
}

TEST_F(CastThroughEnterPlay, TheQuestRowsSlotHandsOutTheChainsFirstQuest) {
    const NpcId id = giver("Farmer Brann");
    g_npcMenuHooks.buildQuest(id);
    const NPC* g = npcs.find(id);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->quest.title.empty());
    EXPECT_EQ(g_playerQuestLog["Farmer Brann"].title, g->quest.title);
    EXPECT_EQ(g_questChainIndex, 1);
}

}  // namespace
