// The spawn rotunda: anchors, switch, chest, oculus, foundation, and a build
// that comes out the same chunk by chunk.
#include <gtest/gtest.h>

#include <cmath>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/gen/structures/landmarks.h"

namespace {

// Unlike the sanctuary's table, this one is floored, so negative entries move outward: i = 1 gives
// 18.48 and 18, while i = 7 gives -18.48 and -19. Truncation would give -18 there and shift the
// pillar.
TEST(SpawnRotunda, PillarAnchorsAreTheFloorsOfTheSinglePrecisionProducts) {
    // The table, as laid out around the axis; 4 and 8 take -1 from tiny negatives.
    const int expected[16][2] = {{20, 0},   {18, 7},    {14, 14},   {7, 18},  {-1, 20}, {-8, 18},
                                 {-15, 14}, {-19, 7},   {-20, -1},  {-19, -8}, {-15, -15},
                                 {-8, -19}, {0, -20},   {7, -19},   {14, -15}, {18, -8}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(ROTUNDA_PILLARS[i][0], expected[i][0]) << i;
        EXPECT_EQ(ROTUNDA_PILLARS[i][1], expected[i][1]) << i;
        const float a = static_cast<float>(i) * 0.39269909262657166f;
        EXPECT_EQ(static_cast<int>(std::floor(20.0f * std::cos(a))), expected[i][0]) << i;
        EXPECT_EQ(static_cast<int>(std::floor(20.0f * std::sin(a))), expected[i][1]) << i;
    }
}

TEST(SpawnRotunda, OnlyChunksMinus2To1InBothAxesAreReached) {
    // The arguments are the block coordinates of a chunk's low corner, so the chunks reached cover
    // blocks -32 to 31 on each axis.
    for (int c = -4; c <= 3; ++c) {
        const bool in = c >= -2 && c <= 1;
        EXPECT_EQ(rotundaReaches(16 * c, 0), in) << c;
        EXPECT_EQ(rotundaReaches(0, 16 * c), in) << c;
    }
}

TEST(SpawnRotunda, StarterStructuresOffLeavesNoBlockAndNoChest) {
    World on{WorldThreads::None}, off{WorldThreads::None};
    off.config.starterStructures = false;
    // The rotunda alone, over Air (it never writes Air).
    const BaseRegion marker = flatBase(-2, -2, 4, 4, 0, 0);
    CanvasCopy alone(marker);
    // This separate build serves as a mask: a cell that is not Air here is one the rotunda owns.
    buildSpawnRotunda(alone.cv(), 96);
    for (int cx = -2; cx <= 1; ++cx)
        for (int cz = -2; cz <= 1; ++cz) {
            auto a = generatedChunk(on, cx, cz);
            auto b = generatedChunk(off, cx, cz);
            // The marker region starts at chunk (-2, -2) and stores x first, four z entries per x.
            const Chunk& r = *alone.chunks[(cx + 2) * 4 + (cz + 2)];
            int rotundaCells = 0, wrong = 0;
            for (int i = 0; i < CHUNK_CELLS; ++i) {
                const BlockType rb = r.get(i);
                if (rb == B_AIR) {
                    wrong += a->get(i) != b->get(i);  // untouched by the rotunda: on equals off
                } else {
                    ++rotundaCells;
                    // The rotunda's block has to win over terrain, and no later generation step
                    // may replace it. Together with the Air branch this makes the world with the
                    // option on equal to the one with it off plus the rotunda, cell by cell.
                    wrong += a->get(i) != rb;
                }
            }
            EXPECT_EQ(wrong, 0) << cx << "," << cz;
            EXPECT_GT(rotundaCells, 0) << cx << "," << cz;
            EXPECT_FALSE(sameContent(*a, *b)) << cx << "," << cz;
        }
    EXPECT_TRUE(off.chests.empty());
    // All sixteen chunks of the rotunda have been generated by now, yet only one chest may be
    // registered.
    EXPECT_EQ(on.chests.size(), 1u);
}

TEST(SpawnRotunda, ChunkZeroHoldsTheFloorAndTheChestWithItsNineStacks) {
    World w{WorldThreads::None};  // water level 96
    auto c = generatedChunk(w, 0, 0);
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            // The floor lies at the water level plus 5, here 101, and fills all of chunk 0. Its
            // colour follows the parity of x and z; the chest stands one block above it.
            const BlockType b = c->get(cellIndex(lx, 101, lz));
            EXPECT_EQ(b, ((lx ^ lz) & 1) == 0 ? B_ALABASTER : B_MARBLE_BLACK) << lx << "," << lz;
        }
    EXPECT_EQ(c->get(cellIndex(2, 102, 0)), B_CHEST);
    ASSERT_EQ(w.chests.size(), 1u);
    const auto it = w.chests.find(glm::ivec3(2, 102, 0));
    ASSERT_NE(it, w.chests.end());
    const std::pair<BlockType, int> stacks[9] = {
        {B_DIAMOND_ORE, 3}, {B_IRON_ORE, 16},     {B_WOOD, 32},      {B_GOLD_ORE, 8},
        {B_MITHRIL_ORE, 4}, {B_RUNITE_ORE, 2},    {B_MARBLE_WHITE, 20}, {B_ALABASTER, 12},
        {B_EMERALD_ORE, 3}};
    // The slots after the ninth are checked too, so stray contents would be noticed.
    for (int i = 0; i < CHEST_SLOTS; ++i) {
        const ChestSlot& s = it->second[i];
        EXPECT_EQ(s.item, IT_NONE) << i;
        EXPECT_EQ(s.block, i < 9 ? stacks[i].first : B_AIR) << i;
        EXPECT_EQ(s.count, i < 9 ? stacks[i].second : 0) << i;
    }
    // Generated again after being emptied, the chest stays empty.
    it->second = ChestContents{};
    generatedChunk(w, 0, 0);
    // The chest is looked up again, because the iterator taken before generating might no longer
    // be valid. The entry exists but holds nothing, so what counts is that the position is
    // registered and not that it has items.
    EXPECT_EQ(w.chests.at(glm::ivec3(2, 102, 0))[0].count, 0);
}

TEST(SpawnRotunda, OculusLipFoundationAndDomeOnEmptyGround) {
    // At 96 and 140 the foundation has its full depth, while at 10 it would pass the bottom of the
    // world: 10 + 4 - 24 = -10, which is raised to 1.
    for (int wl : {96, 10, 140}) {
        const BaseRegion base = flatBase(-2, -2, 4, 4, 1, 0, B_STONE);  // Stone at y 0, Air above
        CanvasCopy cc(base);
        StructCanvas& cv = cc.cv();
        buildSpawnRotunda(cv, wl);
        SCOPED_TRACE(wl);
        // hd^2 = (x + .5)^2 + (z + .5)^2: 132.5 and 182.5 lie in the lip band, 210.5 beyond it.
        EXPECT_EQ(cv.get(11, wl + 34, 0), B_MARBLE_WHITE_DECOR);
        EXPECT_EQ(cv.get(13, wl + 34, 0), B_MARBLE_WHITE_DECOR);
        // Distances use cell centres, so the axis is a block corner and x 13, z 0 mirrors to x
        // -14, z -1: both have hd^2 182.5. A test centred on block (0, 0) would lose this
        // symmetry.
        EXPECT_EQ(cv.get(-14, wl + 34, -1), B_MARBLE_WHITE_DECOR);
        EXPECT_EQ(cv.get(14, wl + 34, 0), B_AIR);
        EXPECT_EQ(cv.get(10, wl + 34, 0), B_MARBLE_WHITE) << "the dome's top row (hd^2 110.5)";
        EXPECT_EQ(cv.get(8, wl + 34, 0), B_AIR) << "the oculus stays open";
        EXPECT_EQ(cv.get(0, wl + 35, 0), B_AIR);
        // The foundation's plug at the axis column reaches 25 below wl + 4, never y 0.
        const int bottom = std::max(1, wl + 4 - 24);  // hd^2 0.5: int(sqrt(624.5)) = 24
        for (int y = bottom; y <= wl + 4; ++y)
            EXPECT_EQ(cv.get(0, y, 0), (y & 1) == 0 ? B_MARBLE_WHITE : B_MARBLE_BLACK) << y;
        // Under the plug lies Air on deep foundations, but when the plug ends at 1 the Stone at y
        // 0 must survive.
        EXPECT_EQ(cv.get(0, bottom - 1, 0), bottom - 1 == 0 ? B_STONE : B_AIR);
        // A dome cell: x 16, z 0, dy 0: 16.5^2 + .25 = 272.5 within (231.04, 289].
        EXPECT_EQ(cv.get(16, wl + 22, 0), ((16 ^ 0 ^ (wl + 22)) & 1) == 0 ? B_MARBLE_WHITE : B_MARBLE_BLACK);
        // Pillar 4's shaft at (-1, 20) and (0, 21).
        EXPECT_EQ(cv.get(-1, wl + 12, 20), B_MARBLE_WHITE_PILLAR);
        // The shaft extends from its anchor by one block toward positive x and z, which is why x 1
        // is already Air.
        EXPECT_EQ(cv.get(0, wl + 12, 21), B_MARBLE_WHITE_PILLAR);
        EXPECT_EQ(cv.get(1, wl + 12, 20), B_AIR);
    }
}

TEST(SpawnRotunda, ChunkByChunkEqualsOneBuildOverTheTerrain) {
    World w{WorldThreads::None};
    // The region has one chunk more on every side than the 4 x 4 chunks the rotunda reaches.
    const BaseRegion base = generatedBase(w, -3, -3, 6, 6);
    const StructBuild build = [&](StructCanvas& cv) { buildSpawnRotunda(cv, 96); };
    for (uint32_t order : {5u, 6u}) {
        const HarnessResult r = runBorderHarness(base, build, order);
        EXPECT_GT(r.changedCells, 20000);
        EXPECT_EQ(r.chests, 1);
    }
}

}  // namespace
