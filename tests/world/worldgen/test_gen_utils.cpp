// The generator's hash, clipped writers, ship mapping, tree sizing and groves.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "world/gen/gen_utils.h"

namespace {

// Pins the helpers that generation code places blocks with: hash values, writes clipped to one
// chunk, ship coordinates, tree heights and grove cells. The writer tests hand a GenWriter over a
// fresh Chunk to a small write function, then read the chunk back cell by cell. The tables mix
// ordinary input with the edges where results change, such as the first column past a border or a
// negative coordinate.
TEST(CellHash, KnownValuesAndAlias) {
    struct Case { int a, b; uint32_t salt, h; };
    const Case cases[] = {
        {0, 0, 0, 0u},
        {1, 2, 3, 3364569448u},
        {-1, -16, 77777, 3259375611u},
        {123456, -98765, 33333, 1858004890u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellHash(c.a, c.b, c.salt), c.h);
        EXPECT_EQ(positionHash(c.a, c.b, c.salt), c.h);
    }
}

// Writes one marker and reports which cells of the chunk changed.
std::vector<int> changedCells(void (*write)(GenWriter&)) {
    auto c = std::make_unique<Chunk>(ChunkPos{-2, 3});
    GenWriter g(*c);
    write(g);
    std::vector<int> out;
    // The scan goes up by index, so the expected lists must be ascending too. It sees only cells
    // that are no longer Air, which is why the cases write Stone.
    for (int i = 0; i < CHUNK_CELLS; ++i)
        if (c->get(i) != B_AIR) out.push_back(i);
    return out;
}

TEST(GenWriter, WorldAndLocalWritesClipToTheChunk) {
    // Chunk (-2, 3): first world column (-32, 48).
    struct Case { const char* name; void (*write)(GenWriter&); std::vector<int> cells; };
    // The chunk spans x -32..-17 and z 48..63, so world (-30, 50) is local (2, 2). An empty list
    // means the write is dropped, not wrapped to the other side.
    const Case cases[] = {
        {"inside", [](GenWriter& g) { g.genSet(-30, 70, 50, B_STONE); }, {cellIndex(2, 70, 2)}},
        {"last cell", [](GenWriter& g) { g.genSet(-17, 255, 63, B_STONE); }, {CHUNK_CELLS - 1}},
        {"first cell", [](GenWriter& g) { g.setWorldBlock(-32, 0, 48, B_STONE); }, {0}},
        {"x past east edge", [](GenWriter& g) { g.genSet(-16, 10, 50, B_STONE); }, {}},
        {"x past west edge", [](GenWriter& g) { g.genSet(-33, 10, 50, B_STONE); }, {}},
        {"z past north edge", [](GenWriter& g) { g.genSet(-30, 10, 47, B_STONE); }, {}},
        {"z past south edge", [](GenWriter& g) { g.genSet(-30, 10, 64, B_STONE); }, {}},
        {"y above", [](GenWriter& g) { g.genSet(-30, 256, 50, B_STONE); }, {}},
        {"y below", [](GenWriter& g) { g.genSet(-30, -1, 50, B_STONE); }, {}},
        {"far away", [](GenWriter& g) { g.genSet(INT_MIN, 10, INT_MAX, B_STONE); }, {}},
        {"local inside", [](GenWriter& g) { g.genSetLocal(15, 255, 15, B_STONE); }, {CHUNK_CELLS - 1}},
        {"local alias", [](GenWriter& g) { g.setLocalBlock(0, 5, 1, B_STONE); }, {cellIndex(0, 5, 1)}},
        {"local y above", [](GenWriter& g) { g.genSetLocal(3, 256, 3, B_STONE); }, {}},
        {"local y below", [](GenWriter& g) { g.genSetLocal(3, -1, 3, B_STONE); }, {}},
        {"local x out", [](GenWriter& g) { g.genSetLocal(16, 3, 3, B_STONE); }, {}},
        {"local z out", [](GenWriter& g) { g.genSetLocal(3, 3, -1, B_STONE); }, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(changedCells(c.write), c.cells) << c.name;
}

TEST(GenWriter, WritesTouchNoFluidLevels) {
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    c->setWater(cellIndex(1, 2, 3), 8);
    GenWriter g(*c);
    // The block and the water level are stored apart: the level set above must still read 8 after
    // Stone takes the cell.
    g.genSet(1, 2, 3, B_STONE);
    EXPECT_EQ(c->get(cellIndex(1, 2, 3)), B_STONE);
    EXPECT_EQ(c->water(cellIndex(1, 2, 3)), 8);
}

// A fixed-shape structure written in world coordinates comes out the same
// whether built once over both chunks or piece by piece in either order.
void buildArch(GenWriter& g) {
    // Cells with an odd x + y get bricks, the others Air. The pillars must come after this, since
    // they overwrite it in columns 15 and 16.
    for (int x = 10; x <= 21; ++x)
        for (int y = 60; y <= 64; ++y) g.genSet(x, y, 7, (x + y) % 2 ? B_STONE_BRICKS : B_AIR);
    for (int y = 60; y <= 70; ++y) g.genSet(15, y, 7, B_MARBLE_WHITE);
    for (int y = 60; y <= 70; ++y) g.genSet(16, y, 7, B_MARBLE_BLACK);  // on the border's far side
}

TEST(GenWriter, StructureAcrossABorderIsTheSameInEitherOrder) {
    for (bool westFirst : {true, false}) {
        auto west = std::make_unique<Chunk>(ChunkPos{0, 0});
        auto east = std::make_unique<Chunk>(ChunkPos{1, 0});
        GenWriter gw(*west), ge(*east);
        // Both writers get the whole arch, and clipping leaves each chunk its own half. This works
        // because buildArch reads nothing back from the chunk.
        if (westFirst) { buildArch(gw); buildArch(ge); } else { buildArch(ge); buildArch(gw); }
        for (int x = 10; x <= 21; ++x)
            for (int y = 58; y <= 72; ++y) {
                BlockType expect = B_AIR;
                if (y >= 60 && y <= 64) expect = (x + y) % 2 ? B_STONE_BRICKS : B_AIR;
                if (x == 15 && y <= 70 && y >= 60) expect = B_MARBLE_WHITE;
                if (x == 16 && y <= 70 && y >= 60) expect = B_MARBLE_BLACK;
                const Chunk& c = x < 16 ? *west : *east;
                ASSERT_EQ(c.get(cellIndex(x & 15, y, 7)), expect) << x << "," << y;
            }
    }
}

TEST(ShipFrame, MapsAlongAndAcross) {
    // Unswapped, along adds to x and across to z: (100 + 3, -50 - 1). Swapped, along goes to z:
    // (100 - 1, -50 + 3).
    ShipFrame plain{100, -50, false}, swapped{100, -50, true};
    EXPECT_EQ(plain.shipCell(3, -1), std::make_pair(103, -51));
    EXPECT_EQ(swapped.shipCell(3, -1), std::make_pair(99, -47));
    EXPECT_EQ(swapped.shipCell(0, 0), std::make_pair(100, -50));
}

TEST(TreeHeight, ScalesRoundsAndNeverFallsBelowTwo) {
    struct Case { int n, bias; float maturity; int h; };
    // The factors in the notes fit 0.55 + 0.75 * maturity. The sum comes first, so {-3, 1} gives
    // -2 * 1.3, which is raised to 2. With INT_MAX the sum does not fit an int, so it must be
    // widened or limited first.
    const Case cases[] = {
        {4, 1, 0.1f, 3},    // 5 * 0.625 = 3.125
        {10, 1, 1.0f, 14},  // 11 * 1.3 = 14.3
        {8, -3, 0.6f, 5},   // 5 * 1.0
        {4, 0, 0.1f, 3},    // 2.5 rounds away from zero
        {2, 0, 0.1f, 2},    // 1.25 -> 1, raised to 2
        {0, 0, 0.5f, 2},
        {-3, 1, 1.0f, 2},
        {5, INT_MAX, 1.0f, 256},  // absurd bias: capped at the world's height
    };
    for (const Case& c : cases) EXPECT_EQ(treeHeight(c.n, c.bias, c.maturity), c.h) << c.n << " " << c.bias;
}

TEST(GroveCell, FloorDivisionAndWholeCells) {
    // C++ division truncates, so -1 / 11 is 0 and would merge columns -10..-1 with cell 0.
    // Rounding down keeps the cells equally wide on both sides of zero.
    EXPECT_EQ(floorDiv(-1, 11), -1);
    EXPECT_EQ(floorDiv(0, 11), 0);
    EXPECT_EQ(floorDiv(-11, 11), -1);
    EXPECT_EQ(floorDiv(-12, 11), -2);
    // A third of the cells are closed (hash % 3 == 0): fixed cells worked out
    // by hand, each whole, its edges included, negative coordinates floored.
    struct Case {
        int size;
        uint32_t salt;
        int gx, gz;
        bool open;
    } cases[] = {
        {11, 33333, 0, 0, false}, {11, 33333, 1, 0, true},   {11, 33333, -1, 0, true},
        {11, 33333, -2, 0, true}, {11, 33333, 2, -3, false}, {11, 33333, -10, 9, true},
        {13, 77777, 0, 0, true},  {13, 77777, -1, 0, true},  {13, 77777, 1, -3, true},
        {13, 77777, -8, 7, false},
    };
    for (const Case& c : cases)
        for (int dx : {0, c.size / 2, c.size - 1})
            for (int dz : {0, c.size - 1})
                EXPECT_EQ(groveCellOpen(c.gx * c.size + dx, c.gz * c.size + dz, c.size, c.salt), c.open)
                    << c.size << " cell " << c.gx << "," << c.gz << " +" << dx << "," << dz;
    // Columns -1 and 0 lie in different cells.
    int differ = 0;
    // Two cells can agree by chance under one salt, so 39 are tried and one difference is enough.
    // With truncating division both columns would fall in cell 0 and the count would stay 0.
    for (uint32_t salt = 1; salt < 40; ++salt)
        differ += groveCellOpen(-1, 5, 11, salt) != groveCellOpen(0, 5, 11, salt);
    EXPECT_GT(differ, 0);
}

}  // namespace
