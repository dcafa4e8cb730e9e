/*
 * Checks the tourists' income, the mentors' tips and the order of the mod hooks. Payouts are tried
 * twice: payTourists is called directly for the counting rules, then tourismAndModFramesStep is
 * fed chosen frame lengths for the timing. The step finds its villagers and world through g_npcs
 * and g_world, so a test sets those pointers itself and can take the world away halfway. Results
 * are read from the shared vault count and notice list, which the fixture empties before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tourism/tourism_step.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "items/vault_coins.h"
#include "npc/npc_manager.h"
#include "support/world_fixture.h"

namespace {

struct Tourism : ::testing::Test {
    World w{WorldThreads::None};
    NPCManager npcs;
    Camera cam;

    void SetUp() override {
        addChunk(w, 0, 0);
        // The one cabinet. Distances in the payout tests are counted from its column (8, 8) and
        // its layer 64.
        poke(w, 8, 64, 8, B_ARCADE_CABINET);
        g_vaultCoins = 0;
        g_questNotifs.clear();
        resetTourismStep();
    }
    void TearDown() override {
        // These pointers may aim at members of this fixture, so they are cleared before the
        // members are destroyed.
        g_npcs = nullptr;
        g_world = nullptr;
        g_camera = nullptr;
        // The hooks can capture a test's local variables by reference and must not outlive it.
        g_modFrameSteps = ModFrameSteps{};
        g_questNotifs.clear();
        resetTourismStep();
    }
    NpcId villager(glm::vec3 pos, NPCRole role, const std::string& name = "") {
        NPC n;
        n.pos = pos;
        n.role = role;
        n.name = name;
        return npcs.admit(n);
    }
    NpcId tourist(float x, float y, float z) { return villager({x, y, z}, 8); }
};

TEST_F(Tourism, TouristsByACabinetPayTheVault) {
    tourist(3.5f, 64.2f, 8.5f);
    // 14.9 lies in column 14, and 14 - 8 = 6 still counts; y 64.9 lies in the cabinet's layer 64.
    tourist(14.9f, 64.9f, 14.0f);  // 6 columns off both ways
    tourist(8.5f, 65.0f, 8.5f);    // one block above: not counted
    EXPECT_EQ(payTourists(npcs, w), 2);
    EXPECT_EQ(g_vaultCoins, 2);
    // Two coins are paid without a notice; the payout of three below is the one that announces
    // itself.
    EXPECT_TRUE(g_questNotifs.empty());

    tourist(8.0f, 64.0f, 2.0f);
    const NpcId gone = tourist(8.0f, 64.0f, 3.0f);
    // Without the death four tourists would count. The payout is 2 + 1 = 3, and the vault goes
    // from 2 to 5.
    npcs.find(gone)->dead = true;
    EXPECT_EQ(payTourists(npcs, w), 3);
    EXPECT_EQ(g_vaultCoins, 5);
    ASSERT_EQ(g_questNotifs.size(), 1u);
    EXPECT_EQ(g_questNotifs[0].text, "Tourism income: +3 coins");
}

TEST_F(Tourism, PaysEverySixtySecondsWithTheWorld) {
    tourist(8.5f, 64.0f, 5.5f);
    g_npcs = &npcs;
    // 479 x 0.125 = 59.875 seconds, and 0.125 is exact in binary, so the sum has no rounding.
    // There is no world yet, but the clock runs because a tourist exists.
    for (int i = 0; i < 479; ++i) tourismAndModFramesStep(0.125f, false);
    g_world = &w;
    EXPECT_EQ(g_vaultCoins, 0);
    tourismAndModFramesStep(0.125f, false);
    EXPECT_EQ(g_vaultCoins, 1);
    // The payout emptied the clock, so 59 seconds are not enough for a second coin.
    tourismAndModFramesStep(59.0f, false);
    EXPECT_EQ(g_vaultCoins, 1);
    g_world = nullptr;
    // 59 + 2 = 61 seconds: the minute is full, but without a world nothing can be paid.
    tourismAndModFramesStep(2.0f, false);
    EXPECT_EQ(g_vaultCoins, 1) << "no world: the clock keeps its value";
    g_world = &w;
    // A step of length zero pays, since the clock was already past sixty.
    tourismAndModFramesStep(0.0f, false);
    EXPECT_EQ(g_vaultCoins, 2);
}

// The minute of the tourists' payout: it runs only while they are there, and
// pays once however long the world was away.
TEST_F(Tourism, TheClockRunsWithVisitorsAndPaysOnceAMinute) {
    g_npcs = &npcs;
    g_world = &w;
    for (int i = 0; i < 1200; ++i) tourismAndModFramesStep(0.1f, false);  // two minutes, nobody there
    const NpcId id = tourist(8.5f, 64.0f, 5.5f);
    struct Step {
        const char* what;
        float dt;
        bool world;
        int coins;  // after the step
    };
    // The first three steps add up to 0.5 + 59 + 0.5 = 60 seconds. The 180 seconds without a world
    // would be three payouts, yet one coin follows and the surplus is dropped.
    const Step steps[] = {
        {"a visitor arrives: the minute starts now", 0.5f, true, 0},
        {"not yet a minute", 59.0f, true, 0},
        {"the minute is full", 0.5f, true, 1},
        {"the next frame pays nothing", 0.1f, true, 1},
        {"three minutes without a world", 180.0f, false, 1},
        {"the world is back: one payout", 0.1f, true, 2},
        {"and none on the frame after", 0.1f, true, 2},
        {"nor the one after that", 0.1f, true, 2},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        g_world = st.world ? &w : nullptr;
        tourismAndModFramesStep(st.dt, false);
        EXPECT_EQ(g_vaultCoins, st.coins);
    }
    // The visitor leaves: the clock stands still however long.
    npcs.find(id)->dead = true;
    // Had these 120 seconds counted, the single step after the visitor's return would pay a third
    // coin.
    for (int i = 0; i < 1200; ++i) tourismAndModFramesStep(0.1f, false);
    npcs.find(id)->dead = false;
    tourismAndModFramesStep(0.1f, false);
    EXPECT_EQ(g_vaultCoins, 2);
}

TEST_F(Tourism, AMentorsFreshTipShowsOnce) {
    const glm::vec3 eye{0.0f, 65.0f, 0.0f};
    NPC& sage = *npcs.find(villager({5.0f, 65.0f, 0.0f}, 10, "Sage Orla"));
    sage.lastAdvice = "Torches keep the dark at bay.";
    sage.adviceTimer = 30.0f;
    showMentorTip(npcs, eye);
    // The second call finds the same tip still fresh and must add nothing.
    showMentorTip(npcs, eye);
    ASSERT_EQ(g_questNotifs.size(), 1u);
    EXPECT_EQ(g_questNotifs[0].text, "Sage Orla: \"Torches keep the dark at bay.\"");

    // The same tip from another mentor is not shown again; an old tip (timer
    // 26 or less) and a mentor 12 blocks off are not shown at all.
    NPC& other = *npcs.find(villager({0.0f, 65.0f, 3.0f}, 10));
    other.lastAdvice = "Torches keep the dark at bay.";
    // Fresh and only 3 blocks away, so the repeated text alone keeps this tip back.
    other.adviceTimer = 39.0f;
    NPC& old = *npcs.find(villager({0.0f, 65.0f, -3.0f}, 10));
    old.lastAdvice = "Dig down with care.";
    old.adviceTimer = 26.0f;
    NPC& far = *npcs.find(villager({12.0f, 65.0f, 0.0f}, 10));
    far.lastAdvice = "Mind the lava.";
    far.adviceTimer = 30.0f;
    showMentorTip(npcs, eye);
    EXPECT_EQ(g_questNotifs.size(), 1u);

    other.lastAdvice = "Build before nightfall.";
    showMentorTip(npcs, eye);
    ASSERT_EQ(g_questNotifs.size(), 2u);
    // New notices go to the front of the list, and a mentor without a name is shown as "Mentor".
    EXPECT_EQ(g_questNotifs[0].text, "Mentor: \"Build before nightfall.\"");
}

TEST_F(Tourism, ModsGetTheFrameAndOnlyTheHostTheServerTick) {
    std::vector<std::string> calls;
    g_modFrameSteps.modsFrame = [&](float) { calls.push_back("frame"); };
    g_modFrameSteps.modsServerTick = [&](float) { calls.push_back("server"); };
    // The hooks run although this test sets neither villagers nor a world. With true, the server
    // hook follows the frame hook.
    tourismAndModFramesStep(0.1f, false);
    EXPECT_EQ(calls, std::vector<std::string>{"frame"});
    tourismAndModFramesStep(0.1f, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "frame", "server"}));
}

}  // namespace
