// Sunken Ship: depth and water tests, the sprung seam, cargo, moss and coral,
// chests, and builds that come out the same chunk by chunk.
#include <gtest/gtest.h>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/gen/ships/ships.h"

namespace {

// Builds one wreck centred on (8, 8) and reads it back in ship coordinates. The members depend on
// their order: cc is constructed from base, so base has to be declared first.
struct Wreck {
    BaseRegion base;
    CanvasCopy cc;
    ShipFrame f;
    // Bit 4 of the hash swaps the ship's axes, and f has to use the same bit as the builder or
    // at() would read the wrong cells. Filling comes before building, since it overwrites each
    // cell of the chunks.
    Wreck(uint32_t h, int wl, BlockType fill = B_AIR)
        : base(flatBase(-2, -2, 5, 5, 0, 0)), cc(base), f{8, 8, (h & 4u) != 0u} {
        if (fill != B_AIR)
            for (auto& c : cc.chunks)
                for (int i = 0; i < CHUNK_CELLS; ++i) c->set(i, fill);
        buildSunkenShip(cc.cv(), 8, 8, h, wl);
    }
    // Here a runs along the ship and b across it. Unswapped, (13, 3) is world (21, 11); swapped,
    // it is (11, 21). The height passes through unchanged.
    BlockType at(int a, int y, int b) {
        const auto [x, z] = f.shipCell(a, b);
        return cc.cv().get(x, y, z);
    }
};

TEST(SunkenShip, DepthAndWaterLevelTests) {
    struct Case {
        int g, wl;
        bool ok;
    };
    // Ground 93 under water 96 leaves a depth of 3 and passes; 94 leaves 2 and fails. Depth alone
    // is not enough: at water level 12 even ground 0 is refused.
    const Case cases[] = {{93, 96, true}, {94, 96, false}, {10, 13, true}, {9, 12, false}, {0, 12, false}};
    for (const Case& c : cases) EXPECT_EQ(sunkenShipSiteAccepts(c.g, c.wl), c.ok) << c.g << "/" << c.wl;
}

TEST(SunkenShip, HashZeroLayout) {
    const int wl = 96;
    Wreck w(0u, wl);
    for (int a : {-8, -6, -4, -2, 0, 2}) EXPECT_EQ(w.at(a, wl - 6, -1), B_WOOD) << a;
    // The mossy columns of the two sides mirror each other: each a on side -5 appears as -a on
    // side 5.
    for (int a : {-13, -7, -1, 3, 9, 15}) EXPECT_EQ(w.at(a, 89, -5), B_MOSSY_DARK_WOOD) << a;
    for (int a : {-15, -9, -3, 1, 7, 13}) EXPECT_EQ(w.at(a, 89, 5), B_MOSSY_DARK_WOOD) << a;
    const std::pair<int, BlockType> corals[] = {
        {-13, B_CORAL_GREEN}, {-3, B_CORAL_ORANGE}, {5, B_CORAL_ORANGE}, {15, B_CORAL_GREEN}};
    for (auto [a, c] : corals) EXPECT_EQ(w.at(a, 91, -5), c) << a;
    int coralCount = 0;
    for (int a = -18; a <= 18; ++a)
        for (BlockType c : {B_CORAL_BLUE, B_CORAL_ORANGE, B_CORAL_PINK, B_CORAL_GREEN}) coralCount += w.at(a, 91, -5) == c;
    // Counting the whole row shows that the four corals above are the only ones on this side.
    EXPECT_EQ(coralCount, 4);
    EXPECT_EQ(w.at(11, wl, 0), B_DARK_OAK_PLANKS) << "the spar ends against the cabin wall";
    EXPECT_EQ(w.at(10, wl, 0), B_DARK_OAK_LOG);
    EXPECT_EQ(w.at(15, wl, 0), B_TABLE_UNIQUE);
    EXPECT_EQ(w.at(13, wl, 3), B_CHEST);
    EXPECT_EQ(w.at(18, wl + 1, 1), B_GLASS_CLEAR);
    EXPECT_EQ(w.at(-17, wl - 9, 0), B_DARK_OAK_LOG);  // keel
    // Stops the test before chests[3] is read from a shorter list.
    ASSERT_EQ(w.cc.chests.size(), 4u);
    EXPECT_EQ(w.cc.chests[0].pos, glm::ivec3(8 + 13, wl, 8 + 3));
    EXPECT_EQ(w.cc.chests[0].slots[0].item, IT_COIN);
    EXPECT_EQ(w.cc.chests[0].slots[0].count, 80);
    EXPECT_EQ(w.cc.chests[3].slots[2].count, 100);
}

TEST(SunkenShip, SwappedCabinChest) {
    Wreck w(4u, 96);
    // Read in world coordinates, without at(), so this check does not lean on the frame it is
    // meant to confirm.
    EXPECT_EQ(w.cc.cv().get(8 + 3, 96, 8 + 13), B_CHEST);
    EXPECT_EQ(w.cc.chests[0].pos, glm::ivec3(8 + 3, 96, 8 + 13));
}

TEST(SunkenShip, SprungSeamLeavesOneCellUnwritten) {
    // h = 0: sign -1, lift 1. Column a = 0 over a canvas of Stone.
    const int wl = 96;
    // Stone tells a cell the builder skipped from one it set to Air; on an empty canvas the two
    // would look alike.
    Wreck w(0u, wl, B_STONE);
    EXPECT_EQ(w.at(0, wl - 8, 0), B_DARK_OAK_PLANKS);
    EXPECT_EQ(w.at(0, wl - 8, 1), B_DARK_OAK_PLANKS);
    // The plank beside the keel line moved up by the lift of 1, from 88 to 89, which leaves 88
    // unwritten.
    EXPECT_EQ(w.at(0, wl - 7, -1), B_DARK_OAK_PLANKS);
    EXPECT_EQ(w.at(0, wl - 8, -1), B_STONE) << "left as it was";
    EXPECT_EQ(w.at(0, wl - 3, -5), B_STONE) << "the seam on the sign side";
    EXPECT_EQ(w.at(0, wl - 3, 5), B_DARK_OAK_PLANKS);
    EXPECT_EQ(w.at(0, wl - 3, 0), B_AIR) << "a dry pocket of the hold";
    EXPECT_EQ(w.at(0, wl, -5), B_OAK_PLANKS) << "the deck edge on the sign side stands one up";
    EXPECT_EQ(w.at(0, wl - 1, 5), B_OAK_PLANKS);
}

TEST(SunkenShip, ChunkByChunkEqualsOneBuildAndEveryChunkAgreesOnTheSite) {
    WorldConfig cfg;
    cfg.sunkenShipRarity = 1;  // a wreck on every host over deep enough water
    World w{WorldThreads::None};  // seed 1337's sea and shore west of the origin
    const BaseRegion base = generatedBase(w, -8, -6, 6, 6);
    // cfg reaches only this build; the base above comes from w with its own settings. The noise
    // set is fetched on each call, so it is the calling thread's.
    const StructBuild build = [&](StructCanvas& cv) { placeSunkenShips(cv, GenNoise::forThisThread(), cfg); };
    for (uint32_t order : {5u, 6u}) {
        const HarnessResult r = runBorderHarness(base, build, order);
        // Without these two checks the comparison could pass on a region where no wreck was built.
        EXPECT_GT(r.changedCells, 5000);
        EXPECT_GT(r.chests, 0);
    }
}

}  // namespace
