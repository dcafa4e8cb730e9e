// The QUEST row's quests: the chain counter and its hand-written quests,
// "The Sky Citadel" with its NPCs, and a full NPC list.
#include "guilds/market.h"
#include "input/panel_state.h"
#include "story/quest_chains.h"
#include "story/story_world_fixture.h"
#include "world/item_type.h"

namespace {

struct Chain : StoryWorld {
    int n = 0;
    // QUEST on a fresh giver; returns the quest it now holds.
    QuestDef quest(glm::vec3 at = {0.5f, 80.0f, 0.5f}) {
        const std::string title = "Giver " + std::to_string(++n);
        const NpcId id = giver(title, at);
        buildNpcQuest(id, nullptr);
        const NPC* g = npcs.find(id);
        EXPECT_NE(g, nullptr);
        if (!g) return {};
        EXPECT_EQ(g_playerQuestLog.count(title), 1u);
        EXPECT_EQ(g_playerQuestLog[title].title, g->quest.title);
        return g->quest;
    }
};

bool isSiteQuest(const QuestDef& q) {
    return q.steps.size() == 2 && q.steps[0].kind == static_cast<uint8_t>(QuestStepKind::GoTo) &&
           q.steps[0].targetName == q.title + " Location" &&
           q.steps[1].kind == static_cast<uint8_t>(QuestStepKind::Collect);
}

TEST_F(Chain, TheCounterHandsOutTheChainInItsFixedPattern) {
    const glm::vec3 home{0.5f, 80.0f, 0.5f};
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        const size_t before = npcs.npcs.size() + 1;  // the giver itself
        const QuestDef q = quest(home);
        EXPECT_EQ(g_questChainIndex, i);
        if (i == 4) {
            EXPECT_EQ(q.title, "The Iron Oath");
            ASSERT_EQ(q.steps.size(), 2u);
            EXPECT_EQ(q.steps[1].item, IT_IRON_HELMET);
            EXPECT_EQ(q.steps[1].targetName, "Return to Giver 4");
        } else if (i == 7) {
            EXPECT_EQ(q.title, "The Warrior's Proof");
            ASSERT_EQ(q.steps.size(), 2u);
            EXPECT_EQ(q.steps[1].item, IT_MITHRIL_SWORD);
        } else if (i == 10) {
            EXPECT_EQ(q.title, "Eyes in the Sky");
            ASSERT_EQ(q.steps.size(), 2u);
            EXPECT_EQ(q.steps[1].block, B_SATELLITE_RECEIVER);
            EXPECT_NE(q.steps[1].description.find("copper wire + diamond ore"), std::string::npos);
        } else if (i >= 13 && i <= 15) {
            EXPECT_EQ(q.title, "The Sky Citadel");
            EXPECT_EQ(q.steps.size(), 55u);
            EXPECT_EQ(q.rewardCoins, 5000);
            EXPECT_EQ(q.rewardItem, IT_WINGS);
            // Six story NPCs and the warden, a companion animal or two beside them.
            int warden = 0;
            for (size_t k = before; k < npcs.npcs.size(); ++k) warden += npcs.npcs[k].name == "Citadel Gate Warden";
            EXPECT_EQ(warden, 1);
            for (const char* t : {"[Sage Aldric]", "[Master Blacksmith Torund]", "[Ranger Syla]", "[Herbalist Mira]",
                                  "[Arcanist Zev]", "[Captain Orex]"})
                EXPECT_EQ(countTitled(t), i - 12) << t;
        } else {
            EXPECT_TRUE(isSiteQuest(q)) << q.title;
        }
        // Every quest's first step leads to the story NPC it placed.
        ASSERT_FALSE(q.steps.empty());
        const glm::vec3 t = q.steps[0].target;
        const float d = glm::length(glm::vec2(t.x - home.x, t.z - home.z));
        EXPECT_GE(d, 40.0f - 0.01f);
        EXPECT_LT(d, 180.0f);
        bool someoneThere = false;
        for (size_t k = before - 1; k < npcs.npcs.size(); ++k)
            someoneThere |= glm::length(npcs.npcs[k].pos - t) < 1e-3f && npcs.npcs[k].triggerQuest == "advance";
        EXPECT_TRUE(someoneThere);
    }
}

TEST_F(Chain, TheSkyCitadelsWardenAndSteps) {
    g_questChainIndex = 12;
    const QuestDef q = quest();
    const NPC* w = titled("Citadel Gate Warden");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->maxHp, 161.35f, 0.01f);
    EXPECT_NEAR(w->hp, 161.35f, 0.01f);
    EXPECT_NEAR(w->damage, 15.26f, 0.01f);
    EXPECT_EQ(w->level, 25);
    EXPECT_EQ(w->tier, 4);
    EXPECT_EQ(w->rank, 5);
    EXPECT_FLOAT_EQ(w->triggerRadius, 14.0f);
    // The gate step stands over the citadel point, 18 blocks south of the warden.
    const glm::vec3 gate = q.steps[45].target;
    EXPECT_FLOAT_EQ(gate.y, 240.0f);
    EXPECT_NEAR(gate.x, w->pos.x, 1e-3f);
    EXPECT_NEAR(gate.z - 18.0f, w->pos.z, 1e-3f);
    const float d = glm::length(glm::vec2(gate.x - 0.5f, gate.z - 0.5f));
    EXPECT_GE(d, 219.9f);
    EXPECT_LT(d, 370.0f);
    EXPECT_EQ(q.steps[44].target, glm::vec3(gate.x, 210.0f, gate.z));
    EXPECT_EQ(q.steps[49].target, glm::vec3(gate.x + 8.0f, 242.0f, gate.z + 8.0f));
    EXPECT_EQ(q.steps[9].item, IT_IRON_INGOT);  // the furnace makes them
    EXPECT_EQ(q.steps[6].kind, static_cast<uint8_t>(QuestStepKind::Deliver));
    // Every place the steps name is one of the NPCs' or the citadel's.
    const NPC* aldric = titled("[Sage Aldric]");
    ASSERT_NE(aldric, nullptr);
    EXPECT_EQ(q.steps[0].target, aldric->pos);
    EXPECT_EQ(q.steps[54].target, aldric->pos);
    // Story NPCs stand on the generated ground.
    int ground = 0;
    world.getSurfaceBlock(static_cast<int>(aldric->pos.x), static_cast<int>(aldric->pos.z), &ground);
    EXPECT_FLOAT_EQ(aldric->pos.y, static_cast<float>(ground + 1));
}

TEST_F(Chain, AGiverThatHoldsAQuestOrIsGoneGetsNothing) {
    const NpcId id = giver("Holder");
    npcs.find(id)->quest.title = "Old business";
    buildNpcQuest(id, nullptr);
    buildNpcQuest(999999, nullptr);
    EXPECT_EQ(g_questChainIndex, 0);
    EXPECT_TRUE(g_playerQuestLog.empty());
    EXPECT_EQ(npcs.npcs.size(), 1u);
}

TEST_F(Chain, UntitledGiversKeepTheirQuestsUnderTheirOwnDisplayNames) {
    NPC wolf;
    wolf.kind = MobKind::Wolf;
    wolf.pos = {0.5f, 80.0f, 0.5f};
    const NpcId a = npcs.admit(wolf);
    NPC human;
    human.kind = MobKind::Human;
    human.pos = {4.5f, 80.0f, 0.5f};
    const NpcId b = npcs.admit(human);
    buildNpcQuest(a, nullptr);
    buildNpcQuest(b, nullptr);
    EXPECT_EQ(g_playerQuestLog.size(), 2u);
    EXPECT_EQ(g_playerQuestLog.count(questGiverName(*npcs.find(a))), 1u);
    EXPECT_EQ(g_playerQuestLog.count(questGiverName(*npcs.find(b))), 1u);
    EXPECT_EQ(g_playerQuestLog.count(""), 0u);
}

// The list nearly full: the appends of "The Sky Citadel" are refused part of
// the way and must not leave the giver's quest written to a stale NPC.
TEST_F(Chain, TheSkyCitadelNearAFullListLeavesTheGiversQuestIntact) {
    const NpcId id = giver("Crowded Giver");
    while (npcs.npcs.size() < 995) {
        NPC filler;
        filler.kind = MobKind::Sheep;
        filler.pos = {40.5f, 80.0f, 40.5f};
        ASSERT_NE(npcs.admit(filler), NO_NPC);
    }
    g_questChainIndex = 12;
    testing::internal::CaptureStderr();
    buildNpcQuest(id, nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(npcs.npcs.size(), NPCManager::MAX_NPCS);
    const NPC* g = npcs.find(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->quest.title, "The Sky Citadel");
    EXPECT_EQ(g->quest.steps.size(), 55u);
    EXPECT_EQ(g_playerQuestLog["Crowded Giver"].steps.size(), 55u);
    EXPECT_EQ(g_questChainIndex, 13);
}

TEST(PlaceNearGiver, StaysOnItsRingAtTheGiversHeight) {
    seedNpcRand(7);
    const glm::vec3 g{-30.0f, 77.0f, 12.0f};
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = placeNearGiver(g, 60.0f, 150.0f);
        const float d = glm::length(glm::vec2(p.x - g.x, p.z - g.z));
        ASSERT_GE(d, 60.0f - 1e-3f);
        ASSERT_LT(d, 149.0f + 1e-3f);
        ASSERT_FLOAT_EQ(p.y, 77.0f);
    }
}

}  // namespace
