// Another player's action block, used with E, asks the model through the slot
// the language-model client fills: the stored template with the local
// player's name, and the reply lands as the block's last response.
#include "story/action_block_prompt.h"
#include "story/story_client_fixture.h"
#include "input/use/use_fixture.h"

namespace {

struct ActionBlockUse : UseGame {
    FakeModelServer server;

    void SetUp() override {
        UseGame::SetUp();
        reopenPendingCallbacks();
        drainPendingCallbacks();
    }
    void TearDown() override {
        drainPendingCallbacks();
        UseGame::TearDown();
    }
};

TEST_F(ActionBlockUse, TheInstalledSlotSendsTheTemplateWithTheLocalPlayersName) {
    ASSERT_TRUE(server.listening());
    OllamaAI& ai = *OllamaAI::get();
    startAndProbe(ai, loopbackConfig(server.port()));
    ASSERT_TRUE(ai.available.load());

    installActionBlockPrompt();
    g_localUsername = "Bob";
    server.script({FakeModelServer::Answer::reply("A crow lands beside Bob.")});
    const glm::ivec3 cell{0, InteractGame::FLOOR_Y + 1, 3};
    World::ActionBlockData d;
    d.owner = "Ann";
    d.promptTemplate = "Describe what is happening near {PLAYER} and {NPC}.";
    world.setActionBlock(cell, d);
    put(cell, B_ACTION_BLOCK);
    lookAtCell(cell, {0.5f, 0.5f, 0.01f});
    addNpc(MobKind::Sheep, {4.0f, InteractGame::FLOOR_Y + 1.0f, 4.0f}).name = "Woolly";
    g_actionBlockLastResponse.clear();
    pressE();
    ASSERT_TRUE(drainUntil([] { return !g_actionBlockLastResponse.empty(); }));
    EXPECT_EQ(g_actionBlockLastResponse, "A crow lands beside Bob.");
    const auto bodies = server.generateBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(ClientTest::promptOf(bodies[0]),
              ai.framePrompt("AI", "Assistant", "Describe what is happening near Bob and Woolly.", ""));
    // The client is the game's own: stop it before the fake server goes.
    ai.stop();
    closePendingCallbacks();
    EXPECT_TRUE(waitForDetachedWorkers(std::chrono::seconds(5)));
    reopenPendingCallbacks();
}

}  // namespace
