/*
 * Flies the balloon, drops and pushes hover blocks, and carries hover blocks and water blobs in
 * front of the camera, then checks where they end up. Tests write the global balloon state, the
 * global hover block list or an NPC entry, advance frames with step or run, and read the same
 * objects back. The hover block list outlives a test and RidingGame does not empty it, so the
 * tests using it clear it at both ends.
 */
#include <cmath>

#include "input/use/use_state.h"
#include "riding_fixture.h"

using Balloon = RidingGame;
using Loose = RidingGame;

namespace {
constexpr float GROUND = RidingGame::FLOOR_Y + 1.0f;  // the top of the stone floor
}

TEST_F(Balloon, LeftAloneItSinksAt09DownTo2AboveTheGround) {
    g_balloon.placed = true;
    g_balloon.position = {-5.5f, GROUND + 10.0f, -5.5f};
    step(0.1f);
    // One 0.1 s frame from rest gains 0.9 * 0.1 = 0.09 of downward speed.
    EXPECT_FLOAT_EQ(g_balloon.velocity.y, -0.09f);
    run(30.0f, 0.05f);
    EXPECT_FLOAT_EQ(g_balloon.position.y, GROUND + 2.0f);
    EXPECT_FLOAT_EQ(g_balloon.velocity.y, 0.0f);
    // The flame phase runs on while the balloon hangs still: 0.1 s from the single step plus the
    // 30 s run, at 0.8 per second, gives 24.08.
    EXPECT_NEAR(g_balloon.flamePhase, 0.8f * 30.1f, 1e-3f);
}

TEST_F(Balloon, SpaceLiftsItNeverAbove236AndTheRiderHangsBelowNothing) {
    g_balloon.placed = g_balloon.riding = true;
    g_balloon.position = {-5.5f, 234.0f, -5.5f};
    keys = {GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT};  // Space wins
    run(2.0f, 0.05f);
    // Two seconds of lift from 234 would pass the ceiling, so the exact 236 and the zero speed
    // show the clamp at work.
    EXPECT_FLOAT_EQ(g_balloon.position.y, 236.0f);
    EXPECT_FLOAT_EQ(g_balloon.velocity.y, 0.0f);
    EXPECT_EQ(camera.position, g_balloon.position + glm::vec3(0.0f, 0.6f, 0.0f));
    EXPECT_FALSE(camera.onGround);
    EXPECT_TRUE(ridingAnything());
}

TEST_F(Balloon, HighAboveTheGroundOrDeepWaterClearanceDoesNotHoldIt) {
    // 31 blocks of air over the floor: the floor is out of the scan.
    g_balloon.placed = true;
    g_balloon.position = {-5.5f, GROUND + 31.5f, -5.5f};
    g_balloon.velocity.y = -1.0f;
    step(0.1f);
    // The speed changes before the move: -1 becomes -1.09, which over 0.1 s covers 0.109 blocks.
    EXPECT_NEAR(g_balloon.position.y, GROUND + 31.5f - 0.109f, 1e-4f);
    // Over the pool, water counts as empty: it sinks into the water column.
    for (int y = 30; y <= FLOOR_Y; ++y) world.setBlock(5, y, 5, B_WATER);
    world.setBlock(5, 29, 5, B_AIR);
    // One block over the surface is inside the 2 block clearance, so a scan that took water for
    // ground would not let it sink.
    g_balloon.position = {5.5f, GROUND + 1.0f, 5.5f};
    g_balloon.velocity = glm::vec3(0.0f, -1.0f, 0.0f);
    step(0.1f);
    EXPECT_LT(g_balloon.position.y, GROUND + 1.0f);
}

TEST_F(Loose, AHoverBlockSettlesWithVy0AndDriftsAwayFromThePlayer) {
    g_hoverBlocks.clear();
    HoverPhysBlock h;
    h.position = {-6.5f, GROUND + 3.0f, -6.5f};
    g_hoverBlocks.push_back(h);
    run(10.0f, 0.02f);
    const HoverPhysBlock& b = g_hoverBlocks[0];
    EXPECT_FLOAT_EQ(b.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(b.position.y, GROUND + 0.5f);

    // Within 1.8 blocks of the player it is pushed away along the floor.
    camera.position = {-6.5f, GROUND, -5.5f};
    // The player stands exactly one block away along z, so the push must be purely -z and x must
    // stay at zero.
    g_hoverBlocks[0].velocity = glm::vec3(0.0f);
    step(0.02f);
    EXPECT_LT(g_hoverBlocks[0].velocity.z, -0.1f);
    EXPECT_NEAR(g_hoverBlocks[0].velocity.x, 0.0f, 1e-6f);
    // A dead block is left alone.
    g_hoverBlocks[0].alive = false;
    const glm::vec3 at = g_hoverBlocks[0].position;
    step(0.02f);
    EXPECT_EQ(g_hoverBlocks[0].position, at);
    g_hoverBlocks.clear();
}

TEST_F(Loose, HeldBlocksAndCarriedBlobsStayInFrontOfTheEyeAsTheViewTurns) {
    g_hoverBlocks.clear();
    HoverPhysBlock h;
    h.held = true;
    g_hoverBlocks.push_back(h);
    NPC blob;
    blob.kind = MobKind::WaterBlob;
    blob.blobFrozen = true;
    const NpcId id = npcs.admit(blob);
    for (glm::vec3 front : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 0.6f, -0.8f)}) {
        camera.front = front;
        // The shares of the gap closed would be 12 * 0.1 = 1.2 and 14 * 0.1 = 1.4. Both are capped
        // at the whole gap, which is why the positions can be compared exactly.
        step(0.1f);  // a long frame: straight there
        EXPECT_EQ(g_hoverBlocks[0].position, camera.eye() + 2.2f * front + glm::vec3(0, -0.3f, 0));
        EXPECT_EQ(npcs.find(id)->pos, camera.eye() + 2.0f * front + glm::vec3(0, -0.5f, 0));
    }
    // Short frames close in by 12 and 14 per second of the gap.
    const glm::vec3 blockFrom = g_hoverBlocks[0].position, blobFrom = npcs.find(id)->pos;
    camera.front = glm::vec3(0, 0, 1);
    step(0.01f);
    const glm::vec3 blockTo = camera.eye() + 2.2f * camera.front + glm::vec3(0, -0.3f, 0);
    // In a 0.01 s frame the shares stay below one: 12 * 0.01 = 0.12 for the block and 14 * 0.01 =
    // 0.14 for the blob.
    EXPECT_NEAR(glm::length(g_hoverBlocks[0].position - blockFrom), 0.12f * glm::length(blockTo - blockFrom), 1e-4f);
    const glm::vec3 blobTo = camera.eye() + 2.0f * camera.front + glm::vec3(0, -0.5f, 0);
    EXPECT_NEAR(glm::length(npcs.find(id)->pos - blobFrom), 0.14f * glm::length(blobTo - blobFrom), 1e-4f);
    g_hoverBlocks.clear();
}
