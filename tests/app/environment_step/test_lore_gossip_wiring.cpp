// NPC gossip and the lore books as the game's start-up wires them: gossip in
// the frame's society step (never in a game joined to a host), the shelf's
// right press, the reader's slots, and a new world's empty book cache.
#include <chrono>
#include <thread>

#include "app/frame_steps.h"
#include "app/lore_and_gossip_wiring.h"
#include "app/world_session.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/pending_callbacks.h"
#include "env_step_fixture.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_hooks.h"
#include "npc/npc_manager.h"
#include "story/book_shelf.h"
#include "story/npc_gossip.h"
#include "story/ollama_ai.h"
#include "support/fake_model_server.h"

namespace {

struct LoreGossipWiring : EnvStep {
    NPCManager npcs;
    FakeModelServer server;
    NpcId a = NO_NPC, b = NO_NPC;

    void SetUp() override {
        EnvStep::SetUp();
        reopenPendingCallbacks();
        g_useHooks = UseHooks{};
        g_hudPassHooks = HudPassHooks{};
        g_inputHooks = InputHooks{};
        g_interactHooks = InteractHooks{};
        installLoreAndGossip();
        g_npcs = &npcs;  // published, as the game does
        // Of the society step only the gossip runs here: no caravan or
        // colony adds villagers to the two who gossip.
        g_societySteps.caravans = [](float) { return size_t{0}; };
        g_societySteps.colonySpawns = [](float) {};
        // Every case starts with the game's client offline, and leaves it so:
        // no request of the game may still be on its way when the process ends.
        modelAt(deadPort());
        resetGossip();
        clearBookCache();
        server.setDefault(FakeModelServer::Answer::reply("They say the smith is a legend."));
        a = add("Ann", {0, 65, 0});
        b = add("Bob", {3, 65, 0});
    }
    void TearDown() override {
        for (int k = 0; k < 3; ++k) drainPendingCallbacks();
        modelAt(deadPort());
        g_useHooks = UseHooks{};
        g_hudPassHooks = HudPassHooks{};
        g_inputHooks = InputHooks{};
        g_interactHooks = InteractHooks{};
        g_npcs = nullptr;
        g_bookOpen = false;
        clearBookCache();
        resetGossip();
        EnvStep::TearDown();
    }
    NpcId add(const std::string& name, glm::vec3 pos) {
        NPC n;
        n.kind = MobKind::Human;
        n.pos = pos;
        n.name = name;
        return npcs.admit(std::move(n));
    }
    static int deadPort() {
        FakeModelServer gone;
        return gone.port();  // closed again when `gone` goes
    }
    // The game's own client, pointed at the stand-in or at nothing.
    void modelAt(int port) {
        OllamaConfig c;
        c.host = "127.0.0.1";
        c.port = port;
        OllamaAI::get()->initialize(c);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!OllamaAI::get()->probeDone() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void frame() {
        FrameContext f;
        f.dt = 0.05f;
        stepRepliesAndClocks(f);
    }
};

TEST_F(LoreGossipWiring, FillsTheGossipShelfAndReaderSlots) {
    EXPECT_TRUE(g_useHooks.openLoreBook);
    EXPECT_TRUE(g_inputHooks.bookKeys);
    EXPECT_TRUE(g_interactHooks.panelClick[static_cast<int>(ClickPanel::Book)]);
}

TEST_F(LoreGossipWiring, VillagersGossipInTheFrameOnlyWhenOnlineAndNotJoined) {
    // Offline: nothing, and the timer does not run.
    ASSERT_FALSE(OllamaAI::get()->available.load());
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(g_gossipTimer, 0.0f);

    modelAt(server.port());
    ASSERT_TRUE(OllamaAI::get()->available.load());
    {
        Joined joined;
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_FLOAT_EQ(g_gossipTimer, 0.0f);
        EXPECT_EQ(server.generateCount(), 0);
    }
    frame();
    EXPECT_GE(g_gossipTimer, 12.0f);
    ASSERT_TRUE(server.waitForGenerates(1, std::chrono::seconds(10)));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (npcs.find(b)->dialogueLines.empty() && std::chrono::steady_clock::now() < end) frame();
    ASSERT_FALSE(npcs.find(a)->dialogueLines.empty());
    EXPECT_EQ(npcs.find(a)->dialogueLines.front(), "They say the smith is a legend.");
    EXPECT_EQ(npcs.find(b)->dialogueLines.front(), "Ann said: \"They say the smith is a legend.\"");
}

TEST_F(LoreGossipWiring, TheShelfOpensThisWorldsBookAndANewWorldForgetsIt) {
    world.config.seed = 1337;
    g_useHooks.openLoreBook({10, 64, -3});
    EXPECT_TRUE(g_bookOpen);
    EXPECT_EQ(g_activeBook.title, "A Field Guide to Pressure Plates");
    EXPECT_EQ(g_bookCache.size(), 1u);
    g_bookOpen = false;
    // Entering another world starts from an empty cache.
    clearPreviousWorld();
    EXPECT_TRUE(g_bookCache.empty());
    world.config.seed = 0;
    g_useHooks.openLoreBook({0, 0, 0});
    EXPECT_EQ(g_activeBook.title, "A History of the First Builders");
    // Without a world the seed is 12345.
    g_world = nullptr;
    clearPreviousWorld();
    g_useHooks.openLoreBook({10, 64, -3});
    EXPECT_EQ(g_activeBook.title, generateLoreBook({10, 64, -3}, 12345).title);
}

}  // namespace
