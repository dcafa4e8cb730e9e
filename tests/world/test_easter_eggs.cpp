/*
 * Checks how the egg manager finds block patterns in a chunk, what it records for them, and when
 * it looks at a chunk again. Each test lays blocks, calls scanChunk and reads the triggers, zones
 * and callback calls that result. Blocks laid with poke do not mark a scanned chunk for another
 * look, while pattern blocks written with setBlock do, so the choice between the two matters in
 * every test that scans twice.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"
#include "world/easter_eggs.h"

namespace {
struct EggScene : ::testing::Test {
    World w{WorldThreads::None};
    // One manager is shared by all tests, so it is emptied both before and after each.
    EasterEggManager& eggs = EasterEggManager::get();
    std::vector<glm::vec3> calls;
    void SetUp() override {
        eggs.clear();
        eggs.callback = [this](glm::vec3 p) { calls.push_back(p); };
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture and must be gone before the fixture is.
        eggs.callback = nullptr;
        eggs.clear();
    }
    // An L on one level: gold at the corner, diamond one step along x, emerald one step along z.
    // The gold cell is the position a find reports.
    void sacred(int x, int y, int z) {
        poke(w, x, y, z, B_GOLD_BLOCK);
        poke(w, x + 1, y, z, B_DIAMOND_BLOCK);
        poke(w, x, y, z + 1, B_EMERALD);
    }
};
}  // namespace

TEST_F(EggScene, SacredPatternOnlyWhereTheScanReaches) {
    struct Case {
        int lx, y;
        bool found;
    };
    // The scan's limits from both sides: local x 13 is found and 14 is not, although the diamond
    // at 15 would still be inside the chunk; height 159 is found and 160 is not.
    const Case cases[] = {{13, 64, true}, {14, 64, false}, {15, 64, false}, {0, 0, true},
                          {3, 159, true}, {3, 160, false}, {3, 200, false}};
    int cx = 0;
    for (const Case& c : cases) {
        eggs.clear();
        calls.clear();
        // Each case gets its own chunk, so neither earlier patterns nor an earlier scan affect it.
        addChunk(w, cx, 0);
        sacred(16 * cx + c.lx, c.y, 5);
        eggs.scanChunk({cx, 0}, w);
        EXPECT_EQ(eggs.triggers.size(), c.found ? 1u : 0u) << c.lx << " " << c.y;
        if (c.found && calls.size() == 1) {
            EXPECT_EQ(eggs.triggers[0].kind, 0);
            EXPECT_EQ(eggs.triggers[0].pos, glm::ivec3(16 * cx + c.lx, c.y, 5));
            EXPECT_FALSE(eggs.triggers[0].fired);
            // The call gets the middle of the gold block's top face: (13.5, 65, 5.5) in the first
            // case.
            EXPECT_EQ(calls[0], glm::vec3(16 * cx + c.lx + 0.5f, c.y + 1.0f, 5.5f));
        }
        EXPECT_EQ(calls.size(), c.found ? 1u : 0u);
        EXPECT_TRUE(eggs.zones.empty());
        ++cx;
    }
}

TEST_F(EggScene, ObsidianSquareAndBookshelfRowMakeTheirZones) {
    addChunk(w, -1, 2);
    const int x = -16 + 3, z = 32 + 4;
    for (int dx : {0, 2})
        for (int dz : {0, 2}) poke(w, x + dx, 70, z + dz, B_OBSIDIAN);
    // Four shelves give two finds, starting at x and x + 1, so three in a row make one. Each zone
    // is centred on the middle shelf of its three.
    for (int i = 0; i < 4; ++i) poke(w, x + i, 90, z, B_BOOKSHELF);
    eggs.scanChunk({-1, 2}, w);
    ASSERT_EQ(eggs.triggers.size(), 3u);
    EXPECT_EQ(eggs.triggers[0].kind, 1);
    EXPECT_EQ(eggs.triggers[0].pos, glm::ivec3(x, 70, z));
    EXPECT_EQ(eggs.triggers[1].kind, 2);
    EXPECT_EQ(eggs.triggers[1].pos, glm::ivec3(x, 90, z));
    EXPECT_EQ(eggs.triggers[2].pos, glm::ivec3(x + 1, 90, z));
    ASSERT_EQ(eggs.zones.size(), 3u);
    const auto& weird = eggs.zones[0];
    EXPECT_STREQ(weird.label, "WEIRD");
    EXPECT_EQ(weird.centre, glm::vec3(x + 1, 70.5f, z + 1));
    EXPECT_FLOAT_EQ(weird.radius, 10.0f);
    EXPECT_EQ(weird.drift, glm::vec3(0.002f, 0.0f, 0.001f));
    EXPECT_TRUE(weird.active);
    EXPECT_STREQ(eggs.zones[1].label, "SHAKESPEARE");
    EXPECT_EQ(eggs.zones[1].centre, glm::vec3(x + 1, 90.5f, z));
    EXPECT_FLOAT_EQ(eggs.zones[1].radius, 12.0f);
    // These two kinds make zones but are not announced; the sacred pattern does the opposite.
    EXPECT_TRUE(calls.empty());
}

TEST_F(EggScene, PatternBuiltAfterTheScanIsFoundOnce) {
    addChunk(w, 0, 0);
    eggs.scanChunk({0, 0}, w);
    EXPECT_TRUE(eggs.triggers.empty());
    // Built through the game's block writes.
    w.setBlock(4, 80, 4, B_GOLD_BLOCK);
    w.setBlock(5, 80, 4, B_DIAMOND_BLOCK);
    w.setBlock(4, 80, 5, B_EMERALD);
    eggs.scanChunk({0, 0}, w);
    ASSERT_EQ(eggs.triggers.size(), 1u);
    EXPECT_EQ(calls.size(), 1u);
    // Scanned again without a write: nothing new.
    eggs.scanChunk({0, 0}, w);
    // A later pattern-block write elsewhere in the chunk rescans it; the old
    // find is neither recorded nor announced again.
    w.setBlock(10, 30, 10, B_BOOKSHELF);
    eggs.scanChunk({0, 0}, w);
    EXPECT_EQ(eggs.triggers.size(), 1u);
    EXPECT_EQ(calls.size(), 1u);
    // Other blocks leave the chunk scanned: a pattern poked in unseen is not found.
    sacred(8, 100, 8);
    w.setBlock(0, 10, 0, B_STONE);
    eggs.scanChunk({0, 0}, w);
    EXPECT_EQ(eggs.triggers.size(), 1u);
}

TEST_F(EggScene, ChunkNotThereYetIsScannedWhenItArrives) {
    // Neither this call nor the one during generation may mark the chunk as scanned, or the last
    // scan would skip it and miss the pattern.
    eggs.scanChunk({3, 3}, w);  // not loaded
    Chunk* c = addChunk(w, 3, 3);
    c->genDone.store(false);    // still generating
    sacred(48 + 2, 64, 48 + 2);
    eggs.scanChunk({3, 3}, w);
    EXPECT_TRUE(eggs.triggers.empty());
    c->genDone.store(true);
    eggs.scanChunk({3, 3}, w);
    EXPECT_EQ(eggs.triggers.size(), 1u);
}
