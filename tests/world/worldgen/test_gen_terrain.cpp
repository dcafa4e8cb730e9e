// Column shaping, biomes, column fill, the flat world and the range of
// generated heights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "gen_support.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/gen_columns.h"
#include "world/gen/gen_context.h"

namespace {

// ---------------------------------------------------------------- shaping

struct Levels {
    // The same four values go into L and into baseShape, so a mismatch can only come from the
    // formulas.
    double n = 0.3, hl = 0.2, mt = -0.1, r = 0.5;
    // Restates the height level of each band apart from baseShape. Only level 1 is a ramp in c: at
    // c = -0.5 it gives 0.2 * 1.5 + 0.016 - 0.7 = -0.384. The others ignore c.
    double L(int i, double c) const {
        switch (i) {
        case 0: return 0.05 * n - 1;
        case 1: return (c + 0.7) * 1.5 + 0.08 * hl - 0.7;
        case 2: return 0.15 * hl - 0.35;
        case 3: return 0.2 * hl - 0.08;
        case 4: return 0.1 * n + 0.25 * hl;
        case 5: return 0.25 * n + 0.55 * hl + 0.3 * mt;
        default: return 0.4 * hl + 2.8 * r * r + 0.3 * std::fabs(n);
        }
    }
};

struct BandCase {
    double c;
    int level;      // the level the shape equals at c
    int nextLevel;  // -1, or the level mixed in at S = 0.5 (c mid-band)
};

// Checks two things: the value at band edges, at band middles and inside flat bands, then that no
// edge has a step in it.
TEST(ColumnShape, BandEdgesStartTheirBandAndJoinContinuously) {
    const Levels lv;
    const BandCase cases[] = {
        {-0.9, 0, -1}, {-0.7, 0, -1}, {-0.6, 0, 1},  {-0.5, 1, -1}, {-0.35, 2, -1},
        {-0.2, 3, -1}, {0.05, 4, -1}, {0.12, 4, -1}, {0.2, 4, -1},  {0.35, 5, -1},
        {0.4, 5, -1},  {0.45, 5, -1}, {0.575, 5, 6}, {0.7, 6, -1},  {1.0, 6, -1},
    };
    for (const BandCase& bc : cases) {
        double expect = lv.L(bc.level, bc.c);
        // Halfway through a blend both levels weigh the same. At c = -0.6 that is the mean of L(0)
        // = -0.985 and L(1) = -0.534, so -0.7595.
        if (bc.nextLevel >= 0) expect = 0.5 * (expect + lv.L(bc.nextLevel, bc.c));
        EXPECT_NEAR(baseShape(bc.c, lv.n, lv.hl, lv.mt, lv.r), expect, 1e-9) << "c = " << bc.c;
    }
    for (double edge : {-0.7, -0.5, -0.35, -0.2, 0.05, 0.2, 0.35, 0.45}) {
        // Steps just under the edge, into the band before it. A jump of more than 1e-6 fails,
        // while the ordinary slope over 1e-9 stays far below that.
        const double below = baseShape(edge - 1e-9, lv.n, lv.hl, lv.mt, lv.r);
        EXPECT_NEAR(below, baseShape(edge, lv.n, lv.hl, lv.mt, lv.r), 1e-6) << "edge " << edge;
    }
    // Raw noise can leave the -1 .. 1 range, so the continent value is clamped: 0.8 * 2.0 + 0.35 =
    // 1.95 becomes 1, and 0.8 * -3.0 + 0.35 = -2.05 becomes -1.
    EXPECT_DOUBLE_EQ(continentValue(2.0), 1.0);
    EXPECT_DOUBLE_EQ(continentValue(-3.0), -1.0);
}

// Inputs whose continent value is c (within rounding) and which add no extra term.
ColumnInputs flatInputs(double c) {
    ColumnInputs in{};
    // Inverts the continent value 0.8 * contN + 0.35, so c = 0.1 needs contN = -0.3125. It holds
    // only for c within -1 .. 1, because the result is clamped there.
    in.contN = (c - 0.35) / 0.8;
    // Far from 0, where the river cut sits. The river cases set 0 to switch the cut on.
    in.riverN = 0.9;
    in.varN1 = in.varN2 = in.varN3 = 0.0;
    in.featN1 = in.featN2 = 0.0;
    return in;
}

// Each case compares two shapes that differ only in the tweaked inputs. The base relief cancels
// out and the difference is the extra term alone.
TEST(ColumnShape, ExtraTermsApplyOnlyInTheirBands) {
    struct Case {
        std::string name;
        double c;
        double wx;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*tweak)(ColumnInputs&);
        double delta;
    };
    const Case cases[] = {
        {"river cuts lowland", 0.1, 0, [](ColumnInputs& i) { i.riverN = 0.0; }, -0.12},
        {"river spares c >= 0.2", 0.25, 0, [](ColumnInputs& i) { i.riverN = 0.0; }, 0.0},
        {"badlands east", 0.1, 1000,
         [](ColumnInputs& i) { i.varN3 = -0.6; i.varN4 = i.varN5 = 1.0; }, 0.05},
        {"no badlands west", 0.1, -1000,
         [](ColumnInputs& i) { i.varN3 = -0.6; i.varN4 = i.varN5 = 1.0; }, 0.0},
        {"coastal feature at c = -0.2", -0.2, 0,
         [](ColumnInputs& i) { i.featN1 = 1.0; }, 0.3 * 0.33333333333333337},
        {"mountain near the coast", -0.3, 0,
         [](ColumnInputs& i) { i.varN2 = 1.0; }, 0.9375 * 0.38 * 0.31578947368421056},
        {"mountain fades out at sea", -0.15 - 0.6, 0,
         [](ColumnInputs& i) { i.varN2 = 1.0; }, 0.0},
    };
    for (const Case& cs : cases) {
        ColumnInputs base = flatInputs(cs.c), changed = base;
        cs.tweak(changed);
        // Both shapes get the same wx. The badlands pair uses one tweak at x = 1000 and x = -1000,
        // so only the side of the world decides between 0.05 and 0.
        EXPECT_NEAR(columnShape(changed, cs.wx) - columnShape(base, cs.wx), cs.delta, 1e-6) << cs.name;
    }
}

TEST(ColumnShape, RawHeightAndBiomeRules) {
    const int wl = 96;
    EXPECT_EQ(rawColumnHeight(0.0, wl, 0.5f), wl);
    EXPECT_EQ(biomeOfRawHeight(wl, wl, 0.0), BIOME_OCEAN);
    // Shapes far out of range end at the height limits 196 and 1, whatever the water level.
    EXPECT_EQ(rawColumnHeight(10.0, wl, 0.5f), 196);
    EXPECT_EQ(rawColumnHeight(-10.0, wl, 0.5f), 1);
    // Converting NaN to int is undefined in C++, so it has to be caught before the conversion. It
    // ends at the lower limit.
    EXPECT_EQ(rawColumnHeight(std::numeric_limits<double>::quiet_NaN(), wl, 0.5f), 1);
    EXPECT_EQ(rawColumnHeight(0.0, wl, 1.0f), wl + 30);  // land/ocean ratio lifts by 60 * (R - 0.5)

    // The rows sit on the borders. Height wl + 5 is still beach and wl + 6 is land; with the same
    // noise 0.5, wl + 75 gives glacier and wl + 76 tundra. Noise of 5.0 or -5.0 must pick an end
    // biome and not run past the choices.
    struct Case { int H; double biomeN; int biome; };
    const Case cases[] = {
        {wl + 5, 0.0, BIOME_BEACH},      {wl + 6, -1.0, BIOME_PLAINS},   {wl + 6, -0.8, BIOME_JUNGLE},
        {wl + 40, 0.99, BIOME_SKYLAND},  {wl + 75, 0.5, BIOME_GLACIER},  {wl + 76, 0.5, BIOME_TUNDRA},
        {wl + 20, 5.0, BIOME_SKYLAND},   {wl + 20, -5.0, BIOME_PLAINS},  {1, 0.0, BIOME_OCEAN},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(biomeOfRawHeight(cs.H, wl, cs.biomeN), cs.biome) << cs.H << " " << cs.biomeN;
}

// Columns sample only the noise their shape reads: the shape, height and
// biome come out bit for bit as with every sample taken, in every band of
// the continent value (small biomes and a wide stretch of x, so deserts,
// mountains, coasts, ridges and the eastern badlands all occur).
TEST(ColumnShape, SkippedSamplesNeverChangeAColumn) {
    for (float biomeSize : {0.5f, 0.0f}) {
        WorldConfig cfg;
        cfg.biomeSize = biomeSize;
        GenNoise& n = GenNoise::forThisThread();
        // The noise set is shared by everything on this thread and may hold the settings of an
        // earlier test or of the previous pass. It must be refreshed before biomeScale() or any
        // sample is read.
        n.refresh(cfg);
        const int wl = guardedWaterLevel(cfg.waterLevel);
        const double k = n.biomeScale();
        int bands[6] = {};
        // The int products below just fit: 19999 * 104729 is 2094475271. From i = 20506 on, the
        // second one would overflow, so a longer loop needs a wider type.
        for (int i = 0; i < 20000; ++i) {
            // Continents span hundreds of thousands of blocks: columns over millions.
            const int wx = ((i * 7919) % 40001 - 20000) * 100 + i % 97;
            const int wz = ((i * 104729) % 40009 - 20004) * 100 + i % 89;
            ColumnInputs lazy;
            sampleColumnInputs(n, wx, wz, lazy);
            const double x = wx, z = wz;
            ColumnInputs all;
            // Samples every input unconditionally. The coordinates have to be computed exactly as
            // sampleColumnInputs does it, because the shapes are compared bit by bit and a
            // rearranged product can already change the last bit.
            all.contN = n.continentNoise.GetValue(x * 0.0004, 0, z * 0.0004);
            all.baseN1 = n.perlin.GetValue(x * 0.3, 0, z * 0.3);
            all.baseN2 = n.perlin.GetValue(x * 0.6, 0, z * 0.6);
            all.hillsN = n.hillsNoise.GetValue(x * 0.18, 0, z * 0.18);
            all.mountainN = n.mountainNoise.GetValue(x * 0.4, 0, z * 0.4);
            all.connN1 = n.connNoise.GetValue(x * 0.018, 100, z * 0.018);
            all.connN2 = n.connNoise.GetValue(x * 0.038, 110, z * 0.038);
            all.varN1 = n.variationNoise.GetValue(x * 0.025, 22.2, z * 0.008);
            all.varN2 = n.variationNoise.GetValue(x * 0.01, 55.5, z * 0.022);
            all.featN1 = n.featureNoise.GetValue(0.007 * x + 0.004 * z, 33.3, 0.007 * z - 0.003 * x);
            all.featN2 = n.featureNoise.GetValue(0.005 * x - 0.006 * z, 77.1, 0.007 * x + 0.005 * z);
            all.riverN = n.riverNoise.GetValue(x * 0.1, 0, z * 0.1);
            all.varN3 = n.variationNoise.GetValue(x * 0.004, 0, z * 0.004);
            all.varN4 = n.variationNoise.GetValue(x * 0.07, 3.3, z * 0.07);
            all.varN5 = n.variationNoise.GetValue(x * 0.13, 8.1, z * 0.11);
            all.biomeN = n.biomeNoise.GetValue(x * k, 5.5, z * k);
            const double shape = columnShape(all, x), lazyShape = columnShape(lazy, x);
            // Compares the bytes, which is stricter than ==: 0.0 and -0.0 would count as
            // different.
            ASSERT_EQ(std::memcmp(&shape, &lazyShape, sizeof shape), 0)
                << "column " << wx << "," << wz;
            int biomeAll = 0, biomeLazy = 0;
            ASSERT_EQ(columnHeightAndBiome(n, all, wx, wz, wl, cfg.landOceanRatio, biomeAll),
                      columnHeightAndBiome(n, lazy, wx, wz, wl, cfg.landOceanRatio, biomeLazy));
            ASSERT_EQ(biomeAll, biomeLazy);
            const double c = continentValue(all.contN);
            // Counts columns per stretch of the continent value, c = 0.1 landing in slot 3.
            // Without the check after the loop, a poor spread of positions could pass while hardly
            // touching some bands.
            ++bands[c < -0.7 ? 0 : c < -0.15 ? 1 : c < 0.05 ? 2 : c < 0.2 ? 3 : c < 0.45 ? 4 : 5];
        }
        // Below -0.7 (the deep sea, where only the base relief counts) the
        // continent noise does not reach on this world.
        for (int b = 1; b < 6; ++b) EXPECT_GT(bands[b], 1000) << "band " << b << " biome size " << biomeSize;
    }
}

// ---------------------------------------------------------------- column fill

struct FillCase {
    const char* name;
    int biome, H, wl;
    // For plains with H = 120 this is 116: Stone or band blocks up to y 115, Dirt at 116 .. 118,
    // Grass at 119. It may be negative when the column is lower than its soil is deep, as with
    // height 1.
    int stoneTop;          // stone body below this y
    BlockType sub;         // stoneTop .. H - 2
    BlockType surface;     // H - 1
    // 0 stands for a dry column, since no cell from H up lies below it.
    int waterTop;          // water from H up to this y (exclusive)
};

class ColumnFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ColumnFill, LayersFromBottomToTop) {
    const FillCase& fc = GetParam();
    Chunk c({2, -3});
    // World coordinates of the column, here 35 and -43. They feed the hash that picks band blocks,
    // so they must match what fillColumn is given.
    const int lx = 3, lz = 5, wx = 2 * 16 + lx, wz = -3 * 16 + lz;
    fillColumn(c, lx, lz, wx, wz, fc.H, fc.biome, fc.wl);
    for (int y = 0; y < CHUNK_H; ++y) {
        const int idx = cellIndex(lx, y, lz);
        BlockType expect = B_AIR;
        // Has to come before the other branches. The bottom cell is Stone even where the hash
        // would pick a band block, and at height 1, where it is also the surface cell.
        if (y == 0) expect = B_STONE;
        else if (y < fc.stoneTop)
            expect = cellHash(wx, wz ^ y, 77777) % 14 == 0 ? stoneBandBlock(y) : B_STONE;
        else if (y < fc.H - 1) expect = fc.sub;
        else if (y == fc.H - 1) expect = fc.surface;
        else if (y < fc.waterTop) expect = B_WATER;
        ASSERT_EQ(c.get(idx), expect) << fc.name << " y " << y;
        // The water level is stored apart from the block. Filled water has level 8, and any other
        // cell must have 0.
        ASSERT_EQ(c.water(idx), expect == B_WATER ? 8 : 0) << fc.name << " y " << y;
    }
}

// The ocean rows pin the depth at which the floor changes: 30 below the water level is still mud,
// 36 below is Abyssal Stone. The skyland rows show that flooding swaps the surface block but
// leaves the Dirt under it.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnFill,
    ::testing::Values(
        FillCase{"ocean", BIOME_OCEAN, 70, 96, 60, B_SAND, B_OCEAN_MUD, 96},
        FillCase{"deep ocean", BIOME_OCEAN, 60, 96, 50, B_SAND, B_ABYSSAL_STONE, 96},
        FillCase{"deeper ocean", BIOME_OCEAN, 60, 100, 50, B_SAND, B_ABYSSAL_STONE, 100},
        FillCase{"ocean at 30 below", BIOME_OCEAN, 66, 96, 56, B_SAND, B_OCEAN_MUD, 96},
        FillCase{"plains", BIOME_PLAINS, 120, 96, 116, B_DIRT, B_GRASS, 0},
        FillCase{"beach", BIOME_BEACH, 100, 96, 90, B_SAND, B_TROPICAL_SAND, 0},
        FillCase{"skyland above water", BIOME_SKYLAND, 110, 96, 106, B_DIRT, B_STONY_GRASS, 0},
        FillCase{"skyland under water", BIOME_SKYLAND, 90, 96, 86, B_DIRT, B_OCEAN_MUD, 96},
        FillCase{"height 1", BIOME_OCEAN, 1, 5, -9, B_SAND, B_STONE, 5}),
    [](const auto& info) {
        std::string s = info.param.name;
        // gtest accepts only letters, digits and underscores in parameter names, and the names
        // must stay unique after this change.
        for (char& ch : s) if (ch == ' ') ch = '_';
        return s;
    });

TEST(ColumnFillBands, AboutOneStoneCellInFourteenIsABandBlock) {
    auto c = std::make_unique<Chunk>(ChunkPos{-5, 7});
    int stone = 0, band = 0;
    // Columns of one x share most of their hashes (z ^ y repeats), so spread x widely.
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            // The x passed here is not the real x of the column. It runs from -8000 to 7555 in
            // steps of 61 purely to vary the hash, while lx and lz choose the cells written.
            fillColumn(*c, lx, lz, -8000 + 61 * (lx * 16 + lz), 112 + lz, 120, BIOME_PLAINS, 96);
            // Starts at 1 because y 0 is never a band block, and stays well below the Dirt at 116.
            // That makes 256 * 63 = 16128 cells.
            for (int y = 1; y < 64; ++y) {
                BlockType b = c->get(cellIndex(lx, y, lz));
                if (b == B_STONE) ++stone;
                else if (b == stoneBandBlock(y)) ++band;
            }
        }
    // One in fourteen is about 0.071, or some 1152 of the 16128 cells. The limits leave room for
    // the scatter of the hash.
    const double share = double(band) / (band + stone);
    EXPECT_GT(share, 0.06);
    EXPECT_LT(share, 0.085);
}

// ---------------------------------------------------------------- flat world

struct FlatCase {
    int wl;
    int stoneTop;  // Stone at y 0 .. stoneTop - 1
    int grassY;    // -1: no Grass
    // One above the top filled cell, kept within 0 .. 256: water level 96 has Grass at 97 and
    // height 98, and -5 leaves the column empty with height 0.
    int height;
};

class FlatWorld : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatWorld, StoneGrassAndHeights) {
    const FlatCase& fc = GetParam();
    World w{WorldThreads::None};
    w.config.flatWorld = true;
    // In a flat world the water level only sets how high the ground is. No cell may hold water,
    // which the loop below checks.
    w.config.waterLevel = fc.wl;
    auto c = std::make_unique<Chunk>(ChunkPos{-1, 4});
    GenContext ctx(w, *c, GenNoise::forThisThread());
    runGenerationPhases(ctx);
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            ASSERT_EQ(ctx.heightMap[lx][lz], fc.height);
            ASSERT_EQ(ctx.biomeMap[lx][lz], BIOME_PLAINS);
            for (int y = 0; y < CHUNK_H; ++y) {
                const int idx = cellIndex(lx, y, lz);
                BlockType expect = y < fc.stoneTop ? B_STONE : (y == fc.grassY ? B_GRASS : B_AIR);
                ASSERT_EQ(c->get(idx), expect) << "y " << y;
                ASSERT_EQ(c->water(idx), 0);
            }
        }
}

// Water levels around both ends of the chunk. At 254 the Grass just fits at y 255, at 255 it no
// longer does, and at -1 it is the only block. The value of two billion must fill the column
// without overflowing or writing past its top.
INSTANTIATE_TEST_SUITE_P(WaterLevels, FlatWorld,
                         ::testing::Values(FlatCase{96, 97, 97, 98}, FlatCase{255, 256, -1, 256},
                                           FlatCase{254, 255, 255, 256}, FlatCase{-1, 0, 0, 1},
                                           FlatCase{-5, 0, -1, 0}, FlatCase{2000000000, 256, -1, 256}));

// ---------------------------------------------------------------- whole chunks

TEST(GeneratedTerrain, HeightsBiomesAndSurfacesStayInRangeOverManyChunks) {
    // The biome ids a column may come out with. Within 0 .. 14 only 13 is left out.
    const std::set<int> produced = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
    std::set<int> seen;
    for (int seed : {1337, -7, 20240611}) {
        World w{WorldThreads::None};
        w.config.seed = seed;
        const int wl = w.config.waterLevel;
        // One chunk is reused for all positions of a seed. The column pass therefore has to
        // overwrite whole columns, and blocks left above the ground by the previous position would
        // fail the checks below.
        auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
        // Walks a grid of 40 by 25 chunk positions, about -5260 .. 4997 in x and -3732 .. 3732 in
        // z.
        for (int i = 0; i < 1000; ++i) {
            // Biome bands span tens of thousands of blocks: spread wide, and
            // well east, where the badland term lives.
            c->pos = {(i % 40 - 20) * 263 + seed % 5, (i / 40 - 12) * 311};
            // The column pass alone: later phases plant and reshape the surface.
            GenContext ctx(w, *c, GenNoise::forThisThread());
            // These steps are run by hand in a fixed order: the noise must carry this world's seed
            // before maturity and columns are sampled from it, and columnPass works from the
            // samples in ctx.cols.
            ctx.noise.refresh(w.config);
            ctx.maturity = chunkMaturity(ctx.noise, c->pos.x, c->pos.z);
            sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
            columnPass(ctx);
            ASSERT_GE(ctx.maturity, 0.1f);
            ASSERT_LE(ctx.maturity, 0.6f);
            for (int lx = 0; lx < 16; ++lx)
                for (int lz = 0; lz < 16; ++lz) {
                    const int H = ctx.heightMap[lx][lz], b = ctx.biomeMap[lx][lz];
                    ASSERT_GE(H, 1);
                    ASSERT_LE(H, 196);
                    ASSERT_TRUE(produced.count(b)) << b;
                    seen.insert(b);
                    // At height 1 the top cell is y 0, which is Stone in any biome, so the surface
                    // rule does not apply.
                    if (H >= 2) {
                        // A height equal to the water level still counts as under water, with
                        // depth 0, although no water cell stands on it.
                        ASSERT_EQ(c->get(cellIndex(lx, H - 1, lz)), surfaceBlock(b, wl >= H, wl - H));
                    }
                    for (int y = H; y < CHUNK_H; ++y) {
                        const BlockType expect = y < wl ? B_WATER : B_AIR;
                        ASSERT_EQ(c->get(cellIndex(lx, y, lz)), expect);
                        ASSERT_EQ(c->water(cellIndex(lx, y, lz)), expect == B_WATER ? 8 : 0);
                    }
                }
        }
    }
    // The spread is wide enough to meet ocean, beach and several land biomes.
    EXPECT_TRUE(seen.count(BIOME_OCEAN));
    EXPECT_TRUE(seen.count(BIOME_BEACH));
    EXPECT_GE(seen.size(), 6u);
}

TEST(GeneratedTerrain, ChunkAgeDoesNotChangeMaturityOrBlocks) {
    World w{WorldThreads::None};
    auto young = std::make_unique<Chunk>(ChunkPos{6, -9});
    auto old = std::make_unique<Chunk>(ChunkPos{6, -9});
    // Set before generation starts, so any phase that read the age would make the two chunks
    // differ.
    old->age = 300.0f;
    GenContext a(w, *young, GenNoise::forThisThread());
    runGenerationPhases(a);
    GenContext b(w, *old, GenNoise::forThisThread());
    runGenerationPhases(b);
    EXPECT_EQ(a.maturity, b.maturity);
    // Exact comparison works because the formula is written in float. Over the maturity range 0.1
    // .. 0.6 the density runs from about 0.705 to 0.98.
    EXPECT_EQ(a.vegDensity, 0.55f * a.maturity + 0.65f);
    EXPECT_TRUE(sameContent(*young, *old));
}

}  // namespace
