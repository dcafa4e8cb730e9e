// The starter house: where it stands, its chest, and that it is registered
// once across regeneration and reload.
#include <gtest/gtest.h>

#include <memory>

#include "world/gen/column_probe.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/starter_house.h"
#include "world/world.h"

namespace {

TEST(StarterHouse, AnchorAndGround) {
    int lx = -1, lz = -1;
    EXPECT_FALSE(starterHouseAnchor(0, 0, lx, lz));
    int found = 0;
    for (int cx = -40; cx < 40; ++cx)
        for (int cz = -40; cz < 40; ++cz)
            if (starterHouseAnchor(cx, cz, lx, lz)) {
                ++found;
                // The hash takes the chunk's low corner in blocks, not its chunk coordinates.
                EXPECT_EQ(cellHash(uint32_t(cx * 16), uint32_t(cz * 16), 9999u) % 80u, 0u);
                EXPECT_TRUE(lx >= 6 && lx <= 9 && lz >= 5 && lz <= 10) << lx << "," << lz;
            }
    EXPECT_GT(found, 40);  // about one chunk in 80 of 6400
    EXPECT_LT(found, 140);
    const int wl = 96;
    // Both ends are inclusive: at water level 96, ground from 99 to 227 is accepted.
    const std::pair<int, bool> ground[] = {{98, false}, {99, true}, {227, true}, {228, false}};
    for (auto [G, ok] : ground) EXPECT_EQ(starterHouseGroundAccepts(G, wl), ok) << G;
}

TEST(StarterHouse, ChestHoldsNineStacks) {
    const ChestContents c = starterHouseChest();
    const std::pair<BlockType, uint32_t> want[9] = {{B_WOOD, 24},      {B_COAL_ORE, 18}, {B_IRON_ORE, 9},
                                                    {B_APPLE, 9},      {B_STONE, 20},    {B_COPPER_ORE, 9},
                                                    {B_TORCH, 8},      {B_DIAMOND_ORE, 2}, {B_CRAFTING_TABLE, 1}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(c[i].block, want[i].first);
        EXPECT_EQ(c[i].count, want[i].second);
    }
    for (int i = 9; i < 27; ++i) EXPECT_EQ(c[i].count, 0u);
}

TEST(StarterHouse, OnceAcrossRegenerationAndReload) {
    const std::string path = ::testing::TempDir() + "starter_once.vxl";
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = 77;
    const int wl = guardedWaterLevel(w->config.waterLevel);
    // The first chunk whose hash places a house on dry ground.
    ChunkPos home{0, 0};
    int lx = 0, lz = 0;
    bool have = false;
    // Both loops stop as soon as a home is found. A further call to the anchor function could
    // overwrite lx and lz, which are used below as the house's local position.
    for (int cx = -30; cx < 30 && !have; ++cx)
        for (int cz = -30; cz < 30 && !have; ++cz) {
            if (!starterHouseAnchor(cx, cz, lx, lz)) continue;
            // The search repeats the placement decision: the anchor from the hash, then the
            // terrain height at that anchor column. The cap of 200 lies inside the accepted range,
            // so it only narrows the choice.
            const int G = probeColumn(w->config, cx * 16 + lx, cz * 16 + lz).height;
            if (!starterHouseGroundAccepts(G, wl) || G > 200) continue;
            home = {cx, cz};
            have = true;
        }
    ASSERT_TRUE(have);
    int reports = 0;
    // One counter serves both worlds, so the final check covers the first build, the regeneration
    // and the reload together.
    auto hook = [&](glm::vec3) { ++reports; };
    w->onHouseNpcSpawn = hook;
    glm::ivec3 chest{0};
    // The second round generates the same chunk into fresh storage. Its blocks have to come out
    // again, but position, chest and report must not be registered twice.
    for (int round = 0; round < 2; ++round) {
        Chunk c(home);
        w->generateChunk(c);
        ASSERT_EQ(w->starterHousePositions.size(), 1u);
        const glm::ivec3 a = w->starterHousePositions[0];
        chest = {a.x + 2, a.y, a.z};
        // The stored position is one above the floor, and the chest stands two blocks along x from
        // it. With lx at most 9 this is local x 11 at most, inside the same chunk.
        EXPECT_EQ(c.get(cellIndex(lx + 2, a.y, lz)), B_CHEST);
        EXPECT_EQ(c.get(cellIndex(lx, a.y - 1, lz)), B_OAK_PLANKS);  // the floor
        EXPECT_EQ(c.get(cellIndex(lx - 2, a.y + 9, lz + 3)), B_STONE_BRICKS);  // chimney top
        // Changing one stack in the first round shows whether the second round refills the chest:
        // a refill would bring the 24 Wood back.
        if (round == 0) w->getChest(chest)[0].count = 3;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(w->getChest(chest)[0].count, 3u);
    EXPECT_EQ(w->getChest(chest)[8].block, B_CRAFTING_TABLE);
    ASSERT_TRUE(w->saveStructures(path));

    auto again = std::make_unique<World>(WorldThreads::None);
    // The config is copied so that the same seed puts the house in the same chunk. The saved
    // structures are loaded before generating, because that record tells the new world that the
    // house was already reported.
    again->config = w->config;
    again->loadStructures(path);
    again->onHouseNpcSpawn = hook;
    Chunk c(home);
    again->generateChunk(c);
    EXPECT_EQ(reports, 1);
}

}  // namespace
