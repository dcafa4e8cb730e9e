// The vegetation of each biome through the per-column core, fed with chosen
// heights, surfaces, maturity and hashes.
#include <gtest/gtest.h>

#include <string>

#include "veg_fixture.h"
#include "world/gen/vegetation/vegetation.h"

namespace {

// Runs the vegetation of one column. Height and biome come from the fixture's maps, so begin() and
// flat() must have run before; the two hashes are the caller's and steer which rule fires. H is
// the first free height: the surface block lies at H - 1.
void visit(GenFixture& f, int lx, int lz, uint32_t colHash, uint32_t treeHash) {
    VegColumn c;
    c.lx = lx;
    c.lz = lz;
    c.H = f.ctx->heightMap[lx][lz];
    c.biome = f.ctx->biomeMap[lx][lz];
    c.colHash = colHash;
    c.treeHash = treeHash;
    vegetateColumn(*f.ctx, c);
}

TEST(Vegetation, CactusAtTheTopWritesOnlyTheTopCell) {
    struct Case { int H; int cactusFrom, cactusTo; };
    // At H 100 the cactus takes the surface cell 99 and cell 100. At H 256 the surface is 255, the
    // top of the chunk, so the second of its two cells is dropped.
    const Case cases[] = {{100, 99, 100}, {256, 255, 255}};  // colHash 36: two cells in all
    for (const Case& c : cases) {
        GenFixture f;
        f.begin();
        f.flat(c.H, B_SAND, BIOME_DESERT, B_SANDSTONE);
        f.chunk->set(cellIndex(6, 0, 5), B_OBSIDIAN);  // the cell a write past y 255 would hit
        visit(f, 5, 5, 36u, 1u);
        for (int y = 0; y < CHUNK_H; ++y) {
            const bool cactus = y >= c.cactusFrom && y <= c.cactusTo;
            EXPECT_EQ(f.at(5, y, 5) == B_CACTUS, cactus) << "H " << c.H << " y " << y;
        }
        EXPECT_EQ(f.at(6, 0, 5), B_OBSIDIAN);
        EXPECT_EQ(f.count(B_CACTUS), c.cactusTo - c.cactusFrom + 1);
    }
}

TEST(Vegetation, MesaColumnAtTheTopNeverWritesPastIt) {
    // colHash 90: a marble pillar (plateau) or an alabaster column (else), both
    // starting at H; at H = 255 only y 255 may change above the surface.
    GenFixture f;
    f.begin();
    f.flat(255, B_RED_SANDSTONE, BIOME_MESA, B_SANDSTONE);
    f.chunk->set(cellIndex(6, 0, 5), B_OBSIDIAN);
    visit(f, 5, 5, 90u, 1u);
    const BlockType top = f.at(5, 255, 5);
    EXPECT_TRUE(top == B_MARBLE_WHITE_PILLAR || top == B_ALABASTER) << int(top);
    EXPECT_EQ(f.at(6, 0, 5), B_OBSIDIAN);
    const BlockType surface = f.at(5, 254, 5);
    EXPECT_TRUE(surface == B_MARBLE_WHITE || surface == B_MARBLE_RED || surface == B_MARBLE_WHITE_DECOR ||
                surface == B_ALABASTER)
        << int(surface);
}

TEST(Vegetation, PalmRefusedNearTheTopKeepsTheSand) {
    // Tree bias -100 makes every palm 2 tall: T = sy + 2.
    struct Case { uint32_t colHash; int sy; bool planted; };
    // Fronds at sy 249 give T 251 and stand; at 250 they give 252 and are refused. The flat crown
    // stands at T 253 and is refused at 254.
    const Case cases[] = {
        {2u, 249, true}, {2u, 250, false},  // fronds: refused at T >= 252
        {1u, 251, true}, {1u, 252, false},  // flat crown: refused at T >= 254
    };
    for (const Case& c : cases) {
        GenFixture f;
        f.w.config.treeBias = -100;
        f.begin(openGroveChunkX(13, 66666), 0);
        f.flat(c.sy + 1, B_TROPICAL_SAND, BIOME_BEACH, B_SAND);
        visit(f, 8, 8, c.colHash, 0u);
        EXPECT_EQ(f.count(B_PALM_LOG), c.planted ? 2 : 0) << c.colHash << " at " << c.sy;
        EXPECT_EQ(f.count(B_PALM_LEAVES) > 0, c.planted);
        if (!c.planted) {
            // The refusal must come before the first write, or a column without a palm would lose
            // its sand.
            EXPECT_EQ(f.at(8, c.sy, 8), B_TROPICAL_SAND);
        }
    }
}

TEST(Vegetation, OceanFloorByDepth) {
    // Water level 96; d = 96 - sy.
    struct Case { std::string name; int sy; uint32_t colHash; int y; BlockType expect; };
    // y is sy where the rule changes the floor block itself (coral, abyssal stone) and sy + 1
    // where something stands on it (seagrass, kelp, vent). The depths sit on both sides of each
    // limit: 2 and 3 for coral, 6 and 7 for the change from shallow plants to kelp, 19 and 20 for
    // the deep floor.
    const Case cases[] = {
        {"d 6 takes the shallow rule: coral", 90, 3u, 90, B_CORAL_GREEN},
        {"d 6, even hash: seagrass", 90, 4u, 91, B_SEAGRASS},
        {"d 3 coral", 93, 12u, 93, B_CORAL_PINK},
        {"d 2 nothing", 94, 3u, 94, B_OCEAN_MUD},
        {"d 7 kelp", 89, 4u, 90, B_KELP},
        {"d 20 abyssal", 76, 1u, 76, B_ABYSSAL_STONE},
        {"d 19 keeps mud", 77, 1u, 77, B_OCEAN_MUD},
        {"d 20 vent", 76, 20u * 3u, 77, B_HYDROTHERMAL_VENT},
    };
    for (const Case& c : cases) {
        GenFixture f;
        f.begin();
        f.flat(c.sy + 1, B_OCEAN_MUD, BIOME_OCEAN, B_SAND);
        visit(f, 4, 4, c.colHash, 1u);
        EXPECT_EQ(f.at(4, c.y, 4), c.expect) << c.name;
    }
}

TEST(Vegetation, KelpStaysClearOfTheThreeLayersUnderTheSurface) {
    // Depths 19 down to 7, between the shallow rule that ends at 6 and the abyssal one that starts
    // at 20.
    for (int sy = 77; sy <= 89; ++sy)
        for (uint32_t colHash : {0u, 4u, 8u, 20u}) {  // colHash & 3 = 0: kelp
            GenFixture f;
            f.begin();
            f.flat(sy + 1, B_OCEAN_MUD, BIOME_OCEAN, B_SAND);
            visit(f, 4, 4, colHash, 1u);
            // The water's top layer is y 95. On the highest floor, 89, that leaves kelp the cells
            // 90 to 92.
            for (int y = 93; y <= 95; ++y) EXPECT_EQ(f.at(4, y, 4), B_WATER) << sy << " " << colHash;
            // Makes sure kelp did grow, so that a bare column cannot pass the check above.
            EXPECT_EQ(f.at(4, sy + 1, 4), B_KELP) << sy << " " << colHash;
        }
}

TEST(Vegetation, GlacierFirOnlyUpTo30AboveTheWater) {
    struct Case { int above; bool fir; };
    for (const Case& c : {Case{30, true}, Case{31, false}, Case{10, true}}) {
        GenFixture f;
        f.begin(openGroveChunkX(11, 55555), 0);
        f.flat(96 + c.above + 1, B_ICE, BIOME_GLACIER, B_SNOW);
        visit(f, 8, 8, 1u, 0u);
        EXPECT_EQ(f.count(B_FIR_WOOD) > 0, c.fir) << c.above;
        if (c.fir) {
            // Trunk of (1 & 3) + 5 cells; a 3 x 3 snow cap on top.
            const int T = 96 + c.above + 6;
            EXPECT_EQ(f.count(B_FIR_WOOD), 6);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) EXPECT_EQ(f.at(8 + dx, T + 3, 8 + dz), B_SNOW);
            EXPECT_EQ(f.at(8, T, 8), B_FIR_LEAVES);
        }
    }
}

TEST(Vegetation, VolcanoVentNeedsASummitOfItsOwnChunk) {
    // colHash 1: no lava pair, no rock change; sy = wl + 50.
    const int H = 96 + 51;
    struct Case { std::string name; int rivalX; int rivalH; bool vent; };
    // A column gets its vent only if none within three columns is as high: for x 15 an equal one
    // at 12 stops it, while a higher one at 11 does not count. Columns past x 15 belong to the
    // next chunk and are not asked, so an edge column can be a summit.
    const Case cases[] = {
        {"summit at the chunk edge", -1, 0, true},
        {"equal neighbour 3 columns in", 12, H, false},
        {"higher neighbour 4 columns in is outside the window", 11, H + 5, true},
    };
    for (const Case& c : cases) {
        GenFixture f;
        f.begin();
        f.flat(H - 10, B_VOLCANIC_ROCK, BIOME_VOLCANO, B_LAVA_ROCK);
        f.column(15, 8, H, B_VOLCANIC_ROCK, BIOME_VOLCANO, B_LAVA_ROCK);
        if (c.rivalX >= 0) f.column(c.rivalX, 8, c.rivalH, B_VOLCANIC_ROCK, BIOME_VOLCANO, B_LAVA_ROCK);
        visit(f, 15, 8, 1u, 1u);
        EXPECT_EQ(f.at(15, H, 8) == B_LAVA, c.vent) << c.name;
        if (c.vent) {
            // The lava level is stored apart from the block kind, so it has to be written and
            // checked by itself.
            EXPECT_EQ(f.chunk->lava(cellIndex(15, H - 4, 8)), 7);
            // The distances are squares: x 13 is 2 away, which gives 4, and x 12 is 3 away, which
            // gives 9.
            EXPECT_EQ(f.at(13, H, 8), B_LAVA);       // 4 from the centre: lava
            EXPECT_EQ(f.at(12, H, 8), B_LAVA_ROCK);  // 9: rim
            EXPECT_EQ(f.at(11, H - 4, 8), B_LAVA_ROCK);
            EXPECT_EQ(f.at(15, H + 1, 8), B_AIR);
        }
    }
}

TEST(Vegetation, SwampPocketCarriesFullWater) {
    GenFixture f;
    f.begin(closedGroveChunkX(11, 77123), 0);
    f.flat(100, B_SWAMP_MUD, BIOME_SWAMP);
    visit(f, 3, 3, 3u, 0u);
    EXPECT_EQ(f.at(3, 99, 3), B_SWAMP_WATER);
    // The pocket replaces the surface mud at 99. The water amount is stored apart from the block,
    // so both have to be set.
    EXPECT_EQ(f.chunk->water(cellIndex(3, 99, 3)), 8);
    visit(f, 4, 4, 1u, 0u);  // (1 >> 3) & 7 = 0: Fern
    EXPECT_EQ(f.at(4, 100, 4), B_FERN);
}

TEST(Vegetation, PlainsStonyPatchAlsoWhereATreeWasTried) {
    // colHash 175: 175 % 25 = 0, 175 % 7 = 0 (birch). At H 250 the birch is
    // too tall and refused; the surface turns stony all the same.
    for (int H : {100, 250}) {
        // At H 100 the birch's lowest log takes the surface cell 99, so the stony grass can be
        // seen only in the refused case, at 249.
        GenFixture f;
        f.begin(openGroveChunkX(13, 22222), 0);
        f.flat(H, B_GRASS, BIOME_PLAINS);
        visit(f, 8, 8, 175u, 0u);
        if (H == 100) {
            EXPECT_EQ(f.at(8, 99, 8), B_BIRCH_LOG);
        } else {
            EXPECT_EQ(f.count(B_BIRCH_LOG), 0);
            EXPECT_EQ(f.at(8, H - 1, 8), B_STONY_GRASS);
            EXPECT_EQ(f.at(8, H - 2, 8), B_STONY_DIRT);
            EXPECT_EQ(f.at(8, H, 8), B_AIR);  // no ground plant where a tree was tried
        }
    }
}

TEST(Vegetation, MaturityScalesTreesAndCanopies) {
    // 4 * 0.705 = 2.82 gives 3 and 4 * 1.2 = 4.8 gives 5. 1 * 1.2 gives 2, where rounding to the
    // nearest would give 1.
    EXPECT_EQ(canopySize(4, 0.55f * 0.1f + 0.65f), 3);
    EXPECT_EQ(canopySize(4, 0.55f * 1.0f + 0.65f), 5);
    EXPECT_EQ(canopySize(1, 1.2f), 2);
    // A Flatlands oak (colHash 5: base 8), tree bias 0: 8 * 0.625 = 5 logs at
    // maturity 0.1, round(8 * 1.3) = 10 at 1.0; its top layer holds
    // dx² + dz² <= size - 2: 5 leaves for size 3, 9 for size 5.
    struct Case { float maturity; int logs; int topLayer; };
    for (const Case& c : {Case{0.1f, 5, 5}, Case{1.0f, 10, 9}}) {
        GenFixture f;
        f.w.config.treeBias = 0;
        f.begin(0, 0, c.maturity);
        f.flat(110, B_GRASS, BIOME_FLATLANDS);
        visit(f, 8, 8, 5u, 40u);
        EXPECT_EQ(f.count(B_WOOD), c.logs) << c.maturity;
        // The surface cell 109 holds the first log, so top is the first cell above the trunk: 114
        // for 5 logs, 119 for 10. The top leaf layer lies 2 above that.
        const int top = 109 + c.logs;
        int n = 0;
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) n += f.at(x, top + 2, z) == B_LEAVES;
        EXPECT_EQ(n, c.topLayer) << c.maturity;
    }
}

TEST(Vegetation, TreeBiasMinus100MakesEveryTreeTwoTall) {
    for (uint32_t colHash : {1u, 3u, 7u, 13u, 255u}) {
        GenFixture f;
        f.w.config.treeBias = -100;
        f.begin();
        f.flat(110, B_GRASS, BIOME_FLATLANDS);
        visit(f, 8, 8, colHash, 0u);
        EXPECT_EQ(f.count(B_WOOD), 2) << colHash;
    }
}

TEST(Vegetation, JungleFloorGetsItsUndergrowth) {
    struct Case { uint32_t colHash; BlockType plant; };
    // k is the hash shifted right by 4: 11 << 4 = 176 gives 11. The hash 145 for k 9 leaves 1 when
    // divided by 3, as 40 does, but 145 % 20 is 5, so it gets a bush and not a pineapple.
    const Case cases[] = {
        {11u << 4, B_COFFEE_BUSH},      // k 11
        {12u << 4, B_FLOWER_YELLOW},    // k 12
        {0u, B_FERN},                   // k 0
        {40u, B_PINEAPPLE},             // 40 % 3 = 1 and 40 % 20 = 0
        {(9u << 4) | 1u, B_BUSH},       // k 9
    };
    for (const Case& c : cases) {
        GenFixture f;
        f.begin(closedGroveChunkX(11, 11111), 0);
        f.flat(110, B_JUNGLE_GRASS, BIOME_JUNGLE);
        visit(f, 8, 8, c.colHash, 0u);
        EXPECT_EQ(f.at(8, 110, 8), c.plant) << c.colHash;
        EXPECT_EQ(f.at(8, 109, 8), B_JUNGLE_GRASS);
    }
}

TEST(Vegetation, GrassRulesOfMesaAndBeachFireOnlyOnGrass) {
    // The column fill never lays Grass in these biomes; fed a Grass surface
    // the rules plant, fed their own surface they do not.
    struct Case { std::string name; int biome; BlockType surface; uint32_t colHash; BlockType plant; };
    // On mesa grass 6 and 12 divide by 6 and 3 does not; on beach grass both hashes divide by 5.
    // The last row repeats hash 5 on sand, so that only the surface differs.
    const Case cases[] = {
        {"mesa grass, hash 6: Fern", BIOME_MESA, B_GRASS, 6u, B_FERN},
        {"mesa grass, hash 12: Rose Bush", BIOME_MESA, B_GRASS, 12u, B_ROSE_BUSH},
        {"mesa grass, hash 3: not a sixth", BIOME_MESA, B_GRASS, 3u, B_AIR},
        {"beach grass, hash 15: Bush", BIOME_BEACH, B_GRASS, 15u, B_BUSH},
        {"beach grass, hash 5: Flower Yellow", BIOME_BEACH, B_GRASS, 5u, B_FLOWER_YELLOW},
        {"beach sand, hash 5: nothing", BIOME_BEACH, B_TROPICAL_SAND, 5u, B_AIR},
    };
    for (const Case& c : cases) {
        GenFixture f;
        f.begin(closedGroveChunkX(13, 66666), 0);
        f.flat(99, c.surface, c.biome);  // sy = wl + 2
        visit(f, 8, 8, c.colHash, 1u);
        EXPECT_EQ(f.at(8, 99, 8), c.plant) << c.name;
    }
}

TEST(Vegetation, SkylandAndUnnamedBiomesStayBare) {
    for (int biome : {BIOME_SKYLAND, BIOME_UNNAMED}) {
        GenFixture f;
        f.begin();
        f.flat(100, B_GRASS, biome);
        for (uint32_t h = 0; h < 64; ++h) visit(f, h & 15, h >> 4, h, 0u);
        // Each column has 256 - 100 = 156 free cells; a smaller count would mean that something
        // was planted.
        EXPECT_EQ(f.count(B_AIR), 16 * 16 * 156) << biome;
    }
}

}  // namespace
