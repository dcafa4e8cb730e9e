// The E key's candidates in their order: food, players, blobs and NPCs, the
// mount, the vehicles and hover blocks.
#include "items/upkeep/consumables.h"
#include "input/use/use_fixture.h"

namespace {

using Use = UseGame;
constexpr int Y = InteractGame::FLOOR_Y;

TEST_F(Use, HeldFoodIsEatenBeforeTheNpcInFrontButNotWithTheBagOpen) {
    const NPC& human = addNpc(MobKind::Human, {0.5f, Y + 1.0f, 3.5f});
    g_interactHooks.useConsumable = [this](ItemType item) {
        return useHeldConsumable(player, hotbar, item, ConsumeHooks{});
    };
    player.hp = 5.0f;
    lookAhead();
    holdItem(IT_COOKED_FISH, 2);
    pressE();
    EXPECT_EQ(held().count, 1);
    EXPECT_FLOAT_EQ(player.xp[COOKING], 25.0f);
    EXPECT_FALSE(g_npcMenuOpen);

    // With the bag open nothing is eaten and the NPC is skipped; the
    // vehicles still answer.
    bag.open = true;
    g_rowboat.placed = true;
    g_rowboat.position = camera.eye() + glm::vec3(0.0f, 0.0f, 2.0f);
    pressE();
    EXPECT_EQ(held().count, 1);
    EXPECT_FALSE(g_npcMenuOpen);
    EXPECT_TRUE(g_rowboat.riding);

    // Closed again and with nothing to eat: the NPC's menu.
    bag.open = false;
    g_rowboat = RowboatState{};
    hotbar.slots[hotbar.selected] = HotbarSlot{};
    pressE();
    EXPECT_TRUE(g_npcMenuOpen);
    EXPECT_EQ(g_npcMenuTarget, human.id);
}

TEST_F(Use, TheNearerNpcBoxWinsWhateverItsSizeAndListPlace) {
    const NpcId far = addNpc(MobKind::Giraffe, {0.5f, Y + 1.0f, 6.5f}).id;
    const NpcId nearId = addNpc(MobKind::Human, {0.5f, Y + 1.0f, 3.5f}).id;
    lookAhead();
    pressE();
    EXPECT_TRUE(g_npcMenuOpen);
    EXPECT_EQ(g_npcMenuTarget, nearId);
    EXPECT_NE(g_npcMenuTarget, far);

    // The player's own companion opens the companion panel instead.
    g_npcMenuOpen = false;
    NPC* n = npcs.find(nearId);
    n->isCompanion = true;
    n->owner = 0;
    pressE();
    EXPECT_FALSE(g_npcMenuOpen);
    EXPECT_TRUE(g_companionPanelOpen);
    EXPECT_EQ(g_companionPanelTarget, nearId);
    EXPECT_EQ(g_companionPanelIdx, 1);
}

TEST_F(Use, BlobsAreCaughtInFrontAndThrownAlongTheView) {
    NPC& blob = addNpc(MobKind::WaterBlob, camera.eye() + glm::vec3(0.0f, 0.0f, 3.0f));
    blob.velY = 2.0f;
    lookAhead();
    pressE();
    EXPECT_TRUE(blob.blobFrozen);
    EXPECT_FLOAT_EQ(blob.velY, 0.0f);

    camera.front = glm::normalize(glm::vec3(0.0f, 0.6f, 0.8f));
    pressE();
    EXPECT_FALSE(blob.blobFrozen);
    EXPECT_FLOAT_EQ(blob.velY, 14.0f * camera.front.y + 4.0f);
    EXPECT_FLOAT_EQ(blob.knockX, 14.0f * camera.front.x);
    EXPECT_FLOAT_EQ(blob.knockZ, 14.0f * camera.front.z);
}

TEST_F(Use, BoardingReachIsStrictlyBelowEachVehiclesDistance) {
    const glm::vec3 eye = camera.eye();
    camera.front = glm::vec3(0.0f, 1.0f, 0.0f);  // at the sky: no block in view
    g_rowboat.placed = true;
    g_rowboat.position = eye + glm::vec3(4.0f, 0.0f, 0.0f);
    g_balloon.placed = true;
    g_balloon.position = eye + glm::vec3(0.0f, 0.0f, 4.9f);
    pressE();
    EXPECT_FALSE(g_rowboat.riding);
    EXPECT_TRUE(g_balloon.riding);
    EXPECT_EQ(firstNotice(), "Balloon! Space=up  Shift=down  WASD=drift  A/D=rotate  E=dismount");
}

TEST_F(Use, LeavingAVehicleReturnsItsItemToTheHotbarThenTheBagElseItStays) {
    for (HotbarSlot& s : hotbar.slots) s = HotbarSlot{B_STONE, 64};
    g_rowboat.placed = g_rowboat.riding = true;
    g_rowboat.position = {3.0f, Y + 2.0f, 3.0f};
    pressE();
    EXPECT_FALSE(g_rowboat.placed);
    EXPECT_FALSE(g_rowboat.riding);
    EXPECT_EQ(bag.countItem(IT_ROWBOAT), 1);
    EXPECT_FLOAT_EQ(camera.position.y, Y + 2.0f + 1.3f);
    EXPECT_FLOAT_EQ(camera.verticalVelocity, 1.0f);

    // Neither has room: the player steps off and the boat stays where it is.
    for (BagSlot& s : bag.bag) {
        s = BagSlot{};
        s.block = B_DIRT;
        s.count = 64;
    }
    g_cart.placed = g_cart.riding = true;
    g_cart.speed = 3.0f;
    pressE();
    EXPECT_TRUE(g_cart.placed);
    EXPECT_FALSE(g_cart.riding);
    EXPECT_FLOAT_EQ(g_cart.speed, 0.0f);
    EXPECT_EQ(firstNotice().rfind("No room for the ", 0), 0u);
}

TEST_F(Use, TheMountIsHeldByItsIdThroughRideAndDismount) {
    addNpc(MobKind::Sheep, {0.5f, Y + 1.0f, 2.5f});  // not saddled: never mounted
    NPC& horse = addNpc(MobKind::Horse, {2.5f, Y + 1.0f, 0.5f});
    horse.isCompanion = true;
    horse.owner = 0;
    horse.saddled = true;
    const NpcId id = horse.id;
    camera.front = glm::vec3(0.0f, 1.0f, 0.0f);
    pressE();
    ASSERT_TRUE(g_mount.riding);
    EXPECT_EQ(g_mount.npc, id);
    EXPECT_EQ(firstNotice(), "Mounted Horse! WASD to ride, E to dismount.");
    EXPECT_NEAR(camera.position.y, Y + 1.0f + 0.2f + 1.8f * 1.1f, 1e-4);

    addNpc(MobKind::Bunny, {9.0f, Y + 1.0f, 9.0f});  // the list changes; the id still finds the horse
    pressE();
    EXPECT_FALSE(g_mount.riding);
    EXPECT_EQ(npcs.find(id)->state, Follow);
    EXPECT_FLOAT_EQ(camera.position.x, 2.5f + 1.5f);
    EXPECT_EQ(firstNotice(), "Dismounted.");
}

TEST_F(Use, HoverBlocksComeLooseAreCarriedAndThrown) {
    put({0, Y + 1, 3}, B_HOVER_BLOCK);
    lookAtCell({0, Y + 1, 3}, {0.5f, 0.5f, 0.01f});
    pressE();
    EXPECT_EQ(at(0, Y + 1, 3), B_AIR);
    ASSERT_EQ(g_hoverBlocks.size(), 1u);
    EXPECT_TRUE(g_hoverBlocks[0].held);
    EXPECT_EQ(packets.size(), 1u);  // the other players see the block go

    lookAhead();
    pressE();
    EXPECT_FALSE(g_hoverBlocks[0].held);
    const glm::vec3 v = g_hoverBlocks[0].velocity;
    EXPECT_FLOAT_EQ(v.z, 18.0f);
    EXPECT_FLOAT_EQ(v.y, 3.0f);

    // A right press at a loose one in front puts it back into the world.
    g_hoverBlocks[0].position = glm::vec3(0.5f, Y + 1.5f, 2.5f);
    g_hoverBlocks[0].velocity = glm::vec3(0.0f);
    put({0, Y + 1, 5}, B_STONE);
    lookAtCell({0, Y + 1, 5}, {0.5f, 0.5f, 0.01f});
    rightClick();
    EXPECT_FALSE(g_hoverBlocks[0].alive);
    EXPECT_EQ(at(0, Y + 1, 2), B_HOVER_BLOCK);

    // One whose cell is taken goes to the hotbar.
    g_hoverBlocks[0].alive = true;
    put({0, Y + 1, 2}, B_STONE);
    put({0, Y + 1, 5}, B_AIR);
    lookAtCell({0, Y, 5});
    rightClick();
    EXPECT_FALSE(g_hoverBlocks[0].alive);
    EXPECT_EQ(countInHotbar(B_HOVER_BLOCK), 1);
}

TEST_F(Use, AnotherPlayerInReachOpensTheActionMenu) {
    FakeHosting host;
    float gap = 4.9f;
    g_combatHooks.remotePlayers = [&] {
        const glm::vec3 eye = camera.eye();
        return std::vector<RemotePlayerRef>{{7, eye + glm::vec3(0.0f, 0.0f, gap + 0.35f)}};
    };
    put({0, Y + 2, 5}, B_STONE);
    lookAtCell({0, Y + 2, 5}, {0.5f, 0.6f, 0.01f});
    hold(B_DIRT, 5);
    rightClick();
    EXPECT_TRUE(g_playerActionOpen);
    EXPECT_EQ(g_playerActionPeer, 7u);
    EXPECT_FLOAT_EQ(g_playerActionX, 640.0f);
    EXPECT_FLOAT_EQ(g_playerActionY, 360.0f);
    EXPECT_EQ(at(0, Y + 2, 4), B_AIR);

    // At 5.0 the block road runs: the dirt goes against the wall.
    g_playerActionOpen = false;
    gap = 5.0f;
    rightClick();
    EXPECT_FALSE(g_playerActionOpen);
    EXPECT_EQ(at(0, Y + 2, 4), B_DIRT);

    // E reaches 4 only.
    gap = 3.9f;
    pressE();
    EXPECT_TRUE(g_playerActionOpen);
    g_playerActionOpen = false;
    gap = 4.5f;
    pressE();
    EXPECT_FALSE(g_playerActionOpen);
}

TEST_F(Use, InSinglePlayerNoPlayerBoxIsTested) {
    g_combatHooks.remotePlayers = [&] {
        return std::vector<RemotePlayerRef>{{7, camera.eye() + glm::vec3(0.0f, 0.0f, 2.0f)}};
    };
    lookAhead();
    pressE();
    EXPECT_FALSE(g_playerActionOpen);
}

}  // namespace
