// The quests the NPC menu's QUEST row hands out: the chain counter, the
// citadel chain with its figures, and the scholars' research quests with the
// language model's rewrite.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/pending_callbacks.h"
#include "guilds/market.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "story/ollama_ai.h"
#include "story/quest_chains.h"
#include "story/quest_log.h"
#include "story_client_fixture.h"
#include "support/fake_model_server.h"
#include "world/item_type.h"
#include "world/world.h"

namespace {

// Titles a plain giver's quest may carry when its turn in the chain has no fixed quest. Which of
// them comes up is not pinned, so the tests ask only whether a title is in the list.
const char* const FILLER_TITLES[12] = {"The Wandering Trader", "Bones of the Old World", "The Goblin Toll",
                                       "Herb Gathering",       "The Sunken Chest",       "Signal Fire",
                                       "The Missing Scout",    "Fortify the Walls",      "Monster Bounty",
                                       "The Star Map",         "Ore Run",                "Caravan Guard"};
const char* const RESEARCH_TITLES[3] = {"The Lost Codex", "Reagents of the Deep", "Field Survey"};

// std::find gives back list + n when nothing matches. The pointer carries no length, so n must be
// the array's own size: 12 for the fillers, 3 for the research titles.
bool amongTitles(const char* const* list, int n, const std::string& s) {
    return std::find(list, list + n, s) != list + n;
}

// The quest log, chain counter, generating flag and market are globals shared with other tests, so
// both ends of each test reset them. A test that needs another starting point sets the counter
// itself after SetUp.
struct QuestChains : ::testing::Test {
    NPCManager npcs;
    World world{WorldThreads::None};
    std::unordered_map<int, CommodityState> oldMarket;

    void SetUp() override {
        g_playerQuestLog.clear();
        g_questChainIndex = 0;
        g_questAIGenerating = false;
        // A full copy, because setPrice writes into the one shared market. TearDown puts it back,
        // so a test's ruby price does not reach the next one.
        oldMarket = MarketManager::get().commodities;
        reopenPendingCallbacks();
        drainPendingCallbacks();
    }
    void TearDown() override {
        drainPendingCallbacks();
        g_playerQuestLog.clear();
        g_questChainIndex = 0;
        g_questAIGenerating = false;
        MarketManager::get().commodities = oldMarket;
    }
    // Admits a human and hands back its id, so tests look the NPC up again after a build has added
    // others to the list. The tests pass trait 6 for a scholar; the default 0 gives an ordinary
    // giver.
    NpcId giver(const std::string& name, int trait = 0) {
        NPC n;
        n.kind = MobKind::Human;
        n.name = name;
        n.trait = static_cast<uint8_t>(trait);
        n.pos = glm::vec3(8.0f, 80.0f, 8.0f);
        return npcs.admit(std::move(n));
    }
    // Looks the NPC up afresh on each call. The id must still be in the list, as the pointer from
    // find is used without a check.
    const NPC& at(NpcId id) { return *npcs.find(id); }
    // operator[] adds an entry when the item has none yet, so a price can be set for an item the
    // market does not hold.
    void setPrice(int item, float price) { MarketManager::get().commodities[item].price = price; }
};

// Sixteen givers take one quest each, starting from counter 0, so giver k is served while the
// counter stands at k - 1. Givers 4, 7 and 10 get fixed quests, 13 to 15 get the citadel, and the
// rest get two-step fillers.
TEST_F(QuestChains, TheChainCounterPicksEachQuestInTurn) {
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE(k);
        // Taken before the giver is admitted, so with new NPCs appended, index before is the giver
        // and before + 1 is the first one the build added.
        const size_t before = npcs.npcs.size();
        const NpcId id = giver("Giver " + std::to_string(k));
        buildNpcQuest(npcs, world, id, nullptr);
        const QuestDef& q = at(id).quest;
        // Must come ahead of the operator[] below, which would insert an empty quest for a missing
        // name and hide the failure.
        ASSERT_EQ(g_playerQuestLog.count("Giver " + std::to_string(k)), 1u) << "keyed by the display name";
        EXPECT_EQ(g_playerQuestLog["Giver " + std::to_string(k)].title, q.title);
        if (k == 4) {
            EXPECT_EQ(q.title, "The Iron Oath");
            // at() throws if the quest has fewer than two steps, which fails the test cleanly; the
            // plain [1] on the next line relies on that.
            EXPECT_EQ(q.steps.at(1).item, IT_IRON_HELMET);
            EXPECT_EQ(q.steps[1].targetName, "Return to Giver 4");
        } else if (k == 7) {
            EXPECT_EQ(q.title, "The Warrior's Proof");
        } else if (k == 10) {
            EXPECT_EQ(q.title, "Eyes in the Sky");
            EXPECT_NE(q.steps.at(1).description.find("copper wire + diamond ore"), std::string::npos);
        } else if (k >= 13 && k <= 15) {
            EXPECT_EQ(q.title, "The Sky Citadel");
            EXPECT_EQ(q.steps.size(), 55u);
            EXPECT_EQ(q.rewardCoins, 5000);
            int figures = 0;
            const NPC* warden = nullptr;
            // Only NPCs added by this build are looked at. Three citadels are built in this test,
            // so a scan from the start of the list would count the figures of the earlier ones
            // again at k = 14 and 15.
            for (size_t i = before + 1; i < npcs.npcs.size(); ++i) {
                const NPC& n = npcs.npcs[i];
                // The citadel's figures are told by a name that opens with a bracket and is longer
                // than two characters. The warden's name has no bracket, so it is not among the
                // six.
                if (n.name.size() > 2 && n.name.front() == '[') ++figures;
                if (n.name == "Citadel Gate Warden") warden = &n;
            }
            EXPECT_EQ(figures, 6);
            // Has to be an ASSERT, because the checks that follow read through the pointer.
            ASSERT_NE(warden, nullptr);
            EXPECT_NEAR(warden->hp, 161.35f, 0.01f);
            EXPECT_NEAR(warden->damage, 15.26f, 0.01f);
            EXPECT_EQ(warden->pos.y, 240.0f);
            // The gate step aims above the warden's post.
            // (The warden stands 18 back of the gate; taking 18 off and adding it again need not give the
            // same float, so the check allows for that rounding.)
            EXPECT_EQ(q.steps[45].target.x, warden->pos.x);
            EXPECT_EQ(q.steps[45].target.y, 240.0f);
            EXPECT_NEAR(q.steps[45].target.z, warden->pos.z + 18.0f, 1e-3f);
        } else {
            EXPECT_TRUE(amongTitles(FILLER_TITLES, 12, q.title)) << q.title;
            ASSERT_EQ(q.steps.size(), 2u);
            // The second and last step of a filler leads back to where its giver stands. The
            // position is compared exactly, with no tolerance.
            EXPECT_EQ(q.steps[1].target, at(id).pos);
        }
        EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Offered));
    }
    // One step per build, whichever quest was handed out: the fixed, citadel and filler branches
    // all move the counter on.
    EXPECT_EQ(g_questChainIndex, 16);
}

// The counter is put at 12, where an ordinary giver would receive the citadel, as k = 13 does
// above. A scholar gets a research title instead and leaves the 12 in place for the next giver. No
// model is passed, so the quest has to be complete when the call returns.
TEST_F(QuestChains, AScholarNeverMovesTheCounterAndGetsResearchAtOnce) {
    g_questChainIndex = 12;
    const NpcId id = giver("Scholar", 6);
    buildNpcQuest(npcs, world, id, nullptr);
    EXPECT_EQ(g_questChainIndex, 12);
    const QuestDef& q = at(id).quest;
    EXPECT_TRUE(amongTitles(RESEARCH_TITLES, 3, q.title)) << q.title;
    EXPECT_EQ(q.steps.size(), 3u);
    EXPECT_EQ(q.steps.back().target, at(id).pos);
    EXPECT_EQ(g_playerQuestLog.at("Scholar").title, q.title);
}

// The goblin has no name, so a log keyed by bare names would file its quest under the empty
// string, where other nameless givers would share it. playerQuest has to find the right entry for
// a nameless and a named NPC alike.
TEST_F(QuestChains, UntitledGiversKeepQuestsOfTheirOwn) {
    NPC wolfish;
    wolfish.kind = MobKind::Goblin;
    const NpcId a = npcs.admit(wolfish);
    const NpcId b = giver("Named");
    buildNpcQuest(npcs, world, a, nullptr);
    buildNpcQuest(npcs, world, b, nullptr);
    EXPECT_EQ(g_playerQuestLog.count(""), 0u);
    EXPECT_EQ(playerQuest(at(a)).title, at(a).quest.title);
    EXPECT_EQ(playerQuest(at(b)).title, at(b).quest.title);
}

// A citadel build normally adds at least seven NPCs, six figures and the warden. Here it starts
// from a list of 995, and however many fit, the giver must keep its id and all 55 steps, both on
// the NPC and in the log.
TEST_F(QuestChains, AFullNpcListLeavesTheCitadelGiversQuestIntact) {
    const NpcId id = giver("Crowded");
    // The giver counts towards the 995. The ASSERT also ends the loop if admit refuses a sheep,
    // since the size would then stop growing and the condition would never turn false.
    while (npcs.npcs.size() < 995) {
        NPC n;
        n.kind = MobKind::Sheep;
        // x follows the list size, so no two sheep stand on the same spot.
        n.pos = glm::vec3(static_cast<float>(npcs.npcs.size()), 80.0f, -40.0f);
        ASSERT_NE(npcs.admit(std::move(n)), NO_NPC);
    }
    g_questChainIndex = 12;
    buildNpcQuest(npcs, world, id, nullptr);
    EXPECT_LE(npcs.npcs.size(), NPCManager::MAX_NPCS);
    ASSERT_NE(npcs.find(id), nullptr);
    EXPECT_EQ(npcs.find(id)->quest.title, "The Sky Citadel");
    EXPECT_EQ(npcs.find(id)->quest.steps.size(), 55u);
    EXPECT_EQ(g_playerQuestLog.at("Crowded").steps.size(), 55u);
}

// One model reply and what it should turn into. rubyPrice is the market price set before the reply
// is applied; count and coins are read only when steps is not 0.
struct ReplyCase {
    const char* name;
    const char* reply;
    float rubyPrice;
    size_t steps;  // 0: the quest stays as it was
    int count;
    int coins;
};

TEST_F(QuestChains, AScholarReplyBecomesAThreeStepQuest) {
    // Coins depend on the market as well as on the reply. In the first row 25 rubies are cut to 10
    // and the offer of 20 coins becomes 180, which is 1.5 times ten rubies at 12. The last priced
    // rows show the limits: two rubies at 200 pay 500, and two at 1 pay 50. A kill_count of 0, or
    // none, drops the kill step.
    const ReplyCase cases[] = {
        {"count and coins clamped, priced reward",
         R"(Sure! {"title": "Ruby Rites", "description": "Find the rubies.", "fetch_item": "GEM_RUBY",
            "fetch_count": 25, "kill_kind": "Wolf", "kill_count": 4, "coin_reward": 20, "xp_reward": 900,
            "dialogue": "Rubies, quickly!"} Hope that helps.)",
         12.0f, 3, 10, 180},
        {"no kills: two steps", R"({"title": "T", "description": "D", "fetch_item": "GEM_RUBY", "fetch_count": 2,
            "kill_count": 0, "coin_reward": 60})",
         12.0f, 2, 2, 60},
        {"a quoted number reads 0", R"({"title": "T", "description": "D", "fetch_item": "GEM_RUBY",
            "fetch_count": "5", "kill_count": 1})",
         12.0f, 3, 1, 50},
        {"a dear item is capped", R"({"title": "T", "description": "D", "fetch_item": "GEM_RUBY", "fetch_count": 2})",
         200.0f, 2, 2, 500},
        {"a cheap item is floored", R"({"title": "T", "description": "D", "fetch_item": "GEM_RUBY", "fetch_count": 2})",
         1.0f, 2, 2, 50},
        {"no object at all", "I cannot help with that.", 12.0f, 0, 0, 0},
        {"no title", R"({"description": "D", "fetch_count": 2})", 12.0f, 0, 0, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round admits another "Sage Ora" and the log is keyed by name, so the entry of the
        // round before is removed first.
        g_playerQuestLog.clear();
        setPrice(IT_RUBY, c.rubyPrice);
        const NpcId id = giver("Sage Ora", 6);
        buildNpcQuest(npcs, world, id, nullptr);
        // A copy, not a reference, because applying the reply rewrites the quest in place.
        const QuestDef fallback = at(id).quest;
        // The replies name no place, so the rewritten quest has to take over the site of the
        // fallback's first step.
        const glm::vec3 site = fallback.steps.at(0).target;
        // Raised by hand, as no request is running here. A usable reply lowers it, while a refused
        // one returns with the flag as it was, which tells the two outcomes apart.
        g_questAIGenerating = true;
        applyScholarReply(npcs, id, "Sage Ora", c.reply);
        const QuestDef& q = at(id).quest;
        if (c.steps == 0) {
            EXPECT_EQ(q.title, fallback.title);
            EXPECT_TRUE(g_questAIGenerating);
            continue;
        }
        EXPECT_FALSE(g_questAIGenerating);
        ASSERT_EQ(q.steps.size(), c.steps);
        EXPECT_EQ(q.steps[0].target, site);
        // Fetching and returning share the last step: it holds the item and count and is aimed at
        // the giver by name. GEM_RUBY in the reply becomes IT_RUBY.
        EXPECT_EQ(q.steps.back().item, IT_RUBY);
        EXPECT_EQ(q.steps.back().requiredCount, c.count);
        EXPECT_EQ(q.steps.back().targetName, "Return to Sage Ora");
        EXPECT_EQ(q.rewardCoins, c.coins);
        EXPECT_EQ(g_playerQuestLog.at("Sage Ora").title, q.title);
    }
}

// A reply can arrive after its giver has left the list. The bystander never had a quest built, so
// an empty title shows that the reply did not land on another NPC, and the log entry kept under
// the old name stays unchanged.
TEST_F(QuestChains, AReplyForAGoneGiverChangesNoNpc) {
    const NpcId id = giver("Sage Gone", 6);
    const NpcId other = giver("Bystander");
    buildNpcQuest(npcs, world, id, nullptr);
    const std::string before = g_playerQuestLog.at("Sage Gone").title;
    npcs.remove(id);
    applyScholarReply(npcs, id, "Sage Gone", R"({"title": "Late", "description": "Too late."})");
    EXPECT_TRUE(npcs.find(other)->quest.title.empty());
    EXPECT_EQ(g_playerQuestLog.at("Sage Gone").title, before);
}

// The same scholar quests, but with a client talking to a fake model server. The chain counter is
// not reset here because scholars do not move it.
struct ScholarWithModel : ClientTest {
    NPCManager npcs;
    World world{WorldThreads::None};
    void SetUp() override {
        ClientTest::SetUp();
        g_playerQuestLog.clear();
        g_questAIGenerating = false;
    }
    void TearDown() override {
        ClientTest::TearDown();
        g_playerQuestLog.clear();
        g_questAIGenerating = false;
    }
    NpcId scholar() {
        NPC n;
        n.kind = MobKind::Human;
        n.name = "Sage Vell";
        n.trait = 6;
        n.pos = glm::vec3(4.0f, 80.0f, 4.0f);
        return npcs.admit(std::move(n));
    }
};

// The build returns with a research quest in place and the flag raised; the model's version
// replaces it later, while callbacks are being drained. Players therefore have a quest to take
// during the wait.
TEST_F(ScholarWithModel, TheFallbackStandsAtOnceAndTheModelRewritesIt) {
    server->setDefault(FakeModelServer::Answer::reply(
        R"({"title": "The Ember Atlas", "description": "Chart the ember caves.", "fetch_item": "MUSHROOM",
            "fetch_count": 3, "kill_kind": "Goblin", "kill_count": 2, "coin_reward": 120, "xp_reward": 150})"));
    startOnline();
    const NpcId id = scholar();
    buildNpcQuest(npcs, world, id, ai.get());
    EXPECT_TRUE(amongTitles(RESEARCH_TITLES, 3, npcs.find(id)->quest.title));
    EXPECT_TRUE(g_questAIGenerating);
    // The lambda looks the scholar up by id on every try and holds no pointer across the drains.
    ASSERT_TRUE(drainUntil([&] { return npcs.find(id)->quest.title == "The Ember Atlas"; }));
    EXPECT_FALSE(g_questAIGenerating);
    // With a kill in the reply the order is site, kill, return, so index 1 is the goblin step.
    EXPECT_EQ(npcs.find(id)->quest.steps.at(1).mob, kindIndex(MobKind::Goblin));
    ASSERT_EQ(server->generateCount(), 1);
    std::string prompt;
    // The server records requests for other paths too, so only the generate call is picked. The
    // count of one above makes that prompt unambiguous.
    for (const auto& r : server->requests())
        if (r.path == "/api/generate") prompt = promptOf(r.body);
    EXPECT_NE(prompt.find("You are Sage Vell, a scholarly NPC in a voxel RPG. Generate a quest JSON object for the player "),
              std::string::npos);
    EXPECT_NE(prompt.find("Respond only with JSON, no markdown, no explanation."), std::string::npos);
}

TEST_F(ScholarWithModel, WithNoServerTheFallbackStays) {
    start(deadPort());
    const NpcId id = scholar();
    buildNpcQuest(npcs, world, id, ai.get());
    const std::string title = npcs.find(id)->quest.title;
    // With no server to ask, the flag is already down when the build returns, so nothing is left
    // waiting for a reply.
    EXPECT_FALSE(g_questAIGenerating);
    bool answered = false;
    ai->requestAsync("after", [&](const std::string&) { answered = true; });
    ASSERT_TRUE(drainUntil([&] { return answered; }));  // the scholar's request was answered before this one
    EXPECT_EQ(npcs.find(id)->quest.title, title);
}

}  // namespace
