// The six tree builders: height limits, canopy shapes, the chunk border and
// which cells leaves may take.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/chunk.h"
#include "world/gen/trees/tree_builders.h"

namespace {

using Builder = std::function<void(Chunk&, int x, int z, int base, int height)>;

struct Family {
    std::string name;
    Builder grow;
    int limit;  // highest accepted top
    BlockType log;
    BlockType leaf;
};

std::vector<Family> families() {
    return {
        {"growTree", [](Chunk& c, int x, int z, int b, int h) { growTree(c, x, z, b, B_MAPLE_LOG, B_MAPLE_LEAVES, h, 4); },
         252, B_MAPLE_LOG, B_MAPLE_LEAVES},
        {"growRoundTree", [](Chunk& c, int x, int z, int b, int h) { growRoundTree(c, x, z, b, B_FIR_WOOD, B_FIR_LEAVES, h); },
         251, B_FIR_WOOD, B_FIR_LEAVES},
        {"growMagicTree", [](Chunk& c, int x, int z, int b, int h) { growMagicTree(c, x, z, b, h, 0x12345u); }, 250,
         B_MAGIC_LOG, B_MAGIC_LEAVES},
        {"growClusterTree", [](Chunk& c, int x, int z, int b, int h) { growClusterTree(c, x, z, b, h); }, 249,
         B_CLUSTER_LOG, B_CLUSTER_LEAVES},
        {"growWillowTree", [](Chunk& c, int x, int z, int b, int h) { growWillowTree(c, x, z, b, h); }, 252,
         B_WILLOW_LOG, B_WILLOW_LEAVES},
        {"growRedwoodTree", [](Chunk& c, int x, int z, int b, int h) { growRedwoodTree(c, x, z, b, h); }, 251,
         B_REDWOOD_LOG, B_REDWOOD_LEAVES},
    };
}

std::unique_ptr<Chunk> emptyChunk() { return std::make_unique<Chunk>(ChunkPos{3, -4}); }

int countCells(const Chunk& c, BlockType b) {
    int n = 0;
    for (int i = 0; i < CHUNK_CELLS; ++i) n += c.get(i) == b;
    return n;
}

int countLayer(const Chunk& c, int y, BlockType b) {
    int n = 0;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) n += c.get(cellIndex(x, y, z)) == b;
    return n;
}

TEST(TreeBuilders, AtTheLimitBuildsAndOneAboveWritesNothing) {
    for (const Family& f : families()) {
        const int height = 6;
        auto at = emptyChunk();
        f.grow(*at, 7, 7, f.limit - height, height);
        EXPECT_EQ(at->get(cellIndex(7, f.limit - height, 7)), f.log) << f.name;
        EXPECT_EQ(at->get(cellIndex(7, f.limit - 1, 7)), f.log) << f.name;
        EXPECT_GT(countCells(*at, f.leaf), 0) << f.name;
        // Every cell a tree at its limit writes lies within the world.
        auto above = emptyChunk();
        f.grow(*above, 7, 7, f.limit - height + 1, height);
        EXPECT_EQ(countCells(*above, B_AIR), CHUNK_CELLS) << f.name << " one above its limit";
    }
}

TEST(TreeBuilders, GrowTreeLayersFollowTheSize) {
    // Leaves per layer top - 1, top, top + 1, top + 2 (the trunk keeps its
    // cell at top - 1): columns with dx² + dz² within size, size - 2 on top.
    struct Case { int size; int layers[4]; };
    const Case cases[] = {
        {2, {8, 9, 9, 1}},
        {3, {8, 9, 9, 5}},
        {8, {24, 25, 25, 21}},
    };
    for (const Case& c : cases) {
        auto ch = emptyChunk();
        const int base = 70, height = 5, top = base + height;
        growTree(*ch, 8, 8, base, B_BIRCH_LOG, B_BIRCH_LEAVES, height, c.size);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(countLayer(*ch, top - 1 + i, B_BIRCH_LEAVES), c.layers[i]) << "size " << c.size << " layer " << i;
        EXPECT_EQ(ch->get(cellIndex(8, top - 1, 8)), B_BIRCH_LOG);
        EXPECT_EQ(countCells(*ch, B_BIRCH_LOG), height);
        EXPECT_EQ(countLayer(*ch, top - 2, B_BIRCH_LEAVES), 0);
        EXPECT_EQ(countLayer(*ch, top + 3, B_BIRCH_LEAVES), 0);
    }
}

TEST(TreeBuilders, MagicTreeHashZeroBranches) {
    auto ch = emptyChunk();
    const int x = 7, z = 7, base = 60, height = 6, top = base + height;
    growMagicTree(*ch, x, z, base, height, 0u);
    // Four two-log branches: +x rising, -x rising, +z and -z level.
    const int branchLogs[8][3] = {{1, 0, 0}, {2, 1, 0}, {-1, -1, 0}, {-2, 0, 0},
                                  {0, -3, 1}, {0, -3, 2}, {0, -1, -1}, {0, -1, -2}};
    for (const auto& o : branchLogs)
        EXPECT_EQ(ch->get(cellIndex(x + o[0], top + o[1], z + o[2])), B_MAGIC_LOG) << o[0] << "," << o[1] << "," << o[2];
    EXPECT_EQ(countCells(*ch, B_MAGIC_LOG), height + 8);
    // Small balls: the cell beyond each tip is a leaf, two beyond is not.
    EXPECT_EQ(ch->get(cellIndex(x, top - 3, z + 3)), B_MAGIC_LEAVES);
    EXPECT_EQ(ch->get(cellIndex(x, top - 3, z + 4)), B_AIR);
}

TEST(TreeBuilders, MagicBranchLeavingTheChunkAddsNothing) {
    // hash 33: four branches, +x three logs long, +z (branch 2) with a big ball
    // that alone reaches three cells below the top.
    const uint32_t hash = 33u;
    const int base = 60, height = 6, top = base + height;
    auto leavesLow = [&](const Chunk& c) {
        int n = 0;
        for (int y = 0; y <= top - 3; ++y) n += countLayer(c, y, B_MAGIC_LEAVES);
        return n;
    };
    auto middle = emptyChunk();
    growMagicTree(*middle, 7, 7, base, height, hash);
    EXPECT_GT(leavesLow(*middle), 0);
    EXPECT_EQ(countCells(*middle, B_MAGIC_LOG), height + 3 + 2 + 2 + 2);

    // At z = 15 the +z branch's first log lies outside: no log, no leaf of its ball.
    auto edge = emptyChunk();
    growMagicTree(*edge, 7, 15, base, height, hash);
    EXPECT_EQ(leavesLow(*edge), 0);
    EXPECT_EQ(countCells(*edge, B_MAGIC_LOG), height + 3 + 2 + 2);
}

TEST(TreeBuilders, ClusterTreeBallsFollowParity) {
    // The fourth ball (centre 1, 0, -2) alone reaches (x + 1, top, z - 3).
    struct Case { int x, z; bool fourth; };
    const Case cases[] = {{7, 8, false}, {8, 8, true}, {3, 10, false}, {4, 10, true}};
    for (const Case& c : cases) {
        auto ch = emptyChunk();
        const int base = 80, height = 5, top = base + height;
        growClusterTree(*ch, c.x, c.z, base, height);
        EXPECT_EQ(ch->get(cellIndex(c.x + 1, top, c.z - 3)) == B_CLUSTER_LEAVES, c.fourth) << c.x << "," << c.z;
        // The other three balls stand either way.
        EXPECT_EQ(ch->get(cellIndex(c.x + 3, top - 1, c.z)), B_CLUSTER_LEAVES);
        EXPECT_EQ(ch->get(cellIndex(c.x - 3, top, c.z + 1)), B_CLUSTER_LEAVES);
        EXPECT_EQ(ch->get(cellIndex(c.x, top - 2, c.z - 3)), B_CLUSTER_LEAVES);
    }
}

TEST(TreeBuilders, WillowStrandStopsAtTerrain) {
    auto ch = emptyChunk();
    const int x = 7, z = 7, base = 60, height = 5, top = base + height;
    ch->set(cellIndex(x + 3, top - 2, z), B_STONE);  // outer ring column (d = 9)
    growWillowTree(*ch, x, z, base, height);
    EXPECT_EQ(ch->get(cellIndex(x + 3, top - 1, z)), B_WILLOW_LEAVES);
    EXPECT_EQ(ch->get(cellIndex(x + 3, top - 2, z)), B_STONE);
    EXPECT_EQ(ch->get(cellIndex(x + 3, top - 3, z)), B_AIR);
    // A free strand hangs its three cells; the inner disc has none.
    for (int y = top - 3; y <= top - 1; ++y) EXPECT_EQ(ch->get(cellIndex(x - 3, y, z)), B_WILLOW_LEAVES) << y;
    EXPECT_EQ(ch->get(cellIndex(x - 3, top - 4, z)), B_AIR);
    EXPECT_EQ(ch->get(cellIndex(x + 2, top - 1, z)), B_AIR);  // d = 4, inner
}

TEST(TreeBuilders, RoundTreeSnowCapReplacesWhateverIsThere) {
    for (BlockType old : {B_AIR, B_STONE, B_WATER, B_LEAVES}) {
        auto ch = emptyChunk();
        const int base = 90, height = 4, top = base + height;
        ch->set(cellIndex(5, top + 4, 5), old);
        growRoundTree(*ch, 5, 5, base, B_SPRUCE_LOG, B_SPRUCE_LEAVES, height);
        EXPECT_EQ(ch->get(cellIndex(5, top + 4, 5)), B_SNOW) << int(old);
        EXPECT_EQ(countLayer(*ch, top, B_SPRUCE_LEAVES), 21);
        EXPECT_EQ(countLayer(*ch, top + 3, B_SPRUCE_LEAVES), 9);
    }
}

TEST(TreeBuilders, LeavesNeverReplaceLogTerrainWaterOrEarlierLeaf) {
    // One canopy cell every family fills: (x + 1, top + 1, z).
    const BlockType keep[] = {B_DARK_OAK_LOG, B_STONE, B_WATER, B_CHERRY_LEAVES};
    for (const Family& f : families()) {
        for (BlockType old : keep) {
            auto ch = emptyChunk();
            const int x = 6, z = 9, base = 100, height = 5, top = base + height;
            auto control = emptyChunk();
            f.grow(*control, x, z, base, height);
            ASSERT_EQ(control->get(cellIndex(x + 1, top + 1, z)), f.leaf) << f.name;
            ch->set(cellIndex(x + 1, top + 1, z), old);
            f.grow(*ch, x, z, base, height);
            EXPECT_EQ(ch->get(cellIndex(x + 1, top + 1, z)), old) << f.name << " over " << int(old);
        }
    }
}

TEST(TreeBuilders, CanopyAtTheChunkEdgeIsCutNotWrapped) {
    for (const Family& f : families()) {
        auto ch = emptyChunk();
        f.grow(*ch, 0, 0, 70, 5);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = 0; y < CHUNK_H; ++y) {
                    const BlockType b = ch->get(cellIndex(x, y, z));
                    if (b != B_AIR) {
                        EXPECT_TRUE(x <= 5 && z <= 5) << f.name << " wrote " << x << "," << y << "," << z;
                    }
                }
        EXPECT_EQ(ch->get(cellIndex(0, 70, 0)), f.log) << f.name;
    }
}

}  // namespace
