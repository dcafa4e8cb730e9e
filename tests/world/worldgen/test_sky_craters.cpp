// Sky Craters: grid chance, bowl, rim, lake, crystals, and one decision for
// every chunk of a crater.
#include <gtest/gtest.h>

#include <cmath>

#include "struct_harness.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/structures/landmarks.h"

namespace {

constexpr int WL = 96;

// These are the smallest values a site can have: R 12 gives D = 9 + 0 / 2 = 9 and RH = 4 + 0 / 6 =
// 4. The centre (24, 24) is the middle of a 3 x 3 chunk region, so bowl and rim fit in its 48
// blocks. The lake argument is the y of the top water layer, and 0 stands for no lake.
CraterSite smallCrater(int lake) {
    CraterSite c;
    c.cx = 24;
    c.cz = 24;
    c.R = 12;
    c.D = 9;
    c.RH = 4;
    c.crystal = B_CRYSTAL_RED;
    c.lake = lake;
    return c;
}

TEST(SkyCraters, ChanceIsAPercentagePerCellClampedTo0And100) {
    struct Case {
        int chance;
        int expectMin, expectMax;  // cells with a crater out of 2500
    };
    // The ends are exact: -3 acts as 0 and 250 as 100, over all 50 x 50 cells. At 50 the hash
    // should pick near 1250, so that case only has a wide band.
    const Case cases[] = {{-3, 0, 0}, {0, 0, 0}, {100, 2500, 2500}, {250, 2500, 2500}, {50, 1000, 1500}};
    for (const Case& k : cases) {
        int n = 0;
        for (int gx = -25; gx < 25; ++gx)
            for (int gz = -25; gz < 25; ++gz) n += craterInCell(gx, gz, k.chance);
        EXPECT_GE(n, k.expectMin) << k.chance;
        EXPECT_LE(n, k.expectMax) << k.chance;
    }
}

TEST(SkyCraters, SiteValuesStayInTheirRanges) {
    for (int gx = -20; gx < 20; ++gx)
        for (int gz = -20; gz < 20; ++gz) {
            const CraterSite c = craterSite(gx, gz);
            // Offsets 50 to 109 leave at least 50 blocks to either side of the 160-block cell. The
            // widest crater has R 29 and its rim fades out at about 1.35 R, or 39 blocks, so no
            // crater reaches into a neighbouring cell.
            EXPECT_GE(c.cx - 160 * gx, 50);
            EXPECT_LE(c.cx - 160 * gx, 109);
            EXPECT_GE(c.cz - 160 * gz, 50);
            EXPECT_LE(c.cz - 160 * gz, 109);
            EXPECT_GE(c.R, 12);
            EXPECT_LE(c.R, 29);
            // Both divisions are integer ones. At R 29 they give D = 9 + 17 / 2 = 17 and RH = 4 +
            // 17 / 6 = 6.
            EXPECT_EQ(c.D, 9 + (c.R - 12) / 2);
            EXPECT_EQ(c.RH, 4 + (c.R - 12) / 6);
            EXPECT_GE(c.crystal, B_CRYSTAL_BLUE);
            EXPECT_LE(c.crystal, B_CRYSTAL_RED);
        }
    // Grid cells need floor division. Plain integer division would turn -1 into cell 0 and make
    // that cell twice as wide; -160 is still in cell -1, and -161 starts cell -2.
    EXPECT_EQ(craterGridCell(-1), -1);
    EXPECT_EQ(craterGridCell(159), 0);
    EXPECT_EQ(craterGridCell(160), 1);
    EXPECT_EQ(craterGridCell(-160), -1);
    EXPECT_EQ(craterGridCell(-161), -2);
}

TEST(SkyCraters, SiteTestNeedsDryLandOutsideOceanAndSwamp) {
    struct Case {
        int height, biome;
        bool ok;
    };
    // Ground exactly at the water level counts as dry: 96 passes and 95 fails. Ocean and swamp are
    // refused even at 120, so the biome decides independently of height.
    const Case cases[] = {{96, BIOME_PLAINS, true},  {95, BIOME_PLAINS, false},
                          {120, BIOME_OCEAN, false}, {120, BIOME_SWAMP, false},
                          {120, BIOME_DESERT, true}, {97, BIOME_BEACH, true}};
    for (const Case& c : cases) EXPECT_EQ(craterSiteAccepts(c.height, c.biome, WL), c.ok);
}

TEST(SkyCraters, BowlGravelFloorAndLakeOnFlatGround) {
    const BaseRegion base = flatBase(0, 0, 3, 3, 100, BIOME_PLAINS);  // surface block at 99
    CanvasCopy cc(base);
    buildCrater(cc.cv(), smallCrater(WL), WL);
    StructCanvas& cv = cc.cv();
    // Centre: depth 9, floor at 91, lake up to 96, air above to s + 20.
    EXPECT_EQ(cv.get(24, 90, 24), B_STONE);
    EXPECT_EQ(cv.get(24, 91, 24), B_GRAVEL);
    for (int y = 92; y <= 96; ++y) {
        EXPECT_EQ(cv.get(24, y, 24), B_WATER) << y;
        EXPECT_EQ(cv.water(24, y, 24), 8) << y;
    }
    for (int y = 97; y <= 120; ++y) EXPECT_EQ(cv.get(24, y, 24), B_AIR) << y;
    // After the cut the stored height is the y of the gravel block itself. On the untouched base
    // it is one above the surface block: 100 for grass at 99.
    EXPECT_EQ(cv.height(24, 24), 91);
    // t = 0.75: depth int(0.4375 * 9) = 3, floor at 97, above the lake.
    EXPECT_EQ(cv.height(33, 24), 97);
    EXPECT_EQ(cv.get(33, 96, 24), B_STONE);
    EXPECT_EQ(cv.get(33, 98, 24), B_AIR);
}

TEST(SkyCraters, RimRestsOnTheGroundAndFillsOnlyAir) {
    const BaseRegion base = flatBase(0, 0, 3, 3, 100, BIOME_PLAINS);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    // The leaves are set before the build, in the middle of the rim's rows 100 to 102. The fill
    // has to pass over them and still place Stone above.
    cv.set(37, 101, 24, B_LEAVES);
    buildCrater(cv, smallCrater(WL), WL);
    // d = 13, t = 13/12: rim height int(4 (1 - (1/12) 2.857)) = 3, on the surface block at 99.
    EXPECT_EQ(cv.get(37, 99, 24), B_GRASS);
    EXPECT_EQ(cv.get(37, 100, 24), B_STONE);
    EXPECT_EQ(cv.get(37, 101, 24), B_LEAVES);
    EXPECT_EQ(cv.get(37, 102, 24), B_STONE);
    EXPECT_EQ(cv.get(37, 103, 24), B_AIR);
    // The rim does not raise the stored height, which stays that of the ground under it.
    EXPECT_EQ(cv.height(37, 24), 100);
    // d = 16, t = 1.33: rim height int(0.19) = 0, nothing.
    EXPECT_EQ(cv.get(40, 100, 24), B_AIR);
}

TEST(SkyCraters, BowlDeeperThanTheGroundStopsAtY0WithoutGravel) {
    const BaseRegion base = flatBase(0, 0, 3, 3, 5, BIOME_PLAINS);
    CanvasCopy cc(base);
    CraterSite c = smallCrater(0);
    // A water level of 2 keeps this ground of 5 on the dry side; below the water level a column is
    // not cut at all. Depth 9 would put the floor at 5 - 9 = -4, so the cut ends at y 0 and even
    // that cell becomes Air. Clearing still reaches 20 above the ground, y 25.
    buildCrater(cc.cv(), c, 2);
    for (int y = 0; y <= 25; ++y) EXPECT_EQ(cc.cv().get(24, y, 24), B_AIR) << y;
    EXPECT_EQ(cc.cv().height(24, 24), 0);
}

// The flood bound compares squares: 1.1 * 12 * 12 = 158.4, which is a distance of about 12.6 and
// not 13.2. That is why the column at d = 13 stays dry.
TEST(SkyCraters, ColumnsBelowTheWaterLevelAreNotCutButFloodedWithin1_1R) {
    BaseRegion base = flatBase(0, 0, 3, 3, 100, BIOME_PLAINS);
    // East of x 33 the ground drops to a Stone surface at 88 (height 89 < wl).
    for (int x = 33; x < 48; ++x)
        for (int z = 0; z < 48; ++z) {
            // Chunks are stored x first, three z entries per x. Heights and blocks are separate
            // arrays, so both have to be lowered for the column to be consistent.
            const int k = (x / 16) * 3 + z / 16;
            base.heights[k][x % 16][z % 16] = 89;
            for (int y = 89; y < 100; ++y) base.chunks[k]->set(cellIndex(x % 16, y, z % 16), B_AIR);
        }
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildCrater(cv, smallCrater(WL), WL);
    // d = 12 (d^2 144 <= 158.4): not cut, flooded from its own ground up to the lake.
    EXPECT_EQ(cv.get(36, 88, 24), B_STONE);
    // Flooding leaves the stored height at the column's own ground; the water is not counted.
    EXPECT_EQ(cv.height(36, 24), 89);
    for (int y = 89; y <= 96; ++y) EXPECT_EQ(cv.get(36, y, 24), B_WATER) << y;
    EXPECT_EQ(cv.get(36, 97, 24), B_AIR);
    // d = 13 (169 > 158.4): neither flooded nor rimmed.
    for (int y = 89; y <= 100; ++y) EXPECT_EQ(cv.get(37, y, 24), B_AIR) << y;
}

TEST(SkyCraters, InnerCrystalsStandOnlyAboveTheLake) {
    for (int lake : {WL, 0}) {
        const BaseRegion base = flatBase(0, 0, 3, 3, 100, BIOME_PLAINS);
        CanvasCopy cc(base);
        StructCanvas& cv = cc.cv();
        const CraterSite c = smallCrater(lake);
        buildCrater(cv, c, WL);
        int inner = 0, expected = 0;
        for (int x = 12; x <= 36; ++x)
            for (int z = 12; z <= 36; ++z) {
                const float dx = float(x - 24), dz = float(z - 24);
                // The inner zone is d below 6. There the depth is at least int(0.75 * 9) = 6, so
                // the floor is at 94 or lower and a crystal on it would stand at 95 or lower.
                if (std::sqrt(dx * dx + dz * dz) / 12.0f >= 0.5f) continue;
                // The floor height goes into the hash, so a change to the bowl's shape also moves
                // the crystals. About one inner column in three gets one.
                const int f = cv.height(x, z);
                const bool hashPicks =
                    cellHash(uint32_t(x), uint32_t(f), uint32_t(z) ^ 0xabcdu) % 3u == 0u;
                // Inner floors lie at 94 or lower: under a lake at 96 no crystal stands.
                const bool want = lake == 0 && hashPicks;
                expected += want;
                inner += cv.get(x, f + 1, z) == c.crystal;
                EXPECT_EQ(cv.get(x, f + 1, z) == c.crystal, want) << x << "," << z;
            }
        EXPECT_EQ(inner, expected);
        // Without this the dry case could pass with no crystal expected and none built.
        if (lake == 0) EXPECT_GT(inner, 0);
    }
}

TEST(SkyCraters, ACraterNearWaterIsBuiltWholeInEveryOrder) {
    World w{WorldThreads::None};
    w.config.seed = 1337;
    // With a chance of 100 every grid cell holds a candidate, so only the site test can still turn
    // this crater down.
    w.config.skyCraterChance = 100;
    // Cell (-8, 2): centre (-1187, 396), R 24, about 700 of its columns under water.
    const BaseRegion base = generatedBase(w, -78, 21, 7, 7);
    const StructBuild build = [&](StructCanvas& cv) {
        placeCraters(cv, GenNoise::forThisThread(), w.config);
    };
    for (uint32_t order : {11u, 12u}) {
        const HarnessResult r = runBorderHarness(base, build, order);
        EXPECT_GT(r.changedCells, 10000);
    }
}

}  // namespace
