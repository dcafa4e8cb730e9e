#include <gtest/gtest.h>

#include <algorithm>

#include "support/world_fixture.h"

namespace {
bool queued(const std::vector<glm::ivec3>& q, glm::ivec3 p) { return std::find(q.begin(), q.end(), p) != q.end(); }

struct WriteScene : ::testing::Test {
    World w{WorldThreads::None};  // the queues are inspected: no fluid thread takes them
    MeshCounter meshes;
    void SetUp() override {
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
        meshes.install(w);
    }
    uint8_t waterAt(int x, int y, int z) {
        int cx, cz, lx, lz;
        worldToChunk(x, z, cx, cz, lx, lz);
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        return w.findChunkLocked(cx, cz)->water(cellIndex(lx, y, lz));
    }
    uint8_t lavaAt(int x, int y, int z) {
        int cx, cz, lx, lz;
        worldToChunk(x, z, cx, cz, lx, lz);
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        return w.findChunkLocked(cx, cz)->lava(cellIndex(lx, y, lz));
    }
    int metaAt(int x, int y, int z) {
        int cx, cz, lx, lz;
        worldToChunk(x, z, cx, cz, lx, lz);
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        Chunk* c = w.findChunkLocked(cx, cz);
        auto it = c->meta.find(cellIndex(lx, y, lz));
        return it == c->meta.end() ? -1 : it->second;
    }
};
}  // namespace

TEST_F(WriteScene, FluidLevelsAndQueues) {
    // Water gets level 8 and queues its own column.
    w.setBlock(5, 40, 5, B_WATER);
    EXPECT_EQ(waterAt(5, 40, 5), 8);
    EXPECT_TRUE(queued(w.waterPending, {5, 40, 5}));
    // Water beside the cell is queued when Air replaces a block next to it.
    poke(w, 6, 30, 5, B_WATER);
    w.waterPending.clear();
    w.waterPendingKeys.clear();
    w.setBlock(5, 40, 5, B_AIR);
    EXPECT_EQ(waterAt(5, 40, 5), 0);
    EXPECT_TRUE(queued(w.waterPending, {6, 30, 5}));
    EXPECT_FALSE(queued(w.waterPending, {5, 40, 5}));  // it is Air now
    const glm::ivec3 lavaPositions[] = {{5, 40, 5}, {4, 40, 5}, {6, 40, 5}, {5, 40, 4},
                                        {5, 40, 6}, {5, 39, 5}, {5, 41, 5}};
    EXPECT_EQ(w.lavaPending.size(), 7u);
    for (auto p : lavaPositions) EXPECT_TRUE(queued(w.lavaPending, p));
    // Lava gets level 7; Stone over water keeps the stale level byte.
    w.setBlock(2, 50, 2, B_LAVA);
    EXPECT_EQ(lavaAt(2, 50, 2), 7);
    w.setBlock(3, 50, 3, B_SWAMP_WATER);
    w.setBlock(3, 50, 3, B_STONE);
    EXPECT_EQ(waterAt(3, 50, 3), 8);
}

// The fluid thread takes its queues in order, so a write queues its cells in
// a fixed one: the column itself, then +x, -x, +z and -z, each from the top
// down, skipping cells already waiting; the lava cells from the written cell
// outwards.
TEST_F(WriteScene, QueuedFluidCellsKeepTheirOrder) {
    const glm::ivec3 water[] = {{5, 60, 5}, {5, 12, 5}, {6, 33, 5}, {6, 31, 5}, {4, 70, 5},
                                {5, 44, 6}, {5, 45, 4}, {5, 9, 4},  {7, 50, 5}};  // the last in no column
    for (const glm::ivec3& p : water) poke(w, p.x, p.y, p.z, B_SWAMP_WATER);
    w.scheduleWaterUpdate(6, 31, 5);  // waiting already: not queued twice
    w.setBlock(5, 40, 5, B_AIR);
    const std::vector<glm::ivec3> expected = {{6, 31, 5}, {5, 60, 5}, {5, 12, 5}, {6, 33, 5},
                                              {4, 70, 5}, {5, 44, 6}, {5, 45, 4}, {5, 9, 4}};
    EXPECT_EQ(w.waterPending, expected);
    EXPECT_EQ(w.waterPendingKeys.size(), expected.size());
    const std::vector<glm::ivec3> lava = {{5, 40, 5}, {4, 40, 5}, {6, 40, 5}, {5, 40, 4},
                                          {5, 40, 6}, {5, 39, 5}, {5, 41, 5}};
    EXPECT_EQ(w.lavaPending, lava);
    // A second write beside it queues only what is not waiting yet.
    w.setBlock(5, 41, 5, B_AIR);
    EXPECT_EQ(w.waterPending, expected);
    EXPECT_EQ(w.lavaPending.size(), lava.size() + 5);
    EXPECT_EQ(w.lavaPending.back(), glm::ivec3(5, 42, 5));
}

TEST_F(WriteScene, WaterAcrossABorderIsQueued) {
    poke(w, -1, 20, 3, B_WATER);  // chunk -1, local x 15
    w.setBlock(0, 20, 3, B_AIR);  // chunk 0, local x 0
    EXPECT_TRUE(queued(w.waterPending, {-1, 20, 3}));
}

TEST_F(WriteScene, MetaRules) {
    w.setBlock(1, 10, 1, B_RAIL, 3);
    EXPECT_EQ(metaAt(1, 10, 1), 3);
    w.setBlock(1, 10, 1, B_STONE);  // 255 over a non-Air block keeps the meta
    EXPECT_EQ(metaAt(1, 10, 1), 3);
    w.setBlock(1, 10, 1, B_STONE, 5);
    EXPECT_EQ(metaAt(1, 10, 1), 5);
    w.setBlock(1, 10, 1, B_AIR);
    EXPECT_EQ(metaAt(1, 10, 1), -1);
}

TEST_F(WriteScene, RemeshCountsByPosition) {
    struct Case { int x, z, chunks; };
    // Inner cell, x border, z border, corner (local 15, 0).
    const Case cases[] = {{5, 5, 1}, {0, 5, 2}, {5, 15, 2}, {15, 0, 3}, {-1, -1, 3}, {-16, -16, 1}};  // the last one's neighbours are not loaded
    for (const Case& k : cases) {
        meshes.builds.clear();
        w.setBlock(k.x, 100, k.z, B_GLASS);
        EXPECT_EQ(meshes.total(), k.chunks) << k.x << "," << k.z;
    }
    // The corner (15, 0) re-meshes its own chunk, cx + 1 and cz - 1.
    meshes.builds.clear();
    w.setBlock(15, 101, 0, B_GLASS);
    EXPECT_EQ(meshes.builds.count({0, 0}), 1u);
    EXPECT_EQ(meshes.builds.count({1, 0}), 1u);
    EXPECT_EQ(meshes.builds.count({0, -1}), 1u);
}

TEST_F(WriteScene, IgnoredWritesChangeNothing) {
    w.setBlock(5, 256, 5, B_WATER);
    w.setBlock(5, -1, 5, B_WATER);
    w.setBlock(1000, 10, 1000, B_AIR);
    w.setBlock(INT32_MAX, 10, INT32_MIN, B_AIR);
    EXPECT_TRUE(w.waterPending.empty());
    EXPECT_TRUE(w.lavaPending.empty());
    EXPECT_TRUE(w.fallChecks.empty());
    EXPECT_EQ(meshes.total(), 0);
}

TEST_F(WriteScene, ModifiedFlagAndGrassDirty) {
    Chunk* c = addChunk(w, 0, 0);
    EXPECT_FALSE(c->modified.load());
    w.grassDirty = false;
    w.setBlock(1, 1, 1, B_STONE);
    EXPECT_TRUE(c->modified.load());
    EXPECT_TRUE(w.grassDirty.load());
}

TEST_F(WriteScene, LooseBlocksAreQueued) {
    poke(w, 4, 10, 4, B_STONE);
    poke(w, 4, 11, 4, B_SAND);
    w.setBlock(4, 10, 4, B_AIR);
    EXPECT_TRUE(queued(w.fallChecks, {4, 11, 4}));
    w.fallChecks.clear();
    w.setBlock(8, 30, 8, B_GRAVEL);
    EXPECT_TRUE(queued(w.fallChecks, {8, 30, 8}));
    for (BlockType b : {B_SAND, B_RED_SAND, B_SANDSTONE, B_TUNDRA_ROCK, B_TROPICAL_SAND, B_GRAVEL,
                        B_RIVER_STONES, B_SHELLY_SAND, B_SHELLY_TROPICAL_SAND})
        EXPECT_TRUE(isFallingType(b));
    EXPECT_FALSE(isFallingType(B_STONE));
    EXPECT_FALSE(isFallingType(static_cast<BlockType>(400)));
}

TEST_F(WriteScene, CollapseChecksRunOnNeighbours) {
    // Stone held only sideways by the block being removed collapses.
    poke(w, 5, 20, 5, B_STONE);
    poke(w, 6, 20, 5, B_STONE);
    w.setBlock(5, 20, 5, B_AIR);
    EXPECT_EQ(w.getBlock(6, 20, 5), B_AIR);
    ASSERT_EQ(w.fallingBlocks.size(), 1u);
    EXPECT_EQ(w.fallingBlocks[0].block, B_STONE);
    EXPECT_FLOAT_EQ(w.fallingBlocks[0].pos.x, 6.5f);
}
