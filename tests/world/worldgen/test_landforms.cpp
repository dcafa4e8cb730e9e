// Gullies, crater lakes, volcanic cones, arches, Mesa ridges and spires,
// each built on hand-made columns with chosen noise values and hashes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "veg_fixture.h"
#include "world/gen/landforms/landforms.h"

namespace {

// Checks landforms by building them on made-up columns and reading or counting the cells they
// changed. A GenFixture holds the chunk and its context: begin comes first, flat or column then
// lays the ground, and the landform function is called directly with a chosen noise value or hash.
// With flat(110, ...) the surface block sits at y 109 and y 110 is the first Air. One crater test
// instead runs the generation phases at real noise peaks and then reads the context's height,
// biome and lake maps.
int flaggedColumns(const GenFixture& f) {
    int n = 0;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) n += f.ctx->craterLake[x][z];
    return n;
}

TEST(CraterLake, RadiusDepthAndFlags) {
    EXPECT_EQ(craterLakeRadius(0.65), 4);
    EXPECT_EQ(craterLakeRadius(1.0), 12);

    GenFixture f;
    f.begin();
    f.flat(110, B_GRASS, BIOME_PLAINS);
    hollowCraterLake(*f.ctx, 8, 8, 0.65);
    // Centre: depth 8, so cells from 101 up are cleared and 101..109 hold water.
    EXPECT_EQ(f.at(8, 100, 8), B_STONE);
    for (int y = 101; y <= 109; ++y) {
        EXPECT_EQ(f.at(8, y, 8), B_WATER) << y;
        EXPECT_EQ(f.chunk->water(cellIndex(8, y, 8)), 8) << y;
    }
    for (int y = 110; y <= 129; ++y) EXPECT_EQ(f.at(8, y, 8), B_AIR);
    // The rim (d² = R²) has depth 0: its surface cell turns to water.
    EXPECT_EQ(f.at(12, 109, 8), B_WATER);
    EXPECT_EQ(f.at(12, 108, 8), B_DIRT);
    EXPECT_EQ(f.at(13, 109, 8), B_GRASS);
    EXPECT_TRUE(f.ctx->craterLake[8][8]);
    EXPECT_TRUE(f.ctx->craterLake[12][8]);
    EXPECT_TRUE(f.ctx->craterLake[10][11]);  // 4 + 9 <= 16
    EXPECT_FALSE(f.ctx->craterLake[13][8]);
    EXPECT_FALSE(f.ctx->craterLake[12][11]);  // 16 + 9 > 16
    EXPECT_EQ(flaggedColumns(f), 49);         // the 49 columns with d² <= 16

    GenFixture g;
    g.begin();
    g.flat(110, B_GRASS, BIOME_PLAINS);
    hollowCraterLake(*g.ctx, 8, 8, 1.0);
    EXPECT_EQ(flaggedColumns(g), 256);              // every column lies within 12
    EXPECT_EQ(g.at(8, 0, 8 + 0), B_STONE);
    // Depth fits 8 * (1 - d² / R²): at d² 64 and R 12 that is 4.44, cut to 4, so water starts at
    // 109 - 4 = 105. The farthest corner, d² 128, gives 0.89, cut to 0, and only its surface cell
    // changes.
    EXPECT_EQ(g.at(8, 104, 0), B_STONE);            // d² 64: depth trunc(4.44) = 4
    EXPECT_EQ(g.at(8, 105, 0), B_WATER);
    EXPECT_EQ(g.at(0, 108, 0), B_DIRT);             // d² 128: depth 0
    EXPECT_EQ(g.at(0, 109, 0), B_WATER);
}

// Climbs the crater noise column by column to a local maximum.
std::pair<int, int> climbCraterNoise(const GenNoise& n, int x, int z) {
    // The scale and y must stay the same as in the check after the climb; otherwise the peak found
    // here is not the one tested there.
    auto e = [&](int a, int b) { return n.erosionNoise.GetValue(0.004 * a, 77, 0.004 * b); };
    // Each move goes to a strictly higher value, so the walk cannot circle, and it stops on level
    // ground as well. best rises inside the inner loop, so the step goes to the highest of the
    // four neighbours; diagonals are not looked at.
    for (;;) {
        int bx = x, bz = z;
        double best = e(x, z);
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (e(x + dx, z + dz) > best) {
                best = e(x + dx, z + dz);
                bx = x + dx;
                bz = z + dz;
            }
        if (bx == x && bz == z) return {x, z};
        x = bx;
        z = bz;
    }
}

TEST(CraterLake, HollowedWhereTheNoisePeaksOnFlatGrassland) {
    World w{WorldThreads::None};
    GenNoise& n = GenNoise::forThisThread();
    // The noise must be set from this world's config before it is sampled, because the climb and
    // the generation below share it.
    n.refresh(w.config);
    int lakes = 0, others = 0;
    // Start points lie 3000 blocks apart on a 20 by 20 grid from -30000; the loop ends early once
    // it has two of both kinds.
    for (int s = 0; s < 400 && (lakes < 2 || others < 2); ++s) {
        auto [x, z] = climbCraterNoise(n, (s % 20 - 10) * 3000, (s / 20 - 10) * 3000);
        if (n.erosionNoise.GetValue(0.004 * x, 77, 0.004 * z) < 0.65) continue;
        // The shift rounds down for negative coordinates, e.g. x -5 is chunk -1, local 11, which
        // matches x & 15.
        auto c = std::make_unique<Chunk>(ChunkPos{x >> 4, z >> 4});
        GenContext ctx(w, *c, n);
        runGenerationPhases(ctx);
        const int lx = x & 15, lz = z & 15, b = ctx.biomeMap[lx][lz], H = ctx.heightMap[lx][lz];
        const bool grassland = b == BIOME_JUNGLE || b == BIOME_PLAINS || b == BIOME_SAVANNA;
        const bool flat = H - lowestNeighbour(ctx, lx, lz) <= 4;
        // A grassland peak more than 4 above its lowest neighbour fits neither branch and is not
        // counted.
        if (grassland && flat) {
            EXPECT_TRUE(ctx.craterLake[lx][lz]) << x << "," << z;
            // The lake's top water takes the old surface cell, so the height map must still hold
            // the height from before the hollowing.
            EXPECT_EQ(c->get(cellIndex(lx, H - 1, lz)), B_WATER) << x << "," << z;
            ++lakes;
        } else if (!grassland) {
            // No other biome hollows a lake (a neighbouring peak's lake could
            // reach in only from another peak, and peaks lie far apart).
            EXPECT_FALSE(ctx.craterLake[lx][lz]) << x << "," << z << " biome " << b;
            ++others;
        }
    }
    EXPECT_GE(lakes, 2);
    EXPECT_GE(others, 2);
}

TEST(VolcanicCone, ShapeFromFeatureValue) {
    struct Case { double f; int R, Hc, vent; };
    for (const Case& c : {Case{0.9, 4, 24, 1}, Case{1.0, 8, 45, 2}}) {
        const ConeShape s = volcanicConeShape(c.f);
        EXPECT_EQ(s.radius, c.R) << c.f;
        EXPECT_EQ(s.height, c.Hc) << c.f;
        EXPECT_EQ(s.vent, c.vent) << c.f;
    }
}

TEST(VolcanicCone, LayersLavaAndBase) {
    GenFixture f;
    f.begin();
    f.flat(110, B_GRASS, BIOME_PLAINS);
    // The column's own ground ends at y 99, so Stone at 100..109 can only come from the cone's
    // base filling in under the flank.
    f.column(12, 8, 100, B_GRASS, BIOME_PLAINS);  // a dip under the flank
    raiseVolcanicCone(*f.ctx, 8, 8, 110, 1.0);   // R 8, Hc 45, vent 2
    struct Case { std::string name; int x, y, z; BlockType b; };
    // With H 110 and Hc 45 the centre top is 155, the lower half ends at 110 + 22 = 132 and the
    // lava starts at 155 - 8 = 147.
    const Case cases[] = {
        {"centre base", 8, 110, 8, B_LAVA_ROCK},
        {"centre lower half", 8, 132, 8, B_LAVA_ROCK},  // y <= H + Hc / 2
        {"centre upper body", 8, 133, 8, B_VOLCANIC_ROCK},
        {"centre below the lava", 8, 146, 8, B_VOLCANIC_ROCK},
        {"lava from H + Hc - R", 8, 147, 8, B_LAVA},
        {"lava to the top", 8, 155, 8, B_LAVA},
        {"above the top", 8, 156, 8, B_AIR},
        {"vent column lava", 9, 154, 8, B_LAVA},        // d 1: top 154
        {"vent column rim", 9, 155, 8, B_LAVA_ROCK},
        {"flank top", 11, 151, 8, B_LAVA_ROCK},         // d 3: top 151
        {"flank under its top", 11, 150, 8, B_LAVA_ROCK},
        {"flank body", 11, 140, 8, B_VOLCANIC_ROCK},
        {"above the flank", 11, 152, 8, B_AIR},
        {"base fills the dip", 12, 100, 8, B_STONE},
        {"base up to H - 1", 12, 109, 8, B_STONE},
        {"outside the radius", 8, 110, 0, B_AIR},       // d 8 gives top = H: nothing
    };
    for (const Case& c : cases) EXPECT_EQ(f.at(c.x, c.y, c.z), c.b) << c.name;
    EXPECT_EQ(f.chunk->lava(cellIndex(8, 147, 8)), 7);
    EXPECT_EQ(f.chunk->lava(cellIndex(8, 146, 8)), 0);
}

TEST(NaturalArch, PillarsLintelAndOpening) {
    const int H = 110;
    struct Case {
        std::string name;
        uint32_t h;
        int x, y, z;
        BlockType b;
    };
    // h bits: 10 thickness, 12.. half-span, 6.. lintel height, 4 axis.
    const uint32_t t2r2 = 1u << 10;   // T 2, R 2, Ytop H + 5 (16 % 5 = 1), along x
    const uint32_t t1r2 = 0u;         // T 1, R 2, Ytop H + 4
    const uint32_t t1r4z = (4u << 12) | (1u << 4);  // T 1, R 4, along z; Ytop H + 4 + 256 % 5 = H + 5
    const Case cases[] = {
        {"T2 R2: no opening, the marker stays", t2r2, 8, H + 2, 8, B_OBSIDIAN},
        {"T2 R2: pillar d -1", t2r2, 7, H + 1, 8, B_SANDSTONE},
        {"T2 R2: pillar d 2 to Ytop + T", t2r2, 10, H + 7, 8, B_SANDSTONE},
        {"T2 R2: pillar leaves y H", t2r2, 10, H, 8, B_AIR},
        {"T2 R2: lintel over the centre", t2r2, 8, H + 5, 8, B_SANDSTONE},
        {"T2 R2: nothing above the lintel", t2r2, 8, H + 8, 8, B_AIR},
        {"T1 R2: opening clears the marker", t1r2, 8, H + 2, 8, B_AIR},
        {"T1 R2: no inner pillar", t1r2, 7, H + 1, 8, B_AIR},
        {"T1 R2: pillar from H + 1", t1r2, 6, H + 1, 8, B_SANDSTONE},
        {"T1 R4 along z: far pillar", t1r4z, 8, H + 1, 12, B_SANDSTONE},
        {"T1 R4 along z: lintel", t1r4z, 8, H + 5, 10, B_SANDSTONE},
        {"T1 R4 along z: lintel top", t1r4z, 8, H + 6, 4, B_SANDSTONE},
        {"T1 R4 along z: opening", t1r4z, 8, H + 3, 10, B_AIR},
        {"T1 R4 along z: nothing along x", t1r4z, 10, H + 5, 8, B_AIR},
    };
    for (const Case& c : cases) {
        // A fresh chunk for each case, since the arches would overlap around the same centre.
        GenFixture f;
        f.begin();
        f.flat(H, B_SAND, BIOME_DESERT, B_SANDSTONE);
        // These cells are Air on flat ground, so without the markers a cleared opening would look
        // the same as an untouched one. The second marker sits two cells along z, inside the long
        // arch's opening.
        f.chunk->set(cellIndex(8, H + 2, 8), B_OBSIDIAN);
        f.chunk->set(cellIndex(8, H + 3, 10), B_OBSIDIAN);
        buildNaturalArch(*f.ctx, 8, 8, H, c.h, B_SANDSTONE);
        EXPECT_EQ(f.at(c.x, c.y, c.z), c.b) << c.name;
    }
    const ArchShape s = naturalArchShape(H, t1r4z);
    EXPECT_EQ(s.thickness, 1);
    EXPECT_EQ(s.halfSpan, 4);
    EXPECT_TRUE(s.alongZ);
}

TEST(MesaRidge, LopsidedWithKZero) {
    // h = 11: k 0 (length 4, offsets -2..1), peak 17, along x. Heights per
    // offset: 17 - trunc(|o| * 6.8 / 3): 13, 15, 17, 15.
    GenFixture f;
    f.begin();
    f.flat(110, B_RED_SANDSTONE, BIOME_MESA, B_SANDSTONE);
    raiseMesaRidge(*f.ctx, 8, 8, 11u);
    // Four offsets cannot centre on the peak, so -2 has cells and 2 has none.
    const int expect[5] = {13, 15, 17, 15, 0};
    for (int o = -2; o <= 2; ++o) {
        int n = 0;
        // Counting starts at 110 because the ground's own surface at 109 is Red Sandstone too.
        // Offset -2 has 13 cells, y 111 to 123.
        for (int y = 110; y < CHUNK_H; ++y) n += f.at(8 + o, y, 8) == B_RED_SANDSTONE;
        EXPECT_EQ(n, expect[o + 2]) << "offset " << o;
        EXPECT_EQ(f.at(8 + o, 110, 8), B_AIR) << "the cell at hc stays";
        if (expect[o + 2] > 0) {
            EXPECT_EQ(f.at(8 + o, 110 + expect[o + 2], 8), B_RED_SANDSTONE);
        }
    }
    EXPECT_EQ(f.at(8, 110, 9), B_AIR);
}

TEST(RockSpire, ShaftFromHPlusOneAndCap) {
    struct Case { uint32_t h; int top; int capCells; };
    // h 0: top H + 5, cap radius 2 (21 cells a layer); h 19: top H + 14, radius 3 (37).
    for (const Case& c : {Case{0u, 115, 21}, Case{19u, 124, 37}}) {
        GenFixture f;
        f.begin();
        f.flat(110, B_SAND, BIOME_DESERT, B_SANDSTONE);
        raiseRockSpire(*f.ctx, 8, 8, 110, c.h, B_SANDSTONE);
        EXPECT_EQ(f.at(8, 110, 8), B_AIR) << c.h;
        for (int y = 111; y <= c.top; ++y) EXPECT_EQ(f.at(8, y, 8), B_SANDSTONE) << y;
        for (int y = c.top + 1; y <= c.top + 2; ++y) {
            int n = 0;
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z) n += f.at(x, y, z) == B_SANDSTONE;
            // The counts match d² <= R² + 1: 21 columns for radius 2 and 37 for 3, where a bound
            // of R² would give 13 and 29.
            EXPECT_EQ(n, c.capCells) << c.h << " y " << y;
        }
        EXPECT_EQ(f.at(8, c.top + 3, 8), B_AIR);
        EXPECT_EQ(f.at(9, c.top, 8), B_AIR);
    }
}

TEST(Gully, StartNeedsSlopeAndNoise) {
    EXPECT_DOUBLE_EQ(gullyThreshold(1.0), -0.2);
    EXPECT_DOUBLE_EQ(gullyThreshold(0.0), 0.5);
    struct Case { int H, mn; double e, E; bool starts; };
    // The second case sits exactly on the threshold, so gullyThreshold(1.0) must not come out
    // above the double -0.2. The DOUBLE_EQ check above allows a few rounding steps and would not
    // notice: 0.5 - 0.7, for instance, gives -0.19999999999999996, which is higher, and the case
    // would fail.
    const Case cases[] = {
        {103, 100, 1.0, 1.0, false},  // 3 above: never
        {104, 100, -0.2, 1.0, true},  // 4 above, at the threshold
        {104, 100, -0.21, 1.0, false},
        {104, 100, 0.5, 0.0, true},
        {104, 100, 0.49, 0.0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gullyStarts(c.H, c.mn, c.e, c.E), c.starts) << c.H << " " << c.e << " " << c.E;
}

TEST(Gully, LowestNeighbourClampsAtTheBorder) {
    GenFixture f;
    f.begin();
    f.flat(120, B_GRASS, BIOME_PLAINS);
    f.ctx->heightMap[1][5] = 110;
    f.ctx->heightMap[0][4] = 115;
    EXPECT_EQ(lowestNeighbour(*f.ctx, 0, 5), 110);
    f.ctx->heightMap[0][5] = 100;  // at lx 0 the column stands in for lx -1
    // With the other two back at 120, only the column itself can supply the 100. So at a border
    // the chunk next door is not consulted.
    f.ctx->heightMap[1][5] = 120;
    f.ctx->heightMap[0][4] = 120;
    EXPECT_EQ(lowestNeighbour(*f.ctx, 0, 5), 100);
}

TEST(Gully, GrassStaysWhileRedSandstoneCanGo) {
    // Slopes 20 high on every column of a few chunks: the gully noise cuts
    // somewhere, never a Grass cell.
    int dirtCut = 0, grassCut = 0, sandstoneSurfaceCut = 0;
    for (int k = 0; k < 8; ++k) {
        GenFixture g, r;
        g.begin(k * 23, k * 17 - 60);
        r.begin(k * 23, k * 17 - 60);
        g.flat(120, B_GRASS, BIOME_PLAINS);
        r.flat(120, B_RED_SANDSTONE, BIOME_MESA, B_SANDSTONE);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                // The slope comes from the arguments, 120 against 100; the fixture's ground is
                // flat.
                carveGully(*g.ctx, x, z, 120, 100);
                carveGully(*r.ctx, x, z, 120, 100);
                grassCut += g.at(x, 119, z) != B_GRASS;
                for (int y = 101; y <= 118; ++y) dirtCut += g.at(x, y, z) == B_AIR;
                sandstoneSurfaceCut += r.at(x, 119, z) == B_AIR;
            }
    }
    EXPECT_EQ(grassCut, 0);
    EXPECT_GT(dirtCut, 0);
    EXPECT_GT(sandstoneSurfaceCut, 0);
}

TEST(Gully, TunnelFloorLimitsAndFluids) {
    // No neighbour lower than the column: the walk only wanders, staying in the chunk.
    auto setup = [](GenFixture& f, int floor) {
        f.w.config.waterLevel = 20;
        f.begin();
        f.flat(40, B_STONE, BIOME_PLAINS, B_STONE);
        // Fluids go right beside the mouth at (8, 8), where the carving passes, and a full sheet
        // at y 9 lies across the way down.
        for (int y = floor; y <= floor + 3; ++y) f.chunk->set(cellIndex(7, y, 8), B_WATER);
        f.chunk->set(cellIndex(9, floor + 1, 8), B_LAVA);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) f.chunk->set(cellIndex(x, 9, z), B_WATER);
    };
    GenFixture low;
    setup(low, 11);
    // Counted before the call because the chunk above the ground is already Air.
    const int before = low.count(B_AIR);
    gullyTunnel(*low.ctx, 8, 8, 40, 11);
    EXPECT_EQ(low.count(B_AIR), before) << "no tunnel from a floor below 12";

    GenFixture f;
    setup(f, 12);
    gullyTunnel(*f.ctx, 8, 8, 40, 12);
    // 256 is above the highest cell, so any carved cell lowers it. The scan stays below y 40,
    // where the setup leaves no Air, so each Air cell found was carved.
    int lowest = 256, carved = 0;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 40; ++y)
                if (f.at(x, y, z) == B_AIR) {
                    ++carved;
                    if (y < lowest) lowest = y;
                }
    EXPECT_GT(carved, 20);
    EXPECT_EQ(lowest, 7);  // the walk's centre stops before y 8
    for (int y = 12; y <= 15; ++y) EXPECT_EQ(f.at(7, y, 8), B_WATER) << y;
    EXPECT_EQ(f.at(9, 13, 8), B_LAVA);
    EXPECT_EQ(f.at(8, 12, 8), B_AIR);  // the mouth
    // The carving got down to y 7, so it went through this sheet at y 9 and left each Water cell
    // in place.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) EXPECT_EQ(f.at(x, 9, z), B_WATER) << x << "," << z;
}

}  // namespace
