/*
 * Drives comets through their whole life against a flat dirt ground whose top layer is y 60:
 * spawn, flight, impact, crater, rubble, fading and the draw batch. The tests spawn a comet at a
 * target, step the simulation by hand and then read blocks back from the world. A landed comet
 * stays in the list until its flash and trail are spent, so the checks after a landing can still
 * index it.
 */
#include <cmath>

#include "environment/storm/storm_batches.h"
#include "storm_fixture.h"

namespace {

struct Comets : StormTest {
    void SetUp() override {
        StormTest::SetUp();
        plain(2, B_DIRT, 60);
    }
    // Stops as soon as no comet is still in flight, and at once when the list is empty. The limit
    // of 200 steps keeps a comet that never hits from hanging the test: it allows 10 s at the
    // default step and 4 s at 0.02.
    void land(float dtStep = 0.05f) {
        for (int i = 0; i < 200 && std::any_of(ws.comets.begin(), ws.comets.end(), [](const Comet& c) { return !c.impacted; }); ++i)
            ws.updateComets(dtStep, &access);
    }
};

TEST_F(Comets, ASizeZeroCraterIsSymmetricAboutItsColumn) {
    // The negative column tells flooring from truncation: its centre x is -8.5, which floors to
    // cell -9 but truncates to -8.
    for (glm::ivec2 col : {glm::ivec2{4, 5}, glm::ivec2{-9, -7}}) {
        SCOPED_TRACE(testing::Message() << col.x << "," << col.y);
        // Each column needs a fresh start, because the test reads comets[0] and counts rubble up
        // to 8 blocks out, and the two search areas overlap.
        SetUp();
        ws.spawnComet(glm::vec3(col.x + 0.5f, 60.5f, col.y + 0.5f), 0.0f);
        const Comet& c = ws.comets[0];
        // A comet starts 60 blocks above its target: 60.5 + 60 = 120.5.
        EXPECT_NEAR(c.pos.y, 120.5f, 1e-4f);
        EXPECT_LE(std::abs(c.pos.x - (col.x + 0.5f)), 3.0f);
        EXPECT_NEAR(glm::length(c.vel), 40.0f, 1e-3f);
        EXPECT_EQ(c.headRadius, 0.6f);
        EXPECT_EQ(c.impactRadius, 3.0f);
        land();
        ASSERT_TRUE(ws.comets[0].impacted);
        EXPECT_EQ(ws.comets[0].pos, ws.comets[0].target);
        // The centre column: Air from the impact height up, Gravel below.
        for (int y = 60; y <= 63; ++y) EXPECT_EQ(at(col.x, y, col.y), B_AIR) << y;
        EXPECT_EQ(at(col.x, 59, col.y), B_GRAVEL);
        // The rim: Cobblestone under the cleared cell two columns out.
        for (glm::ivec2 o : {glm::ivec2{2, 0}, glm::ivec2{-2, 0}, glm::ivec2{0, 2}, glm::ivec2{0, -2}}) {
            EXPECT_EQ(at(col.x + o.x, 60, col.y + o.y), B_AIR);
            EXPECT_EQ(at(col.x + o.x, 59, col.y + o.y), B_COBBLESTONE);
        }
        // Mirror symmetry inside the crater.
        for (int dx = -3; dx <= 3; ++dx)
            for (int dz = -3; dz <= 3; ++dz)
                for (int y = 55; y <= 66; ++y) {
                    // Only cells within radius 3 are compared, since rubble may lie outside: (3,
                    // 3) gives 18 > 9 and is skipped.
                    if (dx * dx + dz * dz > 9) continue;
                    // This compares with the opposite cell through the centre; the next check
                    // swaps dx and dz, which is a reflection across the diagonal.
                    ASSERT_EQ(at(col.x + dx, y, col.y + dz), at(col.x - dx, y, col.y - dz)) << dx << "," << dz << "," << y;
                    ASSERT_EQ(at(col.x + dx, y, col.y + dz), at(col.x + dz, y, col.y + dx)) << dx << "," << dz << "," << y;
                }
        // Eight rubble pieces on a ring of radius about 4.
        int pieces = 0;
        // The ground ends at y 60, so Gravel or Cobblestone from y 61 up can only be rubble.
        // Rounding to whole cells moves a piece off the ring, for example to (3, 3) at 4.24, hence
        // the range of 3 to 5.
        for (int dx = -8; dx <= 8; ++dx)
            for (int dz = -8; dz <= 8; ++dz)
                for (int y = 61; y <= 64; ++y) {
                    const BlockType b = at(col.x + dx, y, col.y + dz);
                    if (b != B_GRAVEL && b != B_COBBLESTONE) continue;
                    ++pieces;
                    const float d = std::hypot(dx, dz);
                    EXPECT_GE(d, 3.0f);
                    EXPECT_LE(d, 5.0f);
                }
        EXPECT_EQ(pieces, 8);
    }
}

TEST_F(Comets, ATargetInsideTheGroundIsHitWhenTheHeadComesWithinOneBlock) {
    ws.spawnComet(glm::vec3(0.5f, 55.5f, 0.5f), 1.0f);
    for (int i = 0; i < 400; ++i) {
        // This must be a copy, since the update below moves the comet and the prediction needs the
        // position and velocity from before the step.
        const Comet before = ws.comets[0];
        const float next = before.pos.y + before.vel.y * 0.01f;
        ws.updateComets(0.01f, &access);
        // The equality works both ways: a hit one step early fails just as a late one does. The
        // limit is the target height plus one block, 55.5 + 1 = 56.5.
        ASSERT_EQ(ws.comets[0].impacted, next <= 56.5f) << i;
        if (ws.comets[0].impacted) return;
    }
    FAIL() << "never hit";
}

TEST_F(Comets, TwoCometsFlyAndLandIndependently) {
    ws.spawnComet(glm::vec3(-10.5f, 60.5f, 0.5f), 0.0f);
    ws.spawnComet(glm::vec3(12.5f, 60.5f, 0.5f), 2.0f);
    land(0.02f);
    ASSERT_EQ(ws.comets.size(), 2u);
    // The target x of -10.5 lies in cell -11, so that is the centre column of the first crater.
    EXPECT_EQ(at(-11, 59, 0), B_GRAVEL);
    EXPECT_EQ(at(12, 59, 0), B_GRAVEL);
    // Both fade out: the flash is spent and the trails die.
    for (int i = 0; i < 200; ++i) ws.updateComets(0.02f, &access);
    EXPECT_TRUE(ws.comets.empty());
}

TEST_F(Comets, WithoutAWorldACometKeepsFalling) {
    ws.spawnComet(glm::vec3(0.5f, 60.5f, 0.5f), 0.0f);
    // Five seconds at about 40 blocks per second is some 200 blocks, enough to fall from y 120.5
    // to below 0.
    for (int i = 0; i < 100; ++i) ws.updateComets(0.05f, nullptr);
    ASSERT_EQ(ws.comets.size(), 1u);
    EXPECT_FALSE(ws.comets[0].impacted);
    EXPECT_LT(ws.comets[0].pos.y, 0.0f);
    EXPECT_FALSE(ws.comets[0].trail.empty());
    EXPECT_LE(ws.comets[0].trail.size(), 52u);
    // The ground in the comet's path is still whole: 17 by 17 columns, three layers deep.
    EXPECT_EQ(count(B_DIRT, {-8, 58, -8}, {8, 60, 8}), 17 * 17 * 3);
}

TEST_F(Comets, ChestsAndClaimsInACraterStand) {
    const glm::ivec3 chest{1, 61, 0}, buried{0, 59, 1}, claimed{-1, 60, 0};
    poke(world, chest.x, chest.y, chest.z, B_CHEST);
    world.getChest(chest)[0] = ChestSlot{B_DIRT, 9, IT_NONE};
    poke(world, buried.x, buried.y, buried.z, B_CHEST);
    // The result is dropped on purpose: the call is there so that world.chests has an entry for
    // the buried chest, which the count below expects to survive.
    world.getChest(buried);
    // The hook is global and captures the local by reference, so it is valid only while this test
    // body runs.
    g_blockEditHooks.claimRefuses = [&](glm::ivec3 c, const std::string&) { return c == claimed; };
    ws.spawnComet(glm::vec3(0.5f, 60.5f, 0.5f), 3.0f);
    land();
    EXPECT_EQ(at(chest.x, chest.y, chest.z), B_CHEST);
    EXPECT_EQ(world.getChest(chest)[0].count, 9);
    EXPECT_EQ(at(buried.x, buried.y, buried.z), B_CHEST);
    EXPECT_EQ(world.chests.count(buried), 1u);
    EXPECT_EQ(at(claimed.x, claimed.y, claimed.z), B_DIRT);
    EXPECT_EQ(at(0, 60, 0), B_AIR) << "the rest of the crater is dug";
}

TEST_F(Comets, ALargeImpactMeshesEachTouchedChunkOnceInItsFrame) {
    MeshCounter meshes;
    meshes.install(world);
    // On a chunk corner, so the crater and its rubble reach four chunks.
    ws.spawnComet(glm::vec3(0.5f, 60.5f, 0.5f), 3.0f);
    // Moving the head to 0.7 above the target makes the impact fall within the single update
    // below, so all mesh builds counted belong to that one frame.
    ws.comets[0].pos = glm::vec3(0.5f, 61.2f, 0.5f);
    ws.updateOver(0.05f, &access, glm::vec3(0, 1, 0));
    ASSERT_TRUE(ws.comets[0].impacted);
    EXPECT_EQ(at(0, 60, 0), B_AIR);
    EXPECT_GE(meshes.builds.size(), 4u);
    for (const auto& [chunk, n] : meshes.builds) EXPECT_EQ(n, 1) << chunk.first << "," << chunk.second;
}

TEST_F(Comets, DrawingHeadStreakTrailAndFlash) {
    const CameraAxes cam;
    std::vector<float> out;
    buildCometBatch(ws, cam, out);
    EXPECT_TRUE(out.empty());
    ws.spawnComet(glm::vec3(0.5f, 60.5f, 0.5f), 1.0f);
    ws.updateComets(0.01f, &access);
    const size_t trail = ws.comets[0].trail.size();
    buildCometBatch(ws, cam, out);
    // Each quad is two triangles, six vertices of PRECIP_FLOATS floats. In flight there are two
    // quads per trail particle and ten that don't depend on the trail.
    EXPECT_EQ(out.size() / (6 * PRECIP_FLOATS), 2 * trail + 4 + 6);
    land();
    buildCometBatch(ws, cam, out);
    // The vector still held the earlier batch, so this exact count also requires that
    // buildCometBatch starts over instead of appending. After impact only two quads remain besides
    // the trail.
    EXPECT_EQ(out.size() / (6 * PRECIP_FLOATS), 2 * ws.comets[0].trail.size() + 2);
}

}  // namespace
