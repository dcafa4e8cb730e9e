/*
 * Checks how fire starts, spreads and dies on flat dirt whose top layer is y 60, so test blocks
 * stand from y 61 up. A burning position exists twice, as a B_FIRE block in the world and as an
 * entry in fireCells, and many checks compare the two. Cells come from a lightning strike, from a
 * timed ignition or from a test pushing one directly, which then has to place the B_FIRE block as
 * well. stepFire advances burning and spreading, while updateBolts only applies strikes, so a test
 * that needs both calls them in turn.
 */
#include <cstdlib>

#include "storm_fixture.h"

namespace {

struct Fire : StormTest {
    void SetUp() override {
        StormTest::SetUp();
        plain(1, B_DIRT, 60);
    }
    // A bolt whose strike lands on the top block of column (x, z).
    void strike(int x, int z) {
        // The search goes down from y 200 to the first block that isn't Air, and B_FIRE counts as
        // such, so a second strike on a burning column hits the same cell.
        int g = 200;
        while (g > 0 && at(x, g, z) == B_AIR) --g;
        LightningBolt b;
        b.strikePos = glm::vec3(x + 0.5f, g + 0.5f, z + 0.5f);
        b.life = 0.5f;
        ws.bolts.push_back(b);
        // The step of 0.05 is far shorter than the bolt's life of 0.5, so the bolt is still alive
        // when its strike is applied.
        ws.updateBolts(0.05f, &access);
    }
    const FireCell* cellAt(int x, int y, int z) {
        for (const FireCell& c : ws.fireCells)
            if (c.x == x && c.y == y && c.z == z) return &c;
        return nullptr;
    }
};

TEST_F(Fire, LightningSetsBurnableTopsAlightAndLeavesStoneAlone) {
    struct Row {
        BlockType top;
        float burn;  // 0: no fire
    } rows[] = {{B_LEAVES, 4.0f}, {B_GRASS, 2.0f}, {B_OAK_PLANKS, 7.0f}, {B_WOOD, 12.0f}, {B_STONE, 0.0f},
                {B_SAND, 0.0f}};
    int x = -10;
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.top));
        // The columns are three apart, from x -7 to 8, so every row strikes a block of its own.
        x += 3;
        poke(world, x, 61, 0, r.top);
        const size_t before = ws.fireCells.size();
        strike(x, 0);
        // A top that doesn't burn has to stay as it is, with no cell added.
        if (r.burn == 0.0f) {
            EXPECT_EQ(ws.fireCells.size(), before);
            EXPECT_EQ(at(x, 61, 0), r.top);
            continue;
        }
        ASSERT_EQ(ws.fireCells.size(), before + 1);
        const FireCell& c = ws.fireCells.back();
        EXPECT_EQ(glm::ivec3(c.x, c.y, c.z), glm::ivec3(x, 61, 0));
        EXPECT_EQ(c.burnLeft, r.burn);
        // The first spread waits between 1 and 3 seconds, so a new fire can't spread in the step
        // that lights it.
        EXPECT_GE(c.spreadTimer, 1.0f);
        EXPECT_LT(c.spreadTimer, 3.0f);
        EXPECT_EQ(at(x, 61, 0), B_FIRE);
    }
    // A second strike where it already burns adds nothing.
    poke(world, 20, 61, 0, B_LEAVES);
    strike(20, 0);
    const size_t n = ws.fireCells.size();
    strike(20, 0);
    EXPECT_EQ(ws.fireCells.size(), n);
}

TEST_F(Fire, TimedFireBurnsExactlyThirtySecondsAndNeverSpreads) {
    // The fire is enclosed in burnable leaves on all sides, so a single spread would show up in
    // the leaf count at the end.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            for (int y = 61; y <= 63; ++y) poke(world, x, y, z, B_LEAVES);
    ws.igniteBlockTimed(0, 62, 0, &world, 40.0f);
    ASSERT_EQ(ws.fireCells.size(), 1u);
    EXPECT_EQ(at(0, 62, 0), B_FIRE);
    // On a burning cell nothing changes, not even the block.
    poke(world, 0, 62, 0, B_OAK_PLANKS);
    ws.igniteBlockTimed(0, 62, 0, &world, 40.0f);
    EXPECT_EQ(ws.fireCells.size(), 1u);
    EXPECT_EQ(at(0, 62, 0), B_OAK_PLANKS);
    // The fire block has to come back before stepping, because a cell whose block was changed
    // burns out without touching it, and the end of this test expects Air.
    poke(world, 0, 62, 0, B_FIRE);
    // Steps of 0.25 are exact in binary, so the sum has no rounding drift: 119 steps make 29.75 s
    // and the next one exactly 30 s.
    for (int i = 0; i < 119; ++i) ws.stepFire(0.25f, &access);  // 29.75 s
    ASSERT_EQ(ws.fireCells.size(), 1u);
    EXPECT_EQ(at(0, 62, 0), B_FIRE);
    ws.stepFire(0.25f, &access);  // 30 s
    EXPECT_TRUE(ws.fireCells.empty());
    EXPECT_EQ(at(0, 62, 0), B_AIR);
    // 7 * 7 * 3 is 147 leaves, less the one that burned.
    EXPECT_EQ(count(B_LEAVES, {-3, 61, -3}, {3, 63, 3}), 7 * 7 * 3 - 1) << "no neighbour caught";
}

TEST_F(Fire, FireSpreadsSidewaysAndUpButALogColumnBelowStaysWhole) {
    for (int y = 61; y <= 70; ++y) poke(world, 0, y, 0, B_WOOD);
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) poke(world, x, 71, z, B_LEAVES);
    poke(world, 0, 71, 0, B_FIRE);
    // The cell sits on top of the log column with 12 s to burn and a spread timer of 0, so it can
    // spread from the first step on.
    ws.fireCells.push_back({0, 71, 0, 12.0f, 0.0f, 0.0f});
    int most = 0;
    for (int i = 0; i < 600 && !ws.fireCells.empty(); ++i) {
        ws.stepFire(0.1f, &access);
        most = std::max(most, static_cast<int>(ws.fireCells.size()));
    }
    // Without this the log count could pass merely because the fire never spread at all.
    EXPECT_GT(most, 1) << "the canopy caught";
    EXPECT_TRUE(ws.fireCells.empty());
    EXPECT_EQ(count(B_WOOD, {0, 61, 0}, {0, 70, 0}), 10);
}

TEST_F(Fire, ACellWhoseBlockChangedBurnsOutWithoutTouchingIt) {
    poke(world, 0, 61, 0, B_FIRE);
    // A spread timer of 9999 rules out spreading, so only the burn time of 2 s matters.
    ws.fireCells.push_back({0, 61, 0, 2.0f, 9999.0f, 0.0f});
    ws.stepFire(0.5f, &access);
    poke(world, 0, 61, 0, B_STONE);  // a player built over it
    // Ten steps of 0.5 s are well past the 2 s burn time, so the cell has to be gone while the
    // Stone stays.
    for (int i = 0; i < 10; ++i) ws.stepFire(0.5f, &access);
    EXPECT_TRUE(ws.fireCells.empty());
    EXPECT_EQ(at(0, 61, 0), B_STONE);
}

TEST_F(Fire, OverRandomForestsNoPositionEverHoldsTwoCells) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        // A fixed seed gives each forest the same layout on every run with the same C library, so
        // a failing seed can be repeated.
        std::srand(static_cast<unsigned>(seed));
        const BlockType kinds[] = {B_LEAVES, B_WOOD, B_GRASS, B_OAK_PLANKS, B_AIR, B_BIRCH_LEAVES};
        for (int x = -12; x <= 12; ++x)
            for (int z = -12; z <= 12; ++z)
                for (int y = 61; y <= 66; ++y) poke(world, x, y, z, kinds[std::rand() % 6]);
        for (int i = 0; i < 5; ++i) {
            const int x = std::rand() % 20 - 10, z = std::rand() % 20 - 10;
            // Leaves on the top layer give each bolt something that burns, whatever the random
            // fill put there.
            poke(world, x, 66, z, B_LEAVES);
            LightningBolt b;
            b.strikePos = glm::vec3(x + 0.5f, 66.5f, z + 0.5f);
            b.life = 0.5f;
            ws.bolts.push_back(b);
        }
        ws.igniteBlockTimed(0, 64, 0, &world, 40.0f);
        size_t most = 0;
        for (int f = 0; f < 600; ++f) {
            ws.updateBolts(0.05f, &access);
            ws.stepFire(0.05f, &access);
            std::set<std::tuple<int, int, int>> seen;
            // insert reports false for a position already in the set, so a duplicate fails in the
            // very frame it appears. The check comes after both calls that can add cells.
            for (const FireCell& c : ws.fireCells) ASSERT_TRUE(seen.insert({c.x, c.y, c.z}).second) << "frame " << f;
            most = std::max(most, ws.fireCells.size());
        }
        // This keeps the uniqueness check from passing on an almost empty list.
        EXPECT_GT(most, 5u);
    }
}

TEST_F(Fire, EmbersAreGoneWithinAFractionOverOneSecondAfterTheLastCell) {
    poke(world, 0, 61, 0, B_FIRE);
    ws.fireCells.push_back({0, 61, 0, 3.0f, 9999.0f, 0.0f});
    // Embers are stepped after the fire in each pass, so the pass that ends the last cell also
    // ages the embers once. That step and the 23 below make 24 * 0.05 = 1.2 s.
    while (!ws.fireCells.empty()) {
        ws.stepFire(0.05f, &access);
        ws.stepEmbers(0.05f);
    }
    ASSERT_FALSE(ws.embers.empty());
    for (const WeatherSystem::Particle& e : ws.embers) EXPECT_GT(e.pos.y, 61.5f) << "embers rise";
    for (int i = 0; i < 23; ++i) ws.stepEmbers(0.05f);  // with the step above: 1.2 s
    EXPECT_TRUE(ws.embers.empty());
}

TEST_F(Fire, RefusedCellsNeverCatch) {
    // A claimed leaf block beside a burning one, a chest, and a protected region.
    const glm::ivec3 claimed{1, 61, 0};
    g_blockEditHooks.claimRefuses = [&](glm::ivec3 c, const std::string&) { return c == claimed; };
    GroupPerms::get().createGroup("keep");
    GroupPerms::get().addRegion("keep", {-1, 61, 0}, {-1, 70, 0}, "keep");
    for (int x = -1; x <= 1; ++x) poke(world, x, 61, 0, B_LEAVES);
    poke(world, 0, 61, 1, B_CHEST);
    world.getChest({0, 61, 1})[0] = ChestSlot{B_DIRT, 5, IT_NONE};
    poke(world, 0, 61, 0, B_FIRE);
    // The burning cell touches all three refused cells and may spread at once. Both leaf blocks
    // would burn elsewhere, so only the refusal keeps them.
    ws.fireCells.push_back({0, 61, 0, 4.0f, 0.0f, 0.0f});
    // Ten seconds outlast the 4 s burn, so the list is empty before the next ignitions and the
    // final check on it covers those alone.
    for (int i = 0; i < 200; ++i) ws.stepFire(0.05f, &access);
    EXPECT_EQ(at(1, 61, 0), B_LEAVES);
    EXPECT_EQ(at(-1, 61, 0), B_LEAVES);
    EXPECT_EQ(at(0, 61, 1), B_CHEST);
    // Neither a timed fire nor lightning takes a refused cell.
    ws.igniteBlockTimed(claimed.x, claimed.y, claimed.z, &world, 40.0f);
    ws.igniteBlockTimed(0, 61, 1, &world, 40.0f);
    LightningBolt b;
    // x -0.5 lies in cell -1, the leaf block inside the protected region.
    b.strikePos = glm::vec3(-0.5f, 61.5f, 0.5f);
    b.life = 0.5f;
    ws.bolts.push_back(b);
    ws.updateBolts(0.05f, &access);
    EXPECT_TRUE(ws.fireCells.empty());
    EXPECT_EQ(at(1, 61, 0), B_LEAVES);
    EXPECT_EQ(at(-1, 61, 0), B_LEAVES);
    EXPECT_EQ(at(0, 61, 1), B_CHEST);
    EXPECT_EQ(world.getChest({0, 61, 1})[0].count, 5);
}

}  // namespace
