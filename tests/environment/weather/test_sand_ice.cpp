/*
 * Runs the sandstorm and blizzard block steps over a small flat world and judges them by the
 * blocks left behind. Ground is poked into place, stepSand or stepIce is called many times with a
 * fixed step, and the cells are then compared with a snapshot, looked up or counted. In the sand
 * tests the player and an NPC reach the code through global hooks. The camera behind g_camera is a
 * local, so the steps have to run inside the test body.
 */
#include <cmath>
#include <map>

#include "storm_fixture.h"

namespace {

struct SandIce : StormTest {};

TEST_F(SandIce, SandstormSandLandsOnlyOnOpenLooseGroundNearThePlayer) {
    plain(3, B_DIRT, 60);
    // Stripes of ground kinds, and a stone pillar topped above 200.
    const BlockType tops[] = {B_DIRT, B_GRASS, B_SAND, B_GRAVEL, B_STONE, B_SNOW};
    // In C++ the remainder of a negative x is zero or negative, so 6 is added before the second
    // remainder: x = -47 gives -5, then 1, which is grass.
    for (int x = -48; x < 64; ++x)
        for (int z = -48; z < 64; ++z) poke(world, x, 60, z, tops[((x % 6) + 6) % 6]);
    // The dirt cap at y 205 is ground of a kind that takes sand, so the height check further down
    // is what tells whether the limit of 200 holds.
    for (int x = 4; x < 8; ++x)
        for (int z = 4; z < 8; ++z)
            for (int y = 61; y <= 205; ++y) poke(world, x, y, z, y == 205 ? B_DIRT : B_STONE);
    // The player, an NPC and a protected patch.
    Camera cam;
    cam.walking = true;
    cam.position = glm::vec3(-2.5f, 61.0f, 1.5f);
    g_camera = &cam;
    const BodyBox npc{{10.2f, 61.0f, -3.8f}, {10.8f, 62.8f, -3.2f}};
    g_blockEditHooks.npcBodies = [&](std::vector<BodyBox>& out) { out.push_back(npc); };
    GroupPerms::get().createGroup("keep");
    GroupPerms::get().addRegion("keep", {-20, 0, -20}, {-12, 255, -12}, "keep");

    // Goes up to y 206, the cell above the pillar's cap, so sand landing there would show as a
    // change.
    std::map<std::tuple<int, int, int>, BlockType> before;
    for (int x = -48; x < 64; ++x)
        for (int z = -48; z < 64; ++z)
            for (int y = 60; y <= 206; ++y) before[{x, y, z}] = at(x, y, z);
    ws.sandFactor = 1.0f;
    ws.playerPos = cam.position;
    for (int i = 0; i < 600; ++i) ws.stepSand(0.1f, &access);

    int landed = 0;
    for (const auto& [k, b] : before) {
        const auto [x, y, z] = k;
        const BlockType now = at(x, y, z);
        if (now == b) continue;
        SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
        ASSERT_EQ(b, B_AIR);
        ASSERT_EQ(now, B_SAND);
        ++landed;
        const BlockType below = at(x, y - 1, z);
        EXPECT_TRUE(below == B_DIRT || below == B_GRASS || below == B_SAND || below == B_GRAVEL);
        EXPECT_LE(y - 1, 200);
        // Measured from the cell's centre: x = 27 lies 30.0 from the player at -2.5 and passes, x
        // = 28 lies 31.0 away and fails.
        EXPECT_LE(std::abs(x + 0.5f - cam.position.x), 30.5f);
        EXPECT_LE(std::abs(z + 0.5f - cam.position.z), 30.5f);
        EXPECT_FALSE(x >= -20 && x <= -12 && z >= -20 && z <= -12) << "protected";
        EXPECT_FALSE(x == -3 && z == 1 && y <= 62) << "in the player";
        EXPECT_FALSE(x == 10 && z == -4 && y <= 62) << "in the NPC";
    }
    EXPECT_GT(landed, 300);
}

TEST_F(SandIce, SandNeverBuriesABody) {
    // Stone everywhere but three dirt columns: the player's, an NPC's and a free one.
    plain(2, B_STONE, 60);
    for (glm::ivec2 c : {glm::ivec2{-3, 1}, glm::ivec2{10, -4}, glm::ivec2{5, 5}}) poke(world, c.x, 60, c.y, B_DIRT);
    Camera cam;
    cam.walking = true;
    cam.position = glm::vec3(-2.5f, 61.0f, 1.5f);
    g_camera = &cam;
    g_blockEditHooks.npcBodies = [](std::vector<BodyBox>& out) {
        out.push_back({{10.2f, 61.0f, -3.8f}, {10.8f, 62.8f, -3.2f}});
    };
    ws.sandFactor = 1.0f;
    ws.playerPos = cam.position;
    // 3000 s of storm, long enough for a single column to be hit. The free column at (5, 5) proves
    // that the other two did not stay empty for want of sand.
    for (int i = 0; i < 30000; ++i) ws.stepSand(0.1f, &access);
    EXPECT_EQ(at(-3, 61, 1), B_AIR);
    EXPECT_EQ(at(10, 61, -4), B_AIR);
    EXPECT_EQ(at(5, 61, 5), B_SAND) << "the free column took sand";
}

TEST_F(SandIce, BlizzardFreezesOnlyOpenWaterInTheBand) {
    plain(2, B_DIRT, 60);
    // Open water from 57 to 60 over most of the area; a leaf roof over one
    // strip; deep and high pools outside the band.
    for (int x = -24; x < 24; ++x)
        for (int z = -24; z < 24; ++z)
            for (int y = 57; y <= 60; ++y) poke(world, x, y, z, B_WATER);
    for (int x = -24; x < 24; ++x)
        for (int z = 0; z < 4; ++z) poke(world, x, 64, z, B_LEAVES);
    for (int x = 10; x < 14; ++x)
        for (int z = -20; z < -16; ++z) {
            // The shaft is emptied down to water at y 25; the high pool is moved by 4 in z so the
            // two do not share columns.
            for (int y = 25; y <= 60; ++y) poke(world, x, y, z, y == 25 ? B_WATER : B_AIR);
            for (int y = 121; y <= 125; ++y) poke(world, x, y, z - 4, y == 125 ? B_STONE : B_WATER);
        }
    ws.whiteout = 1.0f;
    ws.playerPos = glm::vec3(0.5f, 61.0f, 0.5f);
    for (int i = 0; i < 200; ++i) ws.stepIce(0.5f, &access);
    int iced = 0;
    for (int x = -24; x < 24; ++x)
        for (int z = -24; z < 24; ++z)
            for (int y = 1; y <= 130; ++y) {
                if (at(x, y, z) != B_ICE) continue;
                ++iced;
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
                EXPECT_EQ(y, 60) << "only the top of open water";
                EXPECT_FALSE(z >= 0 && z < 4) << "under leaves";
            }
    EXPECT_GT(iced, 200);
    EXPECT_EQ(count(B_WATER, {10, 25, -20}, {13, 25, -17}), 16);
    EXPECT_EQ(count(B_WATER, {10, 121, -24}, {13, 124, -21}), 64);
    // The condition lapses: no freezing, and the timer starts over.
    ws.whiteout = 0.5f;
    ws.stepIce(0.5f, &access);
    EXPECT_EQ(ws.iceTimer, 0.0f);
}

}  // namespace
