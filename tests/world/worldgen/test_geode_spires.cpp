// Geode Spires: grid chance, site test, shaft, dome, ground ring, and a build
// that stays inside the chunk holding the centre.
#include <gtest/gtest.h>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/structures/landmarks.h"

namespace {

// Tests the geode spire in steps: whether a grid cell gets one, whether its biome and height
// accept it, and what the build writes. The shape tests make a SpireSite by hand, build it into a
// CanvasCopy of flat ground and read cells back; with ground height s the top solid block is at s
// - 1. The last test generates real chunks in two worlds that differ only in the spire chance and
// compares them.
SpireSite spireSiteAt(int x, int z, int q, int W) {
    SpireSite s;
    s.x = x;
    s.z = z;
    s.D = q + 18;
    s.L = q + 13;
    s.W = W;
    return s;
}

TEST(GeodeSpires, ChanceIsAPercentagePerCellClampedTo0And100) {
    struct Case {
        int chance, lo, hi;  // cells out of 2500
    };
    // The grid has 50 * 50 = 2500 cells, so 10 percent should give about 250, and the band
    // 150..350 leaves wide room for an uneven hash. Chances of -1 and 101 must act as 0 and 100.
    const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {100, 2500, 2500}, {101, 2500, 2500}, {10, 150, 350}};
    for (const Case& k : cases) {
        int n = 0;
        for (int gx = -25; gx < 25; ++gx)
            for (int gz = -25; gz < 25; ++gz) n += spireInCell(gx, gz, k.chance);
        EXPECT_GE(n, k.lo) << k.chance;
        EXPECT_LE(n, k.hi) << k.chance;
    }
}

TEST(GeodeSpires, SiteNeedsAColdOrHotDryBiomeAndAHeightOf10To225) {
    struct Case {
        int biome, s;
        bool ok;
    };
    const Case cases[] = {{BIOME_TUNDRA, 10, true},   {BIOME_SAVANNA, 225, true},
                          {BIOME_GLACIER, 100, true}, {BIOME_VOLCANO, 100, true},
                          {BIOME_TUNDRA, 9, false},   {BIOME_TUNDRA, 226, false},
                          {BIOME_PLAINS, 100, false}, {BIOME_DESERT, 100, false},
                          {BIOME_OCEAN, 100, false}};
    for (const Case& c : cases) EXPECT_EQ(spireSiteAccepts(c.biome, c.s), c.ok) << c.biome << "/" << c.s;
}

TEST(GeodeSpires, ShaftFromHeight10StopsAtY1AndLiningTurnsToObsidianAtL) {
    const BaseRegion base = flatBase(0, 0, 1, 1, 10, BIOME_TUNDRA, B_SNOW);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildGeodeSpire(cv, spireSiteAt(8, 8, 0, 6), 10, 0, 0);  // D 18, L 13
    // Eighteen steps down from 10 would end at y -8; the shaft stops at y 1 and leaves the floor
    // at y 0.
    for (int y = 1; y <= 10; ++y) {
        EXPECT_EQ(cv.get(8, y, 8), B_WATER) << y;
        EXPECT_EQ(cv.water(8, y, 8), 8) << y;
    }
    EXPECT_EQ(cv.get(8, 0, 8), B_STONE);
    // i < 4 (y 7..10): two-block lining; below: one block. Stone until i = L.
    EXPECT_EQ(cv.get(10, 10, 8), B_AIR) << "the lining skips Air";
    EXPECT_EQ(cv.get(10, 9, 8), B_STONE) << "the Snow surface is lined";
    EXPECT_EQ(cv.get(10, 7, 8), B_STONE);
    EXPECT_EQ(cv.get(10, 6, 8), B_STONE) << "outside the one-block lining: untouched Stone";
    EXPECT_EQ(cv.get(9, 6, 8), B_STONE);

    // Deep ground lets the shaft run its full length, down to 60 - 18 = 42.
    const BaseRegion deep = flatBase(0, 0, 1, 1, 60, BIOME_TUNDRA, B_SNOW);
    CanvasCopy dc(deep);
    buildGeodeSpire(dc.cv(), spireSiteAt(8, 8, 0, 6), 60, 0, 0);
    // i = 12 (y 48) is Stone, i = 13..18 (y 47..42) Obsidian, y 41 untouched.
    EXPECT_EQ(dc.cv().get(9, 48, 8), B_STONE);
    for (int y = 42; y <= 47; ++y) EXPECT_EQ(dc.cv().get(9, y, 8), B_OBSIDIAN) << y;
    EXPECT_EQ(dc.cv().get(8, 41, 8), B_STONE);
    EXPECT_EQ(dc.cv().get(8, 42, 8), B_WATER);
}

TEST(GeodeSpires, LavaMetByTheShaftIsNeitherLinedNorReplacedButTheCentreIsWater) {
    const BaseRegion base = flatBase(0, 0, 1, 1, 60, BIOME_VOLCANO);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    // Set before the build, at step i = 10: one cell where the lining goes and one on the centre
    // line.
    cv.set(9, 50, 8, B_LAVA);
    cv.set(8, 50, 8, B_LAVA);
    buildGeodeSpire(cv, spireSiteAt(8, 8, 0, 6), 60, 0, 0);
    EXPECT_EQ(cv.get(9, 50, 8), B_LAVA);
    EXPECT_EQ(cv.get(7, 50, 8), B_STONE);
    EXPECT_EQ(cv.get(8, 50, 8), B_WATER);
}

TEST(GeodeSpires, DomeIsATwoBlockConeThatFillsOnlyAir) {
    const BaseRegion base = flatBase(0, 0, 2, 2, 60, BIOME_SAVANNA);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    cv.set(17, 65, 16, B_LEAVES);  // in ring 1 at the top: yk = 61 + int(0.8 * 5) = 65
    buildGeodeSpire(cv, spireSiteAt(16, 16, 0, 6), 60, 16, 16);
    // Ring k sits at yk = s + 1 + int(0.8 (W - k)) and yk - 1.
    struct Case {
        int dx, dz, yk;
    };
    // With W 6, ring 2 gets int(0.8 * 4) = 3, so yk is 64; rings 5 and 6 both truncate to 0 and
    // share y 61. Ring 1 is read at (1, 1), whose distance 1.41 also truncates to 1, because (1,
    // 0) holds the Leaves.
    const Case cases[] = {{1, 1, 65}, {2, 0, 64}, {3, 0, 63}, {4, 0, 62}, {5, 0, 61}, {6, 0, 61}};
    for (const Case& c : cases) {
        EXPECT_EQ(cv.get(16 + c.dx, c.yk, 16 + c.dz), B_WATER) << c.dx;
        EXPECT_EQ(cv.get(16 + c.dx, c.yk - 1, 16 + c.dz), B_WATER) << c.dx;
        EXPECT_EQ(cv.get(16 + c.dx, c.yk + 1, 16 + c.dz), B_AIR) << c.dx;
    }
    EXPECT_EQ(cv.get(17, 65, 16), B_LEAVES);
    // Cells are filled one by one: the blocked cell above does not stop this one.
    EXPECT_EQ(cv.get(17, 64, 16), B_WATER);
    EXPECT_EQ(cv.get(16, 66, 16), B_AIR) << "ring 0 is empty: the cap is open above the centre";
}

TEST(GeodeSpires, GroundRingTakesTheSurfaceBlocksAroundTheMouth) {
    const BaseRegion base = flatBase(0, 0, 2, 2, 60, BIOME_TUNDRA, B_TUNDRA_GRASS);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildGeodeSpire(cv, spireSiteAt(16, 16, 0, 6), 60, 16, 16);
    int ring = 0;
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -5; dz <= 5; ++dz) {
            const int d2 = dx * dx + dz * dz;
            const BlockType b = cv.get(16 + dx, 59, 16 + dz);
            const bool inRing = d2 >= 4 && d2 <= 16 && dx >= -4 && dx <= 4 && dz >= -4 && dz <= 4;
            // The shaft's two-block lining took these first; the ring skips its Stone.
            if (d2 == 4 && (dx == 0 || dz == 0)) {
                EXPECT_EQ(b, B_STONE);
                continue;
            }
            if (!inRing) {
                if (d2 > 4) EXPECT_EQ(b, B_TUNDRA_GRASS) << dx << "," << dz;
                continue;
            }
            // Negative offsets wrap in the cast, -1 becoming 4294967295, so the expected hash must
            // be fed the same way as in the build.
            const uint32_t h = cellHash(uint32_t(dx), uint32_t(dz), 2739u);  // local 0 + dx, grid cell 0
            EXPECT_EQ(b, h % 5u == 0u ? B_OBSIDIAN : B_MOSSY_COBBLESTONE) << dx << "," << dz;
            ++ring;
        }
    // Of the 49 columns with d2 <= 16, 9 lie inside d2 < 4 and 4 were lined, so 36 are checked.
    EXPECT_GT(ring, 30);
}

TEST(GeodeSpires, OnlyTheChunkHoldingTheCentreBuildsIt) {
    // Seed 1337, cell (-10, 13): centre (-3810, 5423), local (14, 15) of chunk
    // (-239, 338), Tundra at height 124; its dome and ring cross into three neighbours.
    World with{WorldThreads::None}, without{WorldThreads::None};
    with.config.seed = without.config.seed = 1337;
    with.config.skyCraterChance = without.config.skyCraterChance = 0;
    with.config.geodeSpireChance = 100;
    without.config.geodeSpireChance = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            auto a = generatedChunk(with, -239 + dx, 338 + dz);
            auto b = generatedChunk(without, -239 + dx, 338 + dz);
            if (dx == 0 && dz == 0) {
                // Without this check the equal neighbours could pass with no spire built at all.
                EXPECT_FALSE(sameContent(*a, *b)) << "the host builds the spire";
                EXPECT_EQ(a->get(cellIndex(14, 124, 15)), B_WATER);
            } else {
                // The dome and ring parts past the border are simply absent, so a neighbour's
                // content does not depend on the host chunk.
                EXPECT_TRUE(sameContent(*a, *b)) << "neighbour " << dx << "," << dz;
            }
        }
}

}  // namespace
