// Marble sanctuaries: hosts, ground test, layout details, clipping at the
// world's top, overlap, and builds that come out the same chunk by chunk.
#include <gtest/gtest.h>

#include <cmath>

#include "struct_harness.h"
#include "world/gen/structures/landmarks.h"

namespace {

// An all-Air canvas of 8 x 8 chunks around the host chunk (i, j).
BaseRegion airAround(int i, int j) { return flatBase(i - 3, j - 3, 8, 8, 0, 0); }

// The table is checked twice, against literals and against 34 times the cosine and sine of k steps
// of 15 degrees. The ring is not symmetric: k = 2 has z 17 but k = 22 has z -16, because products
// close to 17 fall on either side of it. Don't tidy such entries by mirroring.
TEST(Sanctuaries, PillarOffsetsAreTheTruncatedSinglePrecisionProducts) {
    const int expected[24][2] = {{34, 0},    {32, 8},    {29, 17},   {24, 24},  {16, 29},
                                 {8, 32},    {0, 34},    {-8, 32},   {-17, 29}, {-24, 24},
                                 {-29, 17},  {-32, 8},   {-34, 0},   {-32, -8}, {-29, -17},
                                 {-24, -24}, {-16, -29}, {-8, -32},  {0, -34},  {8, -32},
                                 {16, -29},  {24, -24},  {29, -16},  {32, -8}};
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(SANCTUARY_PILLARS[k][0], expected[k][0]) << k;
        EXPECT_EQ(SANCTUARY_PILLARS[k][1], expected[k][1]) << k;
        // The angle stays in float, like the table. A different precision could carry a product
        // across a whole number and move a pillar by one block. The cast cuts toward zero, which
        // matters for negatives: k = 7 gives about -8.8, hence -8, where a floor would give -9.
        const float a = static_cast<float>(k) * 0.2617994f;
        EXPECT_EQ(static_cast<int>(34.0f * std::cos(a)), expected[k][0]) << k;
        EXPECT_EQ(static_cast<int>(34.0f * std::sin(a)), expected[k][1]) << k;
    }
}

TEST(Sanctuaries, HostTestAndGroundTest) {
    // Hosts found with the hash of each twin at the stored rarity 15625.
    EXPECT_TRUE(sanctuaryHost(Sanctuary::Black, -185, 230, 15625));
    // The twins use different hashes, so the same chunk at the same rarity can host one and not
    // the other. Both directions are checked, so swapping the two hashes fails here.
    EXPECT_FALSE(sanctuaryHost(Sanctuary::White, -185, 230, 15625));
    EXPECT_TRUE(sanctuaryHost(Sanctuary::White, -184, 30, 15625));
    EXPECT_FALSE(sanctuaryHost(Sanctuary::Black, -184, 30, 15625));
    // A stored rarity of 0 or less is taken as 1: every chunk hosts, nothing divides by 0.
    for (int32_t r : {0, -5, 1}) EXPECT_TRUE(sanctuaryHost(Sanctuary::Black, 3, 4, r)) << r;
    struct Case {
        int s, wl;
        bool ok;
    };
    // The lowest accepted ground is wl + 5: at wl 96, 100 is refused and 101 accepted. The cases
    // at wl 10 show that the bound moves with the water level and is not a fixed height.
    const Case cases[] = {{100, 96, false}, {101, 96, true}, {50, 96, false}, {14, 10, false}, {15, 10, true}};
    for (const Case& c : cases) EXPECT_EQ(sanctuaryGroundAccepts(c.s, c.wl), c.ok) << c.s << "/" << c.wl;
}

TEST(Sanctuaries, AHostOnLowGroundBuildsNothingInAnyChunk) {
    World w{WorldThreads::None};  // seed 1337: the Black host (-220, -182) has ground 95, below wl + 5
    int s = -1;
    // The ground is sampled at the centre column of the host chunk, 16 * i + 8, the same point
    // that the builds below take as their axis.
    w.sampleSurfaceFast(16 * -220 + 8, 16 * -182 + 8, &s);
    ASSERT_FALSE(sanctuaryGroundAccepts(s, 96)) << s;
    const BaseRegion base = airAround(-220, -182);
    CanvasCopy cc(base);
    placeSanctuaries(cc.cv(), Sanctuary::Black, w);
    // All 64 chunks are scanned and not just the host, because a sanctuary reaches 40 blocks from
    // its axis and a leftover piece could lie several chunks away.
    for (size_t k = 0; k < cc.chunks.size(); ++k)
        for (int i = 0; i < CHUNK_CELLS; ++i) ASSERT_EQ(cc.chunks[k]->get(i), B_AIR) << k;
}

// The axis 16 * i + 8 is even for any i, negative ones included, so x + z is even at the centre
// whichever chunk hosts. The three hosts cover both signs of i and j; a pattern based on a wrongly
// reduced negative coordinate would show in the second and third.
TEST(Sanctuaries, FloorCentreIsTheEvenBlockAndTheFloorFollowsWorldParity) {
    struct Case {
        Sanctuary kind;
        BlockType even, odd;
    };
    const Case cases[] = {{Sanctuary::Black, B_MARBLE_BLACK, B_DUNGEON_BRICK},
                          {Sanctuary::White, B_MARBLE_WHITE, B_ALABASTER}};
    for (const Case& c : cases)
        for (auto [i, j] : {std::pair{0, 0}, std::pair{-7, 3}, std::pair{5, -9}}) {
            const BaseRegion base = airAround(i, j);
            CanvasCopy cc(base);
            const int px = 16 * i + 8, pz = 16 * j + 8;
            buildSanctuary(cc.cv(), c.kind, px, pz, 100);
            EXPECT_EQ(cc.cv().get(px, 101, pz), c.even);
            EXPECT_EQ(cc.cv().get(px + 1, 101, pz), c.odd);
            EXPECT_EQ(cc.cv().get(px + 40, 101, pz), c.even) << "d^2 1600 is on the floor";
            // The floor's radius is inclusive: 40 blocks out is the last cell, while 41 gives
            // 1681, above 1600, and stays Air.
            EXPECT_EQ(cc.cv().get(px + 41, 101, pz), B_AIR);
            EXPECT_EQ(cc.cv().get(px + 40, 100, pz), B_AIR) << "no dome under the floor's rim";
            EXPECT_EQ(cc.cv().get(px, 61, pz), c.even) << "dome bottom: s - 40 + 1";
            EXPECT_EQ(cc.cv().get(px, 60, pz), B_AIR);
        }
}

TEST(Sanctuaries, LatticeRangesAndTheWhiteCrown) {
    const int s = 100;
    for (Sanctuary kind : {Sanctuary::Black, Sanctuary::White}) {
        const BaseRegion base = airAround(0, 0);
        CanvasCopy cc(base);
        StructCanvas& cv = cc.cv();
        buildSanctuary(cv, kind, 8, 8, s);
        const BlockType lattice = kind == Sanctuary::Black ? B_OBSIDIAN : B_GOLD_BLOCK;
        // The starting values lie outside the world, so they also mean "not found": the Black case
        // relies on crownHigh still being -1000 after the scan.
        int highestLattice = -1000, crownLow = 1000, crownHigh = -1000, crownTopCells = 0;
        for (int x = cv.minX(); x < cv.endX(); ++x)
            for (int z = cv.minZ(); z < cv.endZ(); ++z)
                for (int y = 0; y < 256; ++y) {
                    const BlockType b = cv.get(x, y, z);
                    // Lattice height is measured from s + 34, so a value of 30 stands for y = s +
                    // 64, or 164 here.
                    if (b == lattice) highestLattice = std::max(highestLattice, y - (s + 34));
                    if (b == B_CRYSTAL_GOLD) {
                        crownLow = std::min(crownLow, y);
                        crownHigh = std::max(crownHigh, y);
                        if (y == s + 64) ++crownTopCells;
                    }
                }
        if (kind == Sanctuary::Black) {
            EXPECT_EQ(highestLattice, 30);  // the single cell on the axis
            EXPECT_EQ(cv.get(8, s + 64, 8), lattice);
            EXPECT_EQ(crownHigh, -1000) << "no crown on the Black sanctuary";
        } else {
            // 25 above s + 34 is s + 59, the row directly under the crown, which fills s + 60 to s
            // + 64 and ends in a single cell.
            EXPECT_EQ(highestLattice, 25);
            EXPECT_EQ(crownLow, s + 60);
            EXPECT_EQ(crownHigh, s + 64);
            EXPECT_EQ(crownTopCells, 1);
        }
    }
}

TEST(Sanctuaries, OnHighGroundOnlyCellsAboveY255AreLost) {
    // The same build at s 150 and s 200: every cell of the lower one that the
    // higher one can hold (y + 50 <= 255) is there, 50 higher.
    for (Sanctuary kind : {Sanctuary::Black, Sanctuary::White}) {
        const BaseRegion base = airAround(0, 0);
        CanvasCopy low(base), high(base);
        buildSanctuary(low.cv(), kind, 8, 8, 150);
        buildSanctuary(high.cv(), kind, 8, 8, 200);
        int lost = 0, kept = 0;
        for (size_t k = 0; k < low.chunks.size(); ++k)
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z)
                    for (int y = 1; y < 256; ++y) {
                        const BlockType b = low.chunks[k]->get(cellIndex(x, y, z));
                        // Such a cell would land above the world's top in the higher build. The
                        // Black tip shows it: s + 64 is 214 at s 150, but 264 at s 200.
                        if (y + 50 > 255) {
                            lost += b != B_AIR;
                            continue;
                        }
                        const BlockType h = high.chunks[k]->get(cellIndex(x, y + 50, z));
                        // The White vines are hashed with s, so they differ by height.
                        if (kind == Sanctuary::White && (b == B_VINE || h == B_VINE)) continue;
                        ASSERT_EQ(h, b) << y;
                        kept += b != B_AIR;
                    }
        // Both counts guard against an empty pass: without lost cells nothing was clipped, and
        // without kept ones the comparison above matched Air with Air.
        EXPECT_GT(lost, 0);
        EXPECT_GT(kept, 10000);
    }
}

TEST(Sanctuaries, TwoOverlappingHostsAreBothBuiltTheSecondWinning) {
    const BaseRegion base = airAround(0, 0);
    CanvasCopy first(base), second(base), both(base);
    buildSanctuary(first.cv(), Sanctuary::Black, 8, 8, 100);
    // The axes are 16 blocks apart, one chunk, and the floors have radius 40, so much of the two
    // builds shares the same cells. The grounds differ by 4 so that the layers don't line up.
    buildSanctuary(second.cv(), Sanctuary::Black, 24, 8, 104);
    buildSanctuary(both.cv(), Sanctuary::Black, 8, 8, 100);
    buildSanctuary(both.cv(), Sanctuary::Black, 24, 8, 104);
    int fromFirst = 0;
    for (size_t k = 0; k < both.chunks.size(); ++k)
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            const BlockType b2 = second.chunks[k]->get(i);
            // Air in the second build alone means it placed nothing there, so the first build has
            // to show through. A build that cleared its interior by writing Air would break this.
            const BlockType want = b2 != B_AIR ? b2 : first.chunks[k]->get(i);
            ASSERT_EQ(both.chunks[k]->get(i), want);
            fromFirst += b2 == B_AIR && want != B_AIR;
        }
    EXPECT_GT(fromFirst, 1000);
}

TEST(Sanctuaries, ChunkByChunkEqualsOneBuildOverTheTerrain) {
    World w{WorldThreads::None};  // seed 1337: a White host at chunk (-184, 30), ground 132
    // The region leaves the host room on all sides: its axis lies 56 blocks from the low edges and
    // 72 from the high ones, more than the floor's radius of 40.
    const BaseRegion base = generatedBase(w, -187, 27, 8, 8);
    // Black goes first and White second in every run. Since a later build wins where two overlap,
    // the order has to be the same for each chunk.
    const StructBuild build = [&](StructCanvas& cv) {
        placeSanctuaries(cv, Sanctuary::Black, w);
        placeSanctuaries(cv, Sanctuary::White, w);
    };
    for (uint32_t order : {21u, 22u}) {
        const HarnessResult r = runBorderHarness(base, build, order);
        // Two runs that change nothing would also agree, so a large count of changed cells is
        // required.
        EXPECT_GT(r.changedCells, 50000);
        EXPECT_EQ(r.chests, 0);
    }
}

}  // namespace
