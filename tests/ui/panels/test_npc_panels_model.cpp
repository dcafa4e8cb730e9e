// The NPC panels with the game's own model client against a loopback server,
// without any server, and with the game's merchant trade.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "npc/jobs/merchant_trade.h"
#include "core/pending_callbacks.h"
#include "panels_fixture.h"
#include "story/ollama_ai.h"
#include "support/fake_model_server.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_greeting.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_panel_hooks.h"

namespace {

// Runs the queued model callbacks on the test's own thread until done() holds. The condition is
// checked before the first drain, and after ten seconds the result is false, so callers wrap it in
// ASSERT_TRUE rather than hang.
bool drainUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        drainPendingCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Starts the client and polls until its first look for the server has ended. A timeout is not
// reported, so callers check the available flag next. Standard output is captured meanwhile to
// keep the client's messages out of the test log.
void startAndWait(OllamaAI& ai, int port) {
    OllamaConfig c;
    c.host = "127.0.0.1";
    c.port = port;
    testing::internal::CaptureStdout();
    ai.initialize(c);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ai.probeDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    testing::internal::GetCapturedStdout();
}

// The stock lines of the model client, as a player reads them.
const std::vector<std::string> MERCHANT = {
    "I have the finest goods in the region.", "Looking for something special? I might have just the thing.",
    "Prices are fair, quality is guaranteed.", "Browse my wares. You never know what you might find!"};
const std::vector<std::string> WARRIOR = {"Stay sharp. Danger lurks everywhere.", "The roads aren't safe these days.",
                                          "You look like you can handle yourself. Good.",
                                          "I've seen many come and go. Few survive long."};
// These lines serve two cases below: roles without a list of their own, and a server whose answer
// is empty.
const std::vector<std::string> GREETINGS = {"Greetings, traveler!", "Welcome! What brings you here?",
                                            "Hello there! Care to trade?",
                                            "Good day! The weather's been strange lately.",
                                            "Ah, a visitor! We don't get many around here."};

// Which line of a list comes back is not fixed, so the tests ask for membership and not for one
// certain text.
bool among(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string promptOf(const std::string& body) { return nlohmann::json::parse(body).at("prompt").get<std::string>(); }

// Puts the game's real model functions into the menu's slots, over those of the base fixture, so a
// question travels through the client and its answer comes back by way of the pending callbacks.
struct ModelPanels : PanelGame {
    void SetUp() override {
        PanelGame::SetUp();
        reopenPendingCallbacks();
        // Callbacks left from an earlier test run here, before this test has any NPC they could
        // write to.
        drainPendingCallbacks();
        // The game's own model slots.
        g_npcMenuHooks.askModel = askGameModel;
        g_npcMenuHooks.stockReply = stockNpcReply;
        g_npcMenuHooks.keywordPrompt = promptNpcKeyword;
    }
    void TearDown() override {
        // Drained before the base fixture is taken down, while the world and the NPC list that a
        // late answer may use still exist.
        drainPendingCallbacks();
        PanelGame::TearDown();
    }
    // Stands in for typing: the text goes straight into the input buffer, and Enter is sent
    // through the game's key hook. The dialogue must already be open on an NPC.
    void ask(const std::string& q) {
        g_dialogueInput = q;
        g_dialogueEditing = true;
        g_inputHooks.dialogueKeys(GLFW_KEY_ENTER, GLFW_PRESS, 0);
    }
};

// The game's client against a server that answers: the answer tops the
// history and the server saw exactly the panel's prompts.
TEST_F(ModelPanels, AQuestionAndAGreetingReachTheServerAndTheirAnswersTheHistory) {
    FakeModelServer server;
    ASSERT_TRUE(server.listening());
    // The answers are given out in order: the first goes to the greeting that TALK asks for, the
    // second to the typed question.
    server.script({FakeModelServer::Answer::reply("Greetings, Ann."), FakeModelServer::Answer::reply("North, past the mill.")});
    startAndWait(*OllamaAI::get(), server.port());
    ASSERT_TRUE(OllamaAI::get()->available.load());

    const NpcId id = add(MobKind::Human, [](NPC& n) { n.name = "Mira"; });
    runNpcMenuAction("TALK", id);
    ASSERT_TRUE(drainUntil([&] { return !npc(id).dialogueLines.empty(); }));
    EXPECT_EQ(npc(id).dialogueLines.front(), "Greetings, Ann.");

    ask("Where is the well?");
    ASSERT_TRUE(drainUntil([&] { return npc(id).dialogueLines.front() == "North, past the mill."; }));
    EXPECT_EQ(npc(id).dialogueLines,
              (std::vector<std::string>{"North, past the mill.", "> Where is the well?", "Greetings, Ann."}));
    const std::vector<std::string> bodies = server.generateBodies();
    ASSERT_EQ(bodies.size(), 2u);
    // The client frames every request with its persona; the panel's text is the context.
    const auto framed = [](const std::string& text) { return OllamaAI::get()->framePrompt("AI", "Assistant", text, ""); };
    // Both expected prompts pass through the client's own framing, so this checks the panel's text
    // exactly without repeating the wording of the persona.
    EXPECT_EQ(promptOf(bodies[0]), framed(npcGreetingPrompt(npc(id), 0.0f, "Ann")));
    EXPECT_EQ(promptOf(bodies[1]),
              framed("You are Mira, a Human in a voxel world. The player (Ann) asks: \"Where is the well?\". Reply "
                     "in character, max 2 sentences."));
    // The shared client outlives this test and the server does not, so it is stopped while the
    // server still exists.
    OllamaAI::get()->stop();
}

// No server: every question is still answered, with a stock line of the
// NPC's role (the model client's own lists), above the question.
TEST_F(ModelPanels, WithoutAServerAQuestionGetsTheStockAnswerOfTheRole) {
    int port = 0;
    {
        // The server lives only in this block. It picks a port and is then destroyed, which leaves
        // a port number with nothing of ours listening on it.
        FakeModelServer probe;
        port = probe.port();
    }
    auto ai = std::make_unique<OllamaAI>();
    startAndWait(*ai, port);
    ASSERT_FALSE(ai->available.load());
    OllamaAI* client = ai.get();
    // The slot holds a bare pointer to a client owned by this test, so the client has to outlive
    // the questions asked in the loop below.
    g_npcMenuHooks.askModel = [client](const std::string& p, ReplyCallback cb) { client->requestAsync(p, std::move(cb)); };
    const struct {
        NPCRole role;
        const std::vector<std::string>* lines;
    } cases[] = {{0, &GREETINGS}, {11, &MERCHANT}, {2, &WARRIOR}, {3, &GREETINGS}};
    // A new NPC each round starts with an empty history, so two lines mean the question and one
    // answer.
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.role));
        const NpcId id = add(MobKind::Human, [&](NPC& n) { n.name = "Mira", n.role = k.role; });
        openDialogueOn(id);
        ask("Anyone there?");
        ASSERT_TRUE(drainUntil([&] { return npc(id).dialogueLines.size() == 2; }));
        const std::vector<std::string> lines = npc(id).dialogueLines;
        EXPECT_EQ(lines[1], "> Anyone there?");
        EXPECT_TRUE(among(*k.lines, lines[0])) << lines[0];
        // A second answer would be waiting in the queue, and one more drain gives it the chance to
        // appear.
        drainPendingCallbacks();
        EXPECT_EQ(npc(id).dialogueLines.size(), 2u);  // one answer, once
        EXPECT_TRUE(g_dialogueOpen);
    }
    ai.reset();
}

// The server is there but gives back an empty text: the client's generic
// line answers, not silence.
TEST_F(ModelPanels, AServerThatAnswersEmptyStillGivesAnAnswer) {
    FakeModelServer server;
    ASSERT_TRUE(server.listening());
    server.script({FakeModelServer::Answer::reply("")});
    auto ai = std::make_unique<OllamaAI>();
    startAndWait(*ai, server.port());
    ASSERT_TRUE(ai->available.load());
    OllamaAI* client = ai.get();
    g_npcMenuHooks.askModel = [client](const std::string& p, ReplyCallback cb) { client->requestAsync(p, std::move(cb)); };
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.name = "Mira", n.role = 11; });
    openDialogueOn(id);
    ask("Anyone there?");
    ASSERT_TRUE(drainUntil([&] { return npc(id).dialogueLines.size() == 2; }));
    EXPECT_EQ(npc(id).dialogueLines[1], "> Anyone there?");
    // The NPC has the merchant's role, yet the line is from the general list: an empty answer is
    // handled differently from a missing server, where role 11 gets a merchant's line.
    EXPECT_TRUE(among(GREETINGS, npc(id).dialogueLines[0])) << npc(id).dialogueLines[0];
    EXPECT_EQ(server.generateBodies().size(), 1u);
    ai.reset();
}

// A caravan merchant's TRADE shows the caravan stock; BUY takes a row of it.
TEST_F(ModelPanels, ACaravanMerchantsShopSellsItsCaravanSet) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.name = "Tamsin", n.role = 11, n.hasShop = true, n.tier = 2; });
    runNpcMenuAction("TRADE", id);
    ASSERT_TRUE(g_npcShopOpen);
    // The expected stock is filled into a copy, so the live merchant is changed by TRADE alone.
    // The comparison relies on the filling giving the same rows for the same NPC.
    NPC expect = npc(id);
    npcs.fillCaravanShop(expect);
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(bag.shopStock[i].block, expect.shop[i].block) << i;
        EXPECT_EQ(bag.shopStock[i].item, expect.shop[i].item) << i;
        EXPECT_EQ(bag.shopPrices[i], expect.shopPrices[i]) << i;
    }
    EXPECT_EQ(bag.shopTitle, "[Rare] Tamsin");
    ASSERT_FALSE(bag.shopStock[0].empty());
    const int before = npc(id).shop[0].count;
    // Two stacks make 128 coins, enough for the first row. The price itself is not fixed here,
    // which is why only the start of the answer is compared.
    bag.addItem(IT_COIN, 64);
    bag.addItem(IT_COIN, 64);
    const std::string answer = runMerchantCommand("BUY:0", bag, npcs.find(g_npcShopTarget), &player);
    EXPECT_EQ(answer.rfind("Bought for", 0), 0u) << answer;
    // A purchase has to lower the merchant's own count and the copy shown in the bag together;
    // otherwise the shop would show stock that is already sold.
    EXPECT_EQ(npc(id).shop[0].count, before - 1);
    EXPECT_EQ(bag.shopStock[0].count, before - 1);
}

}  // namespace
