// The scholar's research quest: the fallback at once, then the model's JSON
// reply from a loopback server turned into the quest.
#include "guilds/market.h"
#include "input/panel_state.h"
#include "story/ollama_ai.h"
#include "story/quest_chains.h"
#include "story/scholar_quest.h"
#include "story/story_client_fixture.h"
#include "story/story_world_fixture.h"
#include "world/item_type.h"

namespace {

// The story world with a loopback model server and a client of its own.
struct Scholar : StoryWorld {
    // Held by pointer, so that teardown can end the client before its server and one test can
    // start afresh with a new pair.
    std::unique_ptr<FakeModelServer> server = std::make_unique<FakeModelServer>();
    std::unique_ptr<OllamaAI> ai = std::make_unique<OllamaAI>();
    std::unordered_map<int, CommodityState> savedMarket;

    void SetUp() override {
        StoryWorld::SetUp();
        reopenPendingCallbacks();
        drainPendingCallbacks();
        ASSERT_TRUE(server->listening());
        // The market is a singleton and the tests overwrite or erase its prices, so the whole
        // table is put back in TearDown.
        savedMarket = MarketManager::get().commodities;
        g_questAIGenerating = false;
    }
    void TearDown() override {
        // The client goes first, while its server still exists; the drain follows both, so a reply
        // still queued cannot run in the next test.
        ai.reset();
        server.reset();
        drainPendingCallbacks();
        MarketManager::get().commodities = savedMarket;
        g_questAIGenerating = false;
        StoryWorld::TearDown();
    }
    void start(int port) { startAndProbe(*ai, loopbackConfig(port)); }
    static void price(int item, float p) { MarketManager::get().commodities[item].price = p; }

    // A scholarly giver asks the model, which answers `reply`; waits until
    // the reply has been handled (the client's queue drained).
    NpcId askWith(const std::string& reply) {
        server->setDefault(FakeModelServer::Answer::reply(reply));
        start(server->port());
        EXPECT_TRUE(ai->available.load());
        const NpcId id = giver("Scholar Ione", {0.5f, 80.0f, 0.5f}, true);
        buildNpcQuest(id, ai.get());
        EXPECT_TRUE(g_questAIGenerating);
        // Waits for the request to reach the server. Nothing here drains the reply, so the giver
        // still holds its fallback on return and a test can read that first.
        EXPECT_TRUE(server->waitForGenerates(1, std::chrono::seconds(10)));
        return id;
    }
    // The change of title is the sign that the reply was applied. If it never changes, the
    // fallback comes back as it is; a giver that is gone yields an empty quest.
    QuestDef finished(NpcId id, const std::string& fallbackTitle) {
        drainUntil([&] {
            const NPC* g = npcs.find(id);
            return !g || g->quest.title != fallbackTitle;
        });
        const NPC* g = npcs.find(id);
        return g ? g->quest : QuestDef{};
    }
};

// Which of the three a giver gets is left open, so tests ask for membership and not for one title.
const char* const FALLBACK_TITLES[3] = {"The Lost Codex", "Reagents of the Deep", "Field Survey"};

bool isFallback(const std::string& title) {
    for (const char* t : FALLBACK_TITLES)
        if (title == t) return true;
    return false;
}

TEST_F(Scholar, TheFallbackQuestIsThereAtOnceAndTheChainStandsStill) {
    // A value away from zero, so that both a step forward and a reset of the chain would show.
    g_questChainIndex = 12;
    const NpcId id = giver("Scholar Ione", {0.5f, 80.0f, 0.5f}, true);
    buildNpcQuest(id, nullptr);
    EXPECT_EQ(g_questChainIndex, 12);
    const NPC* g = npcs.find(id);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(isFallback(g->quest.title)) << g->quest.title;
    ASSERT_GE(g->quest.steps.size(), 2u);
    EXPECT_EQ(g->quest.steps.front().targetName, g->quest.title + " Site");
    EXPECT_EQ(g->quest.steps.back().description, "Bring the required items back to Scholar Ione.");
    EXPECT_EQ(g->quest.steps.back().target, g->pos);
    EXPECT_EQ(g_playerQuestLog["Scholar Ione"].title, g->quest.title);
    ASSERT_FALSE(g->memories.empty());
    EXPECT_EQ(g->memories.back(), "Gave " + g_localUsername + " the quest: " + g->quest.title);
    EXPECT_FALSE(g_questAIGenerating) << "no model: nothing is being generated";
}

// The coins fit price times count times 1.5, held between 50 and 500: at 400 one item gives 600
// and is cut to 500, at 1 three items give 4.5 and are raised to 50.
TEST_F(Scholar, TheFallbacksCoinsComeFromTheMarket) {
    // Each row's fetch item (one to three of it) priced far up and far down:
    // capped and floored.
    for (const auto& [p, coins] : {std::pair{400.0f, 500}, std::pair{1.0f, 50}}) {
        // Prices all three possible fetch items, as the row a giver gets is not known beforehand.
        for (int item : {IT_SAPPHIRE, IT_RUBY, IT_COAL_LUMP}) price(item, p);
        for (int k = 0; k < 6; ++k) {
            // Each giver needs a name of its own, since the log is keyed by name and would return
            // an earlier quest.
            const NpcId id = giver("Scholar " + std::to_string(k) + "-" + std::to_string(coins),
                                   {0.5f, 80.0f, 0.5f}, true);
            buildNpcQuest(id, nullptr);
            EXPECT_EQ(npcs.find(id)->quest.rewardCoins, coins);
        }
    }
    // An item the market does not list is priced 10.
    MarketManager::get().commodities.erase(IT_RUBY);
    EXPECT_EQ(scholarCoins(IT_RUBY, 10, 50), 150);
    EXPECT_EQ(scholarCoins(IT_RUBY, 2, 50), 50);
}

TEST_F(Scholar, TheRepliedQuestClampsItsCountAndPricesItsCoins) {
    price(IT_RUBY, 12.0f);
    // The object sits inside ordinary prose and several of its numbers lie outside the limits, so
    // reading and clamping are checked in one reply.
    const NpcId id = askWith(
        "Here it is: {\"title\": \"The Ruby Lens\", \"description\": \"Grind a lens of rubies.\", "
        "\"fetch_item\": \"GEM_RUBY\", \"fetch_count\": 25, \"kill_kind\": \"Wolf\", \"kill_count\": 40, "
        "\"coin_reward\": 20, \"xp_reward\": 9000, \"dialogue\": \"Rubies focus the mind.\"} Enjoy.");
    const std::string fallback = npcs.find(id)->quest.title;
    ASSERT_TRUE(isFallback(fallback));
    const glm::vec3 site = npcs.find(id)->quest.steps.front().target;
    const QuestDef q = finished(id, fallback);
    EXPECT_EQ(q.title, "The Ruby Lens");
    ASSERT_EQ(q.steps.size(), 3u);
    EXPECT_EQ(q.steps[0].description, "Grind a lens of rubies.");
    EXPECT_EQ(q.steps[0].target, site);
    EXPECT_EQ(q.steps[0].targetName, "The Ruby Lens Site");
    EXPECT_EQ(q.steps[1].mob, static_cast<uint8_t>(MobKind::Wolf));
    // 40 asked, 15 allowed; in the same way the fetch count goes from 25 to 10 and the xp from
    // 9000 to 400.
    EXPECT_EQ(q.steps[1].killCount, 15);
    EXPECT_EQ(q.steps[2].item, IT_RUBY);
    EXPECT_EQ(q.steps[2].requiredCount, 10);
    EXPECT_EQ(q.steps[2].targetName, "Return to Scholar Ione");
    // 12 x 10 x 1.5 = 180, worked from the clamped count of 10; the reply's own coin_reward of 20
    // does not set it.
    EXPECT_EQ(q.rewardCoins, 180);
    EXPECT_EQ(q.rewardXp, 400);
    const NPC* g = npcs.find(id);
    EXPECT_EQ(g->dialogueLines.front(), "Rubies focus the mind.");
    EXPECT_EQ(g->memories.back(), "Gave " + g_localUsername + " AI quest: The Ruby Lens");
    EXPECT_EQ(g_playerQuestLog["Scholar Ione"].title, "The Ruby Lens");
    EXPECT_FALSE(g_questAIGenerating);
    // The prompt names the giver and the player.
    const std::string prompt = ClientTest::promptOf(server->generateBodies().at(0));
    EXPECT_NE(prompt.find("You are Scholar Ione, a scholarly NPC in a voxel RPG."), std::string::npos);
    EXPECT_NE(prompt.find("Respond only with JSON, no markdown, no explanation."), std::string::npos);
}

// A kill count of 0 drops the middle step. The quoted 7 is not taken as a number: it reads as 0
// and is then raised to the minimum of 1.
TEST_F(Scholar, NoKillMakesTwoStepsAndAQuotedNumberReadsZero) {
    const NpcId id = askWith(
        "{\"title\": \"Quiet Study\", \"description\": \"Read by candlelight.\", \"fetch_item\": \"MUSHROOM\", "
        "\"fetch_count\": \"7\", \"kill_count\": 0, \"coin_reward\": 100, \"xp_reward\": 10}");
    const std::string fallback = npcs.find(id)->quest.title;
    const QuestDef q = finished(id, fallback);
    EXPECT_EQ(q.title, "Quiet Study");
    ASSERT_EQ(q.steps.size(), 2u);
    EXPECT_EQ(q.steps[0].kind, static_cast<uint8_t>(QuestStepKind::GoTo));
    EXPECT_EQ(q.steps[1].kind, static_cast<uint8_t>(QuestStepKind::Collect));
    EXPECT_EQ(q.steps[1].item, IT_MUSHROOM);
    EXPECT_EQ(q.steps[1].requiredCount, 1);
    EXPECT_EQ(q.rewardXp, 50);
}

TEST_F(Scholar, PricesCapAndFloorTheRepliedCoins) {
    // Two emeralds: 2 x 200 x 1.5 = 600 is cut to 500, and 2 x 1 x 1.5 = 3 is raised to 50.
    const struct {
        float price;
        int coins;
    } rows[] = {{200.0f, 500}, {1.0f, 50}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.price);
        price(IT_EMERALD, row.price);
        // Both rounds use the same giver name, so the first round's entry has to go.
        g_playerQuestLog.clear();
        const NpcId id = askWith(
            "{\"title\": \"Green Fire\", \"description\": \"Emeralds burn.\", \"fetch_item\": \"GEM_EMERALD\", "
            "\"fetch_count\": 2, \"coin_reward\": 20, \"xp_reward\": 100}");
        const std::string fallback = npcs.find(id)->quest.title;
        EXPECT_EQ(finished(id, fallback).rewardCoins, row.coins);
        npcs.remove(id);
        // A fresh pair for the next round: waitForGenerates(1) must wait for a new request and not
        // count the old one. The old client is ended before the old server.
        ai = std::make_unique<OllamaAI>();
        server = std::make_unique<FakeModelServer>();
    }
}

TEST_F(Scholar, AReplyForAGiverThatIsGoneChangesNoNpc) {
    const NpcId id = askWith(
        "{\"title\": \"Too Late\", \"description\": \"Nobody asked.\", \"fetch_item\": \"BOW\", \"fetch_count\": 1}");
    // Replies reach the game only at a drain: the giver goes before its reply.
    npcs.remove(id);
    const NpcId other = giver("Bystander");
    // One worker answers in order: once this reply is in, the first one was handled.
    bool later = false;
    ai->requestAsync("later", [&](const std::string&) { later = true; });
    ASSERT_TRUE(drainUntil([&] { return later; }));
    EXPECT_TRUE(npcs.find(other)->quest.title.empty());
    for (const NPC& n : npcs.npcs) EXPECT_NE(n.quest.title, "Too Late");
    EXPECT_NE(g_playerQuestLog["Scholar Ione"].title, "Too Late");
}

// Hands the replies straight to applyScholarReply, with no server: one has no braces, one no
// title, one braces around something that is not JSON.
TEST_F(Scholar, AReplyWithoutAnObjectOrATitleLeavesTheFallback) {
    for (const char* reply : {"I cannot write JSON today.", "{\"description\": \"No name.\"}", "{not json at all}"}) {
        SCOPED_TRACE(reply);
        const NpcId id = giver(std::string("Scholar of ") + reply, {0.5f, 80.0f, 0.5f}, true);
        buildNpcQuest(id, nullptr);
        const QuestDef before = npcs.find(id)->quest;
        applyScholarReply(id, questGiverName(*npcs.find(id)), reply);
        EXPECT_EQ(npcs.find(id)->quest.title, before.title);
        EXPECT_EQ(npcs.find(id)->quest.steps.size(), before.steps.size());
    }
}

TEST_F(Scholar, AQuestThePlayerTookUpIsNotReplaced) {
    const NpcId id = giver("Scholar Ione", {0.5f, 80.0f, 0.5f}, true);
    buildNpcQuest(id, nullptr);
    const std::string fallback = npcs.find(id)->quest.title;
    // Active means the player has accepted the quest, and from then on a late reply may not swap
    // it.
    g_playerQuestLog["Scholar Ione"].status = static_cast<uint8_t>(QuestStatus::Active);
    // Raised by hand to show that a reply which is turned down still lowers it.
    g_questAIGenerating = true;
    applyScholarReply(id, "Scholar Ione", "{\"title\": \"Swap\", \"description\": \"Too late to swap.\"}");
    EXPECT_EQ(npcs.find(id)->quest.title, fallback);
    EXPECT_EQ(g_playerQuestLog["Scholar Ione"].title, fallback);
    EXPECT_FALSE(g_questAIGenerating);
}

TEST_F(Scholar, WithTheServerAbsentTheFallbackStays) {
    start(deadPort());
    EXPECT_FALSE(ai->available.load());
    const NpcId id = giver("Scholar Ione", {0.5f, 80.0f, 0.5f}, true);
    buildNpcQuest(id, ai.get());
    EXPECT_FALSE(g_questAIGenerating);
    const std::string fallback = npcs.find(id)->quest.title;
    ASSERT_TRUE(isFallback(fallback));
    // The client answers "" at a later drain; the fallback stays.
    for (int i = 0; i < 50; ++i) {
        // Fifty rounds of 2 ms give a late answer at least 100 ms to arrive and show its effect.
        drainPendingCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(npcs.find(id)->quest.title, fallback);
    EXPECT_EQ(g_playerQuestLog["Scholar Ione"].title, fallback);
}

}  // namespace
