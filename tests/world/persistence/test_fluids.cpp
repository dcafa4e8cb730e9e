#include <gtest/gtest.h>

#include <algorithm>

#include "fluid_scene.h"

namespace {

struct FluidCase {
    const char* name;
    BlockType block;
    int reach;  // cells a source spreads on flat ground
};

class FluidReach : public ::testing::TestWithParam<FluidCase> {};

void step(World& w, BlockType b) {
    if (b == B_LAVA) w.updateLava();
    else w.updateWater();
}

uint8_t levelOf(World& w, BlockType b, int x, int y, int z) {
    return b == B_LAVA ? lavaLevelAt(w, x, y, z) : waterLevelAt(w, x, y, z);
}

}  // namespace

// A source on flat stone spreads one ring per step, down to level 1 at its reach.
TEST_P(FluidReach, SourceOnFlatStone) {
    const FluidCase& fc = GetParam();
    World w(WorldThreads::None);
    fillBox(w, -12, 10, -12, 12, 10, 12, B_STONE);
    // Placed and queued alone (a block write also queues the lava cells around it).
    poke(w, 0, 11, 0, fc.block);
    if (fc.block == B_LAVA) w.scheduleLavaUpdate(0, 11, 0);
    else w.scheduleWaterUpdate(0, 11, 0);
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int ring = 1; ring <= fc.reach + 2; ++ring) {
        step(w, fc.block);
        for (auto& d : dirs) {
            const int k = std::min(ring, fc.reach);
            // The ring just reached holds the fluid, the next one is still dry.
            EXPECT_EQ(w.getBlock(d[0] * k, 11, d[1] * k), fc.block) << "ring " << ring;
            EXPECT_EQ(w.getBlock(d[0] * (k + 1), 11, d[1] * (k + 1)), B_AIR) << "ring " << ring;
        }
    }
    const int source = fc.reach + 1;  // 8 for water, 7 for lava
    for (int k = 1; k <= fc.reach; ++k) EXPECT_EQ(levelOf(w, fc.block, k, 11, 0), source - k);
    EXPECT_EQ(levelOf(w, fc.block, fc.reach, 11, 0), 1);
    // Diagonal cells are reached through two steps, one level lower each.
    EXPECT_EQ(levelOf(w, fc.block, 1, 11, 1), source - 2);
    EXPECT_EQ(w.getBlock(0, 12, 0), B_AIR);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FluidReach,
                         ::testing::Values(FluidCase{"Water", B_WATER, 7}, FluidCase{"Lava", B_LAVA, 6}),
                         [](const auto& info) { return info.param.name; });

// Water over a deep shaft falls one cell a step and only spreads at the bottom.
TEST(Fluids, FillsBottomFirst) {
    World w(WorldThreads::None);
    fillBox(w, -4, 1, -4, 4, 20, 4, B_STONE);
    fillBox(w, 0, 11, 0, 0, 20, 0, B_AIR);   // 10-deep shaft below y 21
    fillBox(w, 1, 11, 0, 3, 11, 0, B_AIR);   // a tunnel leading off the bottom
    w.setBlock(0, 21, 0, B_WATER);
    for (int s = 1; s <= 10; ++s) {
        w.updateWater();
        EXPECT_EQ(w.getBlock(0, 21 - s, 0), B_WATER) << "step " << s;
        EXPECT_EQ(w.getBlock(1, 11, 0), B_AIR) << "step " << s;
        EXPECT_EQ(w.getBlock(1, 21, 0), B_AIR) << "no sideways spread on top";
    }
    w.updateWater();
    EXPECT_EQ(w.getBlock(1, 11, 0), B_WATER);
    EXPECT_EQ(waterLevelAt(w, 1, 11, 0), 7);
}

TEST(Fluids, RaisesLowerNeighbourButNeverLowersASource) {
    World w(WorldThreads::None);
    fillBox(w, -3, 10, -3, 6, 10, 3, B_STONE);
    fillBox(w, -3, 11, -3, 6, 11, 3, B_STONE);
    // A channel along x at y 11: levels 5 and 3 side by side, then a generated
    // (level 0, counted as source) cell beyond.
    fillBox(w, 0, 11, 0, 2, 11, 0, B_WATER);
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        Chunk* c = w.findChunkLocked(0, 0);
        c->setWater(cellIndex(0, 11, 0), 5);
        c->setWater(cellIndex(1, 11, 0), 3);
        c->setWater(cellIndex(2, 11, 0), 0);
    }
    w.scheduleWaterUpdate(0, 11, 0);
    w.scheduleWaterUpdate(1, 11, 0);
    w.updateWater();
    EXPECT_EQ(waterLevelAt(w, 1, 11, 0), 4);
    // The raised cell spreads 3 next; the level-0 cell beyond counts as a source (8).
    w.updateWater();
    EXPECT_EQ(waterLevelAt(w, 2, 11, 0), 0);
}

TEST(Fluids, WaterBesideLavaLeavesBothAlone) {
    World w(WorldThreads::None);
    fillBox(w, -3, 10, -3, 3, 10, 3, B_OBSIDIAN);
    w.setBlock(0, 11, 0, B_WATER);
    w.setBlock(1, 11, 0, B_LAVA);
    for (int i = 0; i < 3; ++i) {
        w.updateWater();
        w.updateLava();
    }
    EXPECT_EQ(w.getBlock(0, 11, 0), B_WATER);
    EXPECT_EQ(w.getBlock(1, 11, 0), B_LAVA);
    EXPECT_EQ(waterLevelAt(w, 0, 11, 0), 8);
    EXPECT_EQ(lavaLevelAt(w, 1, 11, 0), 7);
    EXPECT_EQ(w.getBlock(-1, 11, 0), B_WATER);
    EXPECT_EQ(w.getBlock(2, 11, 0), B_LAVA);
}

// A chunk whose generation has not finished receives no fluid; the source waits.
TEST(Fluids, WaitsForUnfinishedChunk) {
    World w(WorldThreads::None);
    fillBox(w, 10, 10, 0, 15, 10, 0, B_STONE);
    Chunk* next = addChunk(w, 1, 0);
    next->genDone.store(false);
    fillBox(w, 16, 10, 0, 18, 10, 0, B_STONE);
    w.setBlock(15, 11, 0, B_WATER);
    Chunk* here = addChunk(w, 0, 0);
    here->modified.store(false);
    w.updateWater();
    EXPECT_EQ(w.getBlock(16, 11, 0), B_AIR);
    EXPECT_EQ(w.getBlock(14, 11, 0), B_WATER);
    EXPECT_FALSE(next->modified.load());
    EXPECT_TRUE(here->modified.load());
    {
        std::lock_guard<std::mutex> lk(w.waterMutex);
        EXPECT_NE(std::find(w.waterPending.begin(), w.waterPending.end(), glm::ivec3(15, 11, 0)),
                  w.waterPending.end());
    }
    next->genDone.store(true);
    w.updateWater();
    EXPECT_EQ(w.getBlock(16, 11, 0), B_WATER);
    EXPECT_EQ(waterLevelAt(w, 16, 11, 0), 7);
    EXPECT_TRUE(next->modified.load());
    EXPECT_TRUE(next->needsRemesh.load());
}

TEST(Fluids, QueuedCellOfVanishedChunkIsSkipped) {
    World w(WorldThreads::None);
    w.scheduleWaterUpdate(100, 50, 100);
    w.scheduleLavaUpdate(-100, 50, -100);
    w.updateWater();
    w.updateLava();
    EXPECT_TRUE(w.waterPending.empty());
    EXPECT_TRUE(w.lavaPending.empty());
    EXPECT_TRUE(w.chunks.empty());
}

TEST(Fluids, SetWaterSourcePlacesAndQueues) {
    World w(WorldThreads::None);
    fillBox(w, -2, 10, -2, 2, 10, 2, B_STONE);
    w.setWaterSource(0, 11, 0);
    EXPECT_EQ(w.getBlock(0, 11, 0), B_WATER);
    EXPECT_EQ(waterLevelAt(w, 0, 11, 0), 8);
    EXPECT_EQ(w.waterPending.size(), 5u);
    w.updateWater();
    EXPECT_EQ(waterLevelAt(w, 1, 11, 0), 7);
    // Out of range or unloaded: nothing happens.
    w.setWaterSource(0, 256, 0);
    w.setWaterSource(500, 11, 0);
    EXPECT_EQ(w.getBlock(500, 11, 0), B_AIR);
}
