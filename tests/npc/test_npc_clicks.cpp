#include "npc/npc_services.h"
#include "input/interact/interact_fixture.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

constexpr int Y = InteractGame::FLOOR_Y;

// Clicks that make creatures, with the real NPC manager behind the hooks.
struct NpcClicks : InteractGame {
    NPCManager npcs;
    void SetUp() override {
        InteractGame::SetUp();
        npcs.clock = [] { return 0.0; };
        seedNpcRand(3);
        installNpcServices(npcs);
        g_interactHooks.rand = [this] { return randValue; };
        g_npcs = &npcs;
    }
    void TearDown() override {
        g_npcs = nullptr;
        g_blockEditHooks = BlockEditHooks{};  // its bodies slot reads this manager
        InteractGame::TearDown();
    }
    void fillToCap() {
        while (npcs.npcs.size() < NPCManager::MAX_NPCS) {
            NPC n;
            n.kind = MobKind::Pig;
            n.pos = glm::vec3(100.0f, Y + 1.0f, 100.0f);
            ASSERT_NE(npcs.admit(n), NO_NPC);
        }
    }
};

TEST_F(NpcClicks, ASheepEggInCreativeAddsOneSheepAtTheCellCentreAndUsesOneEgg) {
    g_gameMode = "creative";
    hold(B_SHEEP_EGG, 2);
    lookAtCell(glm::ivec3(0, Y, 3));
    rightClick();
    ASSERT_EQ(npcs.npcs.size(), 1u);
    EXPECT_EQ(npcs.npcs[0].kind, MobKind::Sheep);
    EXPECT_EQ(npcs.npcs[0].pos, glm::vec3(0.5f, Y + 1.1f, 3.5f));
    EXPECT_EQ(held().count, 1);
    EXPECT_EQ(at(0, Y + 1, 3), B_AIR);

    // At the cap the sheep is refused and the egg stays in the hand.
    fillToCap();
    rightClick();
    EXPECT_EQ(npcs.npcs.size(), NPCManager::MAX_NPCS);
    EXPECT_EQ(held().count, 1);
    EXPECT_EQ(at(0, Y + 1, 3), B_AIR);
    g_gameMode = "survival";
}

TEST_F(NpcClicks, AStartledBirdFleesAndARefusedOneStartlesNobody) {
    randValue = 0;  // a bird every time, and a crow
    poke(world, 0, Y, 3, B_LEAVES);
    leftClick();
    ASSERT_EQ(npcs.npcs.size(), 1u);
    const NPC& crow = npcs.npcs[0];
    EXPECT_EQ(crow.kind, MobKind::Crow);
    EXPECT_EQ(crow.state, Flee);
    EXPECT_EQ(crow.stateTimer, 6.0f);
    // Ten blocks on from the leaves, away from the eye (straight along +z here).
    EXPECT_NEAR(crow.target.z, 3.5f + 10.0f, 1e-4);
    EXPECT_NEAR(crow.target.x, 0.5f, 1e-4);

    fillToCap();
    poke(world, 0, Y, 3, B_LEAVES);
    leftClick();
    EXPECT_EQ(at(0, Y, 3), B_AIR);
    EXPECT_EQ(npcs.npcs.size(), NPCManager::MAX_NPCS);
    int fleeing = 0;
    for (const NPC& n : npcs.npcs) fleeing += n.state == Flee;
    EXPECT_EQ(fleeing, 1);  // the first crow only
}

TEST_F(NpcClicks, AnEggThatCannotHatchIsCollected) {
    fillToCap();
    poke(world, 0, Y, 3, B_DRAGON_EGG);
    leftClick();
    EXPECT_EQ(npcs.npcs.size(), NPCManager::MAX_NPCS);
    EXPECT_EQ(countInHotbar(B_DRAGON_EGG), 1);
    EXPECT_NE(firstNotice(), "The egg hatched!");
}

}  // namespace
