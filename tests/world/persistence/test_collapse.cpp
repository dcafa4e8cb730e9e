#include <gtest/gtest.h>

#include "fluid_scene.h"

namespace {

struct CollapseCase {
    const char* name;
    BlockType block;
    std::vector<glm::ivec3> neighbours;  // blocks left beside (0, 50, 0) after its support goes
    BlockType neighbourBlock;
    bool falls;
};

class CollapseTable : public ::testing::TestWithParam<CollapseCase> {};

// The block at (0, 50, 0) stands on (0, 49, 0); removing that support checks it.
TEST_P(CollapseTable, AfterSupportRemoved) {
    const CollapseCase& c = GetParam();
    World w(WorldThreads::None);
    poke(w, 0, 49, 0, B_STONE);
    poke(w, 0, 50, 0, c.block);
    for (auto p : c.neighbours) poke(w, p.x, p.y, p.z, c.neighbourBlock);
    w.setBlock(0, 49, 0, B_AIR);
    EXPECT_EQ(w.getBlock(0, 50, 0), c.falls ? B_AIR : c.block);
    ASSERT_EQ(w.fallingBlocks.size(), c.falls ? 1u : 0u);
    if (c.falls) {
        EXPECT_EQ(w.fallingBlocks[0].block, c.block);
        EXPECT_FLOAT_EQ(w.fallingBlocks[0].delay, 0.3f);
        EXPECT_EQ(w.fallingBlocks[0].pos, glm::vec3(0.5f, 50.0f, 0.5f));
    }
}

const glm::ivec3 PX{1, 50, 0}, NX{-1, 50, 0}, PZ{0, 50, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, CollapseTable,
    ::testing::Values(CollapseCase{"StoneAlone", B_STONE, {}, B_AIR, true},
                      CollapseCase{"StoneOneNeighbour", B_STONE, {PX}, B_GLASS, false},
                      CollapseCase{"StoneBesideWaterOnly", B_STONE, {PX, NX}, B_WATER, true},
                      CollapseCase{"PlanksOneNeighbour", B_PLANKS, {PX}, B_GLASS, true},
                      CollapseCase{"PlanksTwoNeighbours", B_PLANKS, {PX, PZ}, B_STONE, false},
                      CollapseCase{"WoodTwoNeighbours", B_WOOD, {PX, NX}, B_DIRT, false},
                      CollapseCase{"GlassNeverCollapses", B_GLASS, {}, B_AIR, false},
                      CollapseCase{"GoldBlockAlone", B_GOLD_BLOCK, {}, B_AIR, true}),
    [](const auto& info) { return info.param.name; });

// Each of the fifteen cells of the anchoring test keeps an unsupported block up.
TEST(Collapse, FoundationInAnyOfFifteenCellsAnchors) {
    std::vector<glm::ivec3> cells;
    for (int dy = -2; dy <= 0; ++dy)
        for (auto o : {glm::ivec2(0, 0), glm::ivec2(-1, 0), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(0, 1)})
            cells.push_back({o.x, 50 + dy, o.y});
    for (auto f : cells) {
        if (f == glm::ivec3(0, 50, 0)) continue;  // the block itself is not a Foundation
        World w(WorldThreads::None);
        poke(w, 0, 50, 0, B_STONE);
        if (f == glm::ivec3(0, 49, 0)) {
            // A Foundation directly below also supports; check the anchoring alone.
            poke(w, 0, 49, 0, B_FOUNDATION);
            w.checkCollapse(0, 50, 0);
        } else {
            poke(w, 0, 49, 0, B_STONE);
            poke(w, f.x, f.y, f.z, B_FOUNDATION);
            w.setBlock(0, 49, 0, B_AIR);
        }
        EXPECT_EQ(w.getBlock(0, 50, 0), B_STONE) << f.x << "," << f.y << "," << f.z;
    }
    World w{WorldThreads::None};  // a Foundation three below is out of reach
    poke(w, 0, 50, 0, B_STONE);
    poke(w, 0, 47, 0, B_FOUNDATION);
    w.checkCollapse(0, 50, 0);
    EXPECT_EQ(w.getBlock(0, 50, 0), B_AIR);
}

// A Planks beam of 2,000 blocks on two end pillars, cut in the middle: both
// halves cascade down without recursion, and every touched chunk is meshed once.
TEST(Collapse, LongBeamCutInTheMiddle) {
    World w(WorldThreads::None);
    MeshCounter meshes;
    meshes.install(w);
    const int len = 2000, y = 60;
    for (int x = 0; x < len; ++x) poke(w, x, y, 0, B_PLANKS);
    poke(w, 0, y - 1, 0, B_STONE);
    poke(w, len - 1, y - 1, 0, B_STONE);
    w.setBlock(len / 2, y, 0, B_AIR);
    EXPECT_EQ(w.fallingBlocks.size(), static_cast<size_t>(len - 3));
    EXPECT_EQ(w.getBlock(0, y, 0), B_PLANKS);
    EXPECT_EQ(w.getBlock(len - 1, y, 0), B_PLANKS);
    for (int x = 1; x < len - 1; ++x) ASSERT_EQ(w.getBlock(x, y, 0), B_AIR) << x;
    const int chunksTouched = len / 16;  // the beam spans chunks 0..124
    EXPECT_EQ(static_cast<int>(meshes.builds.size()), chunksTouched);
    for (auto& kv : meshes.builds) EXPECT_EQ(kv.second, 1) << kv.first.first;
}

// Dropped from 10 blocks a collapsed block waits 0.3 s, falls about 1 s and lands
// as the same block; its landing runs collapse checks around it.
TEST(FallingBlocks, LandAsTheSameBlockAndCheckAround) {
    World w(WorldThreads::None);
    poke(w, 0, 40, 0, B_GLASS);   // ground (Glass never collapses)
    poke(w, 1, 41, 0, B_PLANKS);  // unchecked so far; one neighbour is not enough
    poke(w, 0, 50, 0, B_STONE);
    poke(w, 0, 51, 0, B_BRICKS);
    w.setBlock(0, 50, 0, B_AIR);  // the Bricks lose their support
    ASSERT_EQ(w.fallingBlocks.size(), 1u);
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    while (w.getBlock(0, 41, 0) != B_BRICKS && t < 3.0f) {
        w.tickFallingBlocks(dt);
        t += dt;
    }
    EXPECT_NEAR(t, 0.3f + 1.0f, 0.1f);
    EXPECT_EQ(w.getBlock(0, 41, 0), B_BRICKS);
    EXPECT_EQ(w.getBlock(1, 41, 0), B_AIR);
    ASSERT_EQ(w.fallingBlocks.size(), 1u);
    EXPECT_EQ(w.fallingBlocks[0].block, B_PLANKS);
}

TEST(FallingBlocks, LostWhenCellTakenOrBelowWorld) {
    World w(WorldThreads::None);
    poke(w, 0, 30, 0, B_STONE);
    poke(w, 0, 31, 0, B_GLASS);
    FallingBlock onto;  // lands at y 31, where Glass already stands
    onto.pos = {0.5f, 31.5f, 0.5f};
    onto.block = B_BRICKS;
    onto.delay = 0.0f;
    onto.active = true;
    FallingBlock floor = onto;  // reaches y 0 over an empty column: lands there
    floor.pos = {5.5f, 0.5f, 5.5f};
    FallingBlock under = floor;  // fast enough to pass below y 0 in one step
    under.pos = {8.5f, 0.2f, 8.5f};
    under.vel.y = -30.0f;
    w.fallingBlocks = {onto, floor, under};
    w.tickFallingBlocks(0.05f);
    EXPECT_TRUE(w.fallingBlocks.empty());
    EXPECT_EQ(w.getBlock(0, 31, 0), B_GLASS);
    EXPECT_EQ(w.getBlock(0, 32, 0), B_AIR);
    EXPECT_EQ(w.getBlock(5, 0, 5), B_BRICKS);
    EXPECT_EQ(w.getBlock(8, 0, 8), B_AIR);
}

// A landing that collapses more blocks appends bodies while the pass runs (the
// vector reallocates): they start on the next pass.
TEST(FallingBlocks, BodiesAppendedByALandingStartNextPass) {
    World w(WorldThreads::None);
    poke(w, 0, 20, 0, B_PLANKS);  // one neighbour and nothing below: collapses when checked
    poke(w, 1, 20, 0, B_STONE);
    poke(w, 1, 19, 0, B_STONE);
    FallingBlock fb;
    fb.pos = {0.5f, 21.9f, 0.5f};
    fb.block = B_SAND;
    fb.delay = 0.0f;
    fb.active = true;
    std::vector<FallingBlock> bodies(64, fb);
    for (int i = 1; i < 64; ++i) {
        bodies[i].pos.x += 3.0f * i;
        poke(w, 3 * i, 20, 0, B_GLASS);
    }
    w.fallingBlocks = bodies;
    w.fallingBlocks.shrink_to_fit();
    w.tickFallingBlocks(0.05f);
    // The Planks under the first landing fell, and the Sand on them with it.
    EXPECT_EQ(w.getBlock(0, 20, 0), B_AIR);
    EXPECT_EQ(w.getBlock(0, 21, 0), B_AIR);
    ASSERT_EQ(w.fallingBlocks.size(), 2u);
    EXPECT_EQ(w.fallingBlocks[0].block, B_PLANKS);
    EXPECT_EQ(w.fallingBlocks[1].block, B_SAND);
    for (const FallingBlock& f : w.fallingBlocks) EXPECT_FLOAT_EQ(f.delay, 0.3f);
    for (int i = 1; i < 64; ++i) EXPECT_EQ(w.getBlock(3 * i, 21, 0), B_SAND) << i;
}

TEST(TimedChanges, RestoreOnTimeUnlessThePlayerChangedTheCell) {
    World w(WorldThreads::None);
    poke(w, 0, 10, 0, B_STONE);
    poke(w, 3, 10, 0, B_STONE);
    w.addTimedChange(0, 10, 0, B_LAVA, B_OBSIDIAN, 10.0f);
    w.addTimedChange(3, 10, 0, B_AIR, B_STONE, 10.0f);
    w.setBlock(3, 10, 0, B_CHEST);  // the player fills the opening
    // Appended by hand after writing the temporary block, as spell code does.
    w.setBlock(6, 10, 0, B_ICE);
    w.worldModifiers.push_back({6, 10, 0, B_WATER, 10.0f});
    const float dt = 0.5f;
    for (int i = 0; i < 19; ++i) w.tickWorldModifiers(dt);
    EXPECT_EQ(w.getBlock(0, 10, 0), B_LAVA);
    EXPECT_EQ(w.worldModifiers.size(), 3u);
    w.tickWorldModifiers(dt);  // 10 s reached in this frame
    EXPECT_EQ(w.getBlock(0, 10, 0), B_OBSIDIAN);
    EXPECT_EQ(w.getBlock(3, 10, 0), B_CHEST);
    EXPECT_EQ(w.getBlock(6, 10, 0), B_WATER);
    EXPECT_TRUE(w.worldModifiers.empty());
}

}  // namespace

TEST(TimedChanges, ChangeInAChunkThatStreamedOutWaitsForIt) {
    World w(WorldThreads::None);
    poke(w, 40, 10, 0, B_STONE);
    w.addTimedChange(40, 10, 0, B_AIR, B_STONE, 1.0f);
    Chunk* c = addChunk(w, 2, 0);
    c->genDone.store(false);  // as while it is away and being restored
    w.tickWorldModifiers(2.0f);
    EXPECT_EQ(w.worldModifiers.size(), 1u);
    c->genDone.store(true);
    w.tickWorldModifiers(0.1f);
    EXPECT_TRUE(w.worldModifiers.empty());
    EXPECT_EQ(w.getBlock(40, 10, 0), B_STONE);
}

// Two changes stacked in one cell (Stone made Ice, then that Ice made Air)
// unwind to the Stone whichever runs out first, also in the same frame.
TEST(TimedChanges, StackedChangesUnwindToTheFirstBlock) {
    struct Case {
        const char* name;
        float first, second;  // seconds of the older and the newer change
    };
    for (const Case c : {Case{"older ends first", 1.0f, 3.0f}, Case{"newer ends first", 3.0f, 1.0f},
                         Case{"same frame", 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        World w(WorldThreads::None);
        poke(w, 0, 10, 0, B_STONE);
        w.addTimedChange(0, 10, 0, B_ICE, B_STONE, c.first);
        w.addTimedChange(0, 10, 0, B_AIR, B_ICE, c.second);
        for (int i = 0; i < 8; ++i) w.tickWorldModifiers(0.5f);
        EXPECT_EQ(w.getBlock(0, 10, 0), B_STONE);
        EXPECT_TRUE(w.worldModifiers.empty());
    }
    // The player's block in the cell stays, whatever the stack held.
    World w(WorldThreads::None);
    poke(w, 0, 10, 0, B_STONE);
    w.addTimedChange(0, 10, 0, B_ICE, B_STONE, 1.0f);
    w.addTimedChange(0, 10, 0, B_AIR, B_ICE, 3.0f);
    w.setBlock(0, 10, 0, B_CHEST);
    for (int i = 0; i < 8; ++i) w.tickWorldModifiers(0.5f);
    EXPECT_EQ(w.getBlock(0, 10, 0), B_CHEST);
    EXPECT_TRUE(w.worldModifiers.empty());
}
