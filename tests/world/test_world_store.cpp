/*
 * Pins down the world store's single-threaded behaviour: coordinate maths, block and surface
 * queries, raycasts, the settings record and block names. Each query test builds its own World
 * without worker threads, places cells by hand with poke or addChunk, and then asks the public
 * read functions about them, so no state passes between tests except the global table of added
 * block names. The strip scan is checked against the single-column scan rather than against fixed
 * answers. The layout of the settings head is checked at compile time, its byte content at run
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "items/inventory.h"
#include "support/world_fixture.h"
#include "world/surface_strip.h"

// Chunk coordinates must round down, not toward zero, or the cells next to the origin on the
// negative side would land in chunk 0. Example: z = -17 gives chunk -2 and local 15, since -2 * 16
// + 15 = -17, while x = -16 is exactly the start of chunk -1, local 0. The INT_MAX and INT_MIN
// case shows the split holds at both ends of int.
TEST(ChunkCoords, FloorDivisionAndLocal) {
    struct Case { int x, z, cx, cz, lx, lz; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},        {15, 16, 0, 1, 15, 0},  {-1, -1, -1, -1, 15, 15},
        {-16, -17, -1, -2, 0, 15}, {INT_MAX, INT_MIN, INT_MAX >> 4, INT_MIN >> 4, 15, 0},
    };
    for (const Case& k : cases) {
        int cx, cz, lx, lz;
        worldToChunk(k.x, k.z, cx, cz, lx, lz);
        EXPECT_EQ(cx, k.cx) << k.x;
        EXPECT_EQ(cz, k.cz) << k.z;
        EXPECT_EQ(lx, k.lx) << k.x;
        EXPECT_EQ(lz, k.lz) << k.z;
    }
    // The expected values have x in the low bits and z shifted up by sixteen. A z of -1 is
    // sign-extended before the shift, so all bits above the low sixteen are set.
    EXPECT_EQ(ChunkPosHash{}({1, 0}), 1u);
    EXPECT_EQ(ChunkPosHash{}({0, -1}), static_cast<size_t>(~0ull << 16));
}

TEST(WorldQueries, OutOfRangeAndUnloaded) {
    World w{WorldThreads::None};
    // The world starts empty, so poke also has to bring chunk (-1, -1) into being; the lookup
    // below relies on that.
    poke(w, -1, 10, -1, B_STONE);
    EXPECT_EQ(w.getBlock(-1, 10, -1), B_STONE);
    EXPECT_TRUE(w.isSolid(-1, 10, -1));
    {
        // findChunkLocked expects the caller to hold chunkMutex, and the pointer is used while the
        // lock is still held.
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        Chunk* c = w.findChunkLocked(-1, -1);
        ASSERT_NE(c, nullptr);
        // World cell (-1, 10, -1) is local (15, 10, 15) of chunk (-1, -1).
        EXPECT_EQ(c->get(cellIndex(15, 10, 15)), B_STONE);
    }
    // Column (-1, -1) is loaded here, so Air has to come from the height check and not from a
    // missing chunk. 256 is the first height above the world.
    for (int y : {-1, 256, INT_MIN, INT_MAX}) {
        EXPECT_EQ(w.getBlock(-1, y, -1), B_AIR);
        EXPECT_FALSE(w.isSolid(-1, y, -1));
    }
    // Unloaded chunk, including the extremes of int.
    for (int x : {100, INT_MAX, INT_MIN}) {
        EXPECT_EQ(w.getBlock(x, 10, x), B_AIR);
        EXPECT_FALSE(w.isSolid(x, 10, x));
        // 77 is a marker: the height must be written as 0 even when no chunk is there, not left as
        // it was.
        int y = 77;
        EXPECT_EQ(w.getSurfaceBlock(x, x, &y), B_AIR);
        EXPECT_EQ(y, 0);
    }
}

TEST(WorldQueries, NonSolidKindsAreExactlyTen) {
    const BlockType nonSolid[] = {B_AIR, B_WATER, B_FIRE, B_LADDER, B_LADDER_UNIQUE, B_SURF_RAMP,
                                  B_AMETHYST_CLUSTER, B_BIO_MOSS, B_COFFEE_BUSH, B_FLOOD_TRIGGER_PLATE};
    int count = 0;
    // The counter is an int so that it can pass 65535 and end the loop. A total of ten, together
    // with the ten listed kinds each being non-solid, leaves no room for an eleventh.
    for (int b = 0; b < 65536; ++b)
        if (!World::isSolidType(static_cast<BlockType>(b))) ++count;
    EXPECT_EQ(count, 10);
    for (BlockType b : nonSolid) EXPECT_FALSE(World::isSolidType(b));
    // Only B_WATER is passable among these liquids: lava and swamp water count as solid, and so do
    // leaves.
    EXPECT_TRUE(World::isSolidType(B_LAVA));
    EXPECT_TRUE(World::isSolidType(B_SWAMP_WATER));
    EXPECT_TRUE(World::isSolidType(B_LEAVES));
    // 397 is the first id after the last built-in name, so ids without an entry default to solid.
    EXPECT_TRUE(World::isSolidType(static_cast<BlockType>(397)));
}

TEST(WorldQueries, SurfaceUnderCanopyAndOnLake) {
    World w{WorldThreads::None};
    // A tree: grass at 64, trunk 65..69, leaves 70..71.
    poke(w, 3, 64, 3, B_GRASS);
    for (int y = 65; y < 70; ++y) poke(w, 3, y, 3, B_WOOD);
    poke(w, 3, 70, 3, B_OAK_LEAVES);
    poke(w, 3, 71, 3, B_BIRCH_LEAVES);
    int y = -1;
    // The scan from above must skip both kinds of leaves and the trunk, or it would answer 71 or
    // 69 instead of the grass at 64.
    EXPECT_EQ(w.getSurfaceBlock(3, 3, &y), B_GRASS);
    EXPECT_EQ(y, 64);
    // A lake: water on top of sand counts as the surface.
    poke(w, 5, 60, 5, B_SAND);
    poke(w, 5, 61, 5, B_WATER);
    EXPECT_EQ(w.getSurfaceBlock(5, 5, &y), B_WATER);
    EXPECT_EQ(y, 61);
    // The height pointer is optional; callers that want only the block pass null.
    EXPECT_EQ(w.getSurfaceBlock(5, 5, nullptr), B_WATER);
    // Nothing but skipped kinds: Air at y 0.
    poke(w, 7, 80, 7, B_SNOW);
    // y still holds 61 from the lake, so the 0 below shows that a column without a surface resets
    // the height.
    EXPECT_EQ(w.getSurfaceBlock(7, 7, &y), B_AIR);
    EXPECT_EQ(y, 0);
}

// getSurfaceBlock is the reference: for each wanted column the strip must give the same block and
// height, and it must not touch the entries of unwanted columns.
TEST(WorldQueries, SurfaceStripAgreesWithEveryColumnScan) {
    World w{WorldThreads::None};
    w.generateChunk(*addChunk(w, 0, 0));  // real terrain: trees, water, snow
    addChunk(w, -1, 2);                   // loaded but empty: Air everywhere
    // A hand-made chunk below zero: the skipped ranges' ends and their
    // neighbours, cells at the very top and bottom, and all-skipped columns.
    const int bx = 16, bz = -16;
    const BlockType kinds[] = {B_SNOW, static_cast<BlockType>(44), static_cast<BlockType>(45),
                               static_cast<BlockType>(62), static_cast<BlockType>(63), static_cast<BlockType>(100),
                               static_cast<BlockType>(101), static_cast<BlockType>(118), static_cast<BlockType>(119),
                               B_WATER, B_LEAVES, B_STONE};
    int n = 0;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz, ++n) {
            const int x = bx + lx, z = bz + lz;
            // n is lx * 16 + lz, and 16 leaves 1 when divided by 5, so the case equals (lx + lz) %
            // 5. The five shapes run in diagonals, and each strip along z meets all of them.
            switch (n % 5) {
                case 0: break;  // empty column
                case 1:         // only skipped kinds: canopy over snow
                    poke(w, x, 70, z, B_SNOW);
                    poke(w, x, 71 + lz, z, B_OAK_LEAVES);
                    break;
                case 2:  // a kind of the table under a canopy
                    // The kind moves through the table with n and sits at 30 to 45, with wood
                    // directly above and leaves at 200. Where the kind is itself a skipped one,
                    // the column has no surface and both scans must say so.
                    poke(w, x, 30 + lx, z, kinds[n % std::size(kinds)]);
                    poke(w, x, 31 + lx, z, B_WOOD);
                    poke(w, x, 200, z, B_SPRUCE_LEAVES);
                    break;
                // Grass at height 0 differs from an empty column only in its block, since both
                // report height 0; at 255 it is the first cell a scan from above meets.
                case 3: poke(w, x, (lx + lz) % 2 ? 255 : 0, z, B_GRASS); break;
                case 4:
                    // Fills heights 0, 3, up to 255, 86 cells in all, and n shifts the table so
                    // that neighbouring columns start with different kinds.
                    for (int y = 0; y < 256; y += 3) poke(w, x, y, z, kinds[(y / 3 + n) % std::size(kinds)]);
                    break;
            }
        }
    struct Case {
        int cx, cz;
        // Bit lz asks for column lz of the strip: 0x8421 wants 0, 5, 10 and 15, 0x00F0 wants 4 to
        // 7, and 0 wants none.
        uint16_t wanted;
    };
    const Case cases[] = {
        {0, 0, 0xFFFF}, {0, 0, 0x8421}, {-1, 2, 0xFFFF}, {1, -1, 0xFFFF}, {1, -1, 0x00F0}, {1, -1, 0},
        {5, 5, 0xFFFF},  // not loaded
        {-8, 100000, 0x0101},
    };
    int walls = 0;  // columns found at a height above 0, so the cases hold terrain
    for (const Case& k : cases)
        for (int lx = 0; lx < 16; ++lx) {
            const int x = k.cx * 16 + lx;
            BlockType blocks[16];
            int heights[16];
            std::fill(std::begin(blocks), std::end(blocks), static_cast<BlockType>(9999));  // marks "left untouched"
            std::fill(std::begin(heights), std::end(heights), -7);
            // One call covers the sixteen columns along z at a single world x; z is given as a
            // chunk coordinate, x as a block coordinate.
            getSurfaceStrip(w, x, k.cz, k.wanted, blocks, heights);
            for (int lz = 0; lz < 16; ++lz) {
                const int z = k.cz * 16 + lz;
                // The shift binds tighter than the mask, so this tests bit lz of wanted.
                if (!(k.wanted >> lz & 1)) {
                    EXPECT_EQ(blocks[lz], static_cast<BlockType>(9999)) << x << "," << z;
                    EXPECT_EQ(heights[lz], -7) << x << "," << z;
                    continue;
                }
                int y = -1;
                EXPECT_EQ(blocks[lz], w.getSurfaceBlock(x, z, &y)) << x << "," << z;
                EXPECT_EQ(heights[lz], y) << x << "," << z;
                if (y > 0) ++walls;
            }
        }
    // The generated chunk can add at most 256 + 64 = 320 to the count, from its full mask and its
    // four-bit mask. Comparing mostly empty columns would stay below the limit.
    EXPECT_GT(walls, 300);
}

TEST(WorldRaycast, Rules) {
    World w{WorldThreads::None};
    poke(w, 0, 10, 5, B_STONE);
    // Along +z from (0.5, 10.5, 0.5): hits the stone through its -z face.
    RaycastHit h = w.raycast({0.5f, 10.5f, 0.5f}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.block, glm::ivec3(0, 10, 5));
    EXPECT_EQ(h.normal, glm::ivec3(0, 0, -1));
    // Not far enough: the boundary at t = 4.5 is not below 4.5.
    EXPECT_FALSE(w.raycast({0.5f, 10.5f, 0.5f}, {0, 0, 1}, 4.5f).hit);
    // The face lies at z = 5 and the ray starts at 0.5, so 4.51 reaches just past the 4.5 needed.
    EXPECT_TRUE(w.raycast({0.5f, 10.5f, 0.5f}, {0, 0, 1}, 4.51f).hit);
    // Starting inside: that block, normal zero; distance 0 tests nothing.
    h = w.raycast({0.5f, 10.5f, 5.5f}, {1, 0, 0}, 5.0f);
    ASSERT_TRUE(h.hit);
    // No face was crossed on the way in, so there is no side to report. Code that places a block
    // against the hit face has to expect this.
    EXPECT_EQ(h.normal, glm::ivec3(0));
    EXPECT_FALSE(w.raycast({0.5f, 10.5f, 5.5f}, {1, 0, 0}, 0.0f).hit);
    EXPECT_FALSE(w.raycast({0.5f, 10.5f, 5.5f}, {1, 0, 0}, -1.0f).hit);
    // Zero, NaN and infinite inputs are misses, not hangs.
    EXPECT_FALSE(w.raycast({0.5f, 10.5f, 5.5f}, {0, 0, 0}, 5.0f).hit);
    EXPECT_FALSE(w.raycast({0.5f, 10.5f, 0.5f}, {0, 0, 1}, NAN).hit);
    EXPECT_FALSE(w.raycast({0.5f, 10.5f, 0.5f}, {NAN, 0, 1}, 5.0f).hit);
    // This ray and the next meet no block, however far they go, so an infinite reach must be ended
    // by the raycast itself.
    EXPECT_FALSE(w.raycast({0.5f, 300.5f, 0.5f}, {0, 1, 0}, INFINITY).hit);
    EXPECT_FALSE(w.raycast({0.5f, 40.5f, 0.5f}, {1, 0, 0}, INFINITY).hit);
    // Water stops a ray.
    poke(w, 3, 10, 0, B_WATER);
    // Water is not solid for isSolid, yet it is hit here: the ray's test for a block is not the
    // solidity test.
    h = w.raycast({0.5f, 10.5f, 0.5f}, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.block, glm::ivec3(3, 10, 0));
    EXPECT_EQ(h.normal, glm::ivec3(-1, 0, 0));
}

TEST(WorldRaycast, PassesAboveTheWorldUntested) {
    World w{WorldThreads::None};
    poke(w, 0, 250, 4, B_STONE);
    // From y 300 straight down: passes 255..299 without testing, hits at 250 from above.
    RaycastHit h = w.raycast({0.5f, 300.5f, 4.5f}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.block, glm::ivec3(0, 250, 4));
    EXPECT_EQ(h.normal, glm::ivec3(0, 1, 0));
}

TEST(WorldRaycast, TieRules) {
    World w{WorldThreads::None};
    // Exactly diagonal in x and z from a cell centre: x/z tie goes to z first.
    poke(w, 0, 10, 1, B_STONE);
    poke(w, 1, 10, 0, B_DIRT);
    // Both boundaries are reached at the same t. Stepping z first enters (0, 10, 1), stepping x
    // first enters (1, 10, 0); each holds a block, so the hit tells which step came first.
    RaycastHit h = w.raycast({0.5f, 10.5f, 0.5f}, {1, 0, 1}, 5.0f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.block, glm::ivec3(0, 10, 1));
    EXPECT_EQ(h.normal, glm::ivec3(0, 0, -1));
    // y/z tie goes to z.
    World w2{WorldThreads::None};
    // A fresh world keeps the blocks of the previous tie out of this ray's way.
    poke(w2, 0, 10, 1, B_STONE);
    poke(w2, 0, 11, 0, B_DIRT);
    h = w2.raycast({0.5f, 10.5f, 0.5f}, {0, 1, 1}, 5.0f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.block, glm::ivec3(0, 10, 1));
    // x/y tie goes to y.
    World w3{WorldThreads::None};
    poke(w3, 1, 10, 0, B_STONE);
    poke(w3, 0, 11, 0, B_DIRT);
    // With the two ties above, the order on equal distance is z, then y, then x.
    h = w3.raycast({0.5f, 10.5f, 0.5f}, {1, 1, 0}, 5.0f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.block, glm::ivec3(0, 11, 0));
    EXPECT_EQ(h.normal, glm::ivec3(0, -1, 0));
}

// The settings head is a file format: every field at its offset, with its width.
#define DM_HEAD_AT(field, off, width) \
    static_assert(offsetof(WorldConfig, field) == (off) && sizeof(WorldConfig::field) == (width), #field);
// A field that moves or changes width stops the build. The two bools at 124 and 125 leave padding
// at 126 and 127 before treeBias, and the one at 140 is padded up to the head's 144 bytes.
DM_HEAD_AT(seed, 0, 4) DM_HEAD_AT(terrainScale, 4, 4) DM_HEAD_AT(heightMultiplier, 8, 4)
DM_HEAD_AT(waterLevel, 12, 4) DM_HEAD_AT(ridgePeaks, 16, 4) DM_HEAD_AT(ridgeSmoothing, 20, 4)
DM_HEAD_AT(maxHeight, 24, 4) DM_HEAD_AT(plainsFlattening, 28, 4) DM_HEAD_AT(terracing, 32, 4)
DM_HEAD_AT(terraceSteps, 36, 4) DM_HEAD_AT(domainWarp, 40, 4) DM_HEAD_AT(spareFloat, 44, 4)
DM_HEAD_AT(biomeSize, 48, 4) DM_HEAD_AT(erosionStrength, 52, 4) DM_HEAD_AT(foothills, 56, 4)
DM_HEAD_AT(landOceanRatio, 60, 4) DM_HEAD_AT(pyramidRarity, 64, 4) DM_HEAD_AT(catacombRarity, 68, 4)
DM_HEAD_AT(citadelRarity, 72, 4) DM_HEAD_AT(guardTowerRarity, 76, 4) DM_HEAD_AT(rookKeepRarity, 80, 4)
DM_HEAD_AT(lighthouseRarity, 84, 4) DM_HEAD_AT(sunkenShipRarity, 88, 4) DM_HEAD_AT(pirateShipRarity, 92, 4)
DM_HEAD_AT(runeTempleRarity, 96, 4) DM_HEAD_AT(skyCraterChance, 100, 4) DM_HEAD_AT(geodeSpireChance, 104, 4)
DM_HEAD_AT(skylandGroveRarity, 108, 4) DM_HEAD_AT(blackSanctuaryRarity, 112, 4)
DM_HEAD_AT(whiteSanctuaryRarity, 116, 4) DM_HEAD_AT(villageFrequency, 120, 4)
DM_HEAD_AT(starterStructures, 124, 1) DM_HEAD_AT(dungeonsAndRuins, 125, 1) DM_HEAD_AT(treeBias, 128, 4)
DM_HEAD_AT(grassRadius, 132, 4) DM_HEAD_AT(grassFade, 136, 4) DM_HEAD_AT(flatWorld, 140, 1)
#undef DM_HEAD_AT
static_assert(offsetof(WorldConfig, constructs) == WorldConfig::HEAD_BYTES && WorldConfig::HEAD_BYTES == 144);

TEST(WorldConfig, DefaultsHeadAndSliders) {
    World w{WorldThreads::None};
    EXPECT_EQ(w.config.seed, 1337);
    EXPECT_FLOAT_EQ(w.config.terrainScale, 0.025f);
    EXPECT_EQ(w.config.waterLevel, 96);
    EXPECT_TRUE(w.config.starterStructures);
    EXPECT_TRUE(w.config.dungeonsAndRuins);
    EXPECT_FLOAT_EQ(w.sky.timeOfDay, 0.25f);

    struct Case { int (*f)(float); float s; int want; };
    // The sliders need not be straight lines: pyramidRarity goes 20, 200, 1200, where a straight
    // line would have 610 in the middle.
    const Case cases[] = {
        {WorldSliders::pyramidRarity, 0.0f, 20},    {WorldSliders::pyramidRarity, 0.5f, 200},
        {WorldSliders::pyramidRarity, 1.0f, 1200},  {WorldSliders::pirateShipRarity, 0.5f, 1120},
        {WorldSliders::pirateShipRarity, 1.0f, 2100}, {WorldSliders::catacombRarity, 1.0f, 600},
        {WorldSliders::citadelRarity, 0.0f, 60},    {WorldSliders::guardTowerRarity, 1.0f, 500},
        {WorldSliders::sunkenShipRarity, 0.25f, 220}, {WorldSliders::constructRarity, 0.0f, 10},
        {WorldSliders::constructRarity, 1.0f, 1000}, {WorldSliders::waterLevel, 0.5f, 100},
    };
    for (const Case& k : cases) EXPECT_EQ(k.f(k.s), k.want) << k.s;
    // Text without a leading number, or with one too large for int, falls back to the default seed
    // 1337. Digits followed by letters count up to the first letter, so "42abc" gives 42.
    EXPECT_EQ(WorldSliders::seedFromText("banana"), 1337);
    EXPECT_EQ(WorldSliders::seedFromText(""), 1337);
    EXPECT_EQ(WorldSliders::seedFromText("42abc"), 42);
    EXPECT_EQ(WorldSliders::seedFromText("-7"), -7);
    EXPECT_EQ(WorldSliders::seedFromText("99999999999"), 1337);

    // The head round-trips and is little-endian at the documented offsets.
    WorldConfig a;
    // Four different bytes, so that the first and last byte of the head reveal the byte order.
    a.seed = 0x01020304;
    a.flatWorld = true;
    a.constructs.push_back({"x.vcs", true, 10, 0});
    // Left uninitialised, so the padding checked below is zero only if writeHead puts it there.
    uint8_t head[WorldConfig::HEAD_BYTES];
    a.writeHead(head);
    EXPECT_EQ(head[0], 0x04);
    EXPECT_EQ(head[3], 0x01);
    EXPECT_EQ(head[140], 1);
    EXPECT_EQ(head[126], 0);  // padding is written as zero
    head[124] = 7;            // a stray bool byte reads as true
    WorldConfig b;
    // The list of constructs is not part of the head: reading one must leave this entry in place
    // and must not bring in x.vcs.
    b.constructs.push_back({"keep.vcs", true, 20, 1});
    b.readHead(head);
    EXPECT_EQ(b.seed, 0x01020304);
    EXPECT_TRUE(b.flatWorld);
    EXPECT_TRUE(b.starterStructures);
    ASSERT_EQ(b.constructs.size(), 1u);
    EXPECT_EQ(b.constructs[0].name, "keep.vcs");
}

TEST(Vocabulary, BlockNames) {
    EXPECT_STREQ(blockName(B_AIR), "Air");
    EXPECT_STREQ(blockName(B_STONE_BRICKS), "Stone Bricks");
    // The number itself is pinned along with the name, so inserting a kind before it shows up
    // here.
    EXPECT_EQ(B_STONE_BRICKS, 66);
    // An id without a name gives an empty string, never null, so callers can print the result
    // directly.
    EXPECT_STREQ(blockName(static_cast<BlockType>(314)), "");
    EXPECT_STREQ(blockName(B_TERRITORY_GATE), "Territory Gate");
    EXPECT_EQ(B_TERRITORY_GATE, 396);
    EXPECT_STREQ(blockName(static_cast<BlockType>(397)), "");
    // Added names start at id 397, directly after the last built-in one: index 0 names 397. An id
    // past the end of the list still gives an empty string.
    g_dynBlockNames = {"Mod Thing"};
    EXPECT_STREQ(blockName(static_cast<BlockType>(397)), "Mod Thing");
    EXPECT_STREQ(blockName(static_cast<BlockType>(65535)), "");
    // The table is global; left filled, it would give id 397 a name in whatever runs next in this
    // process.
    g_dynBlockNames.clear();
}

// World generation must match between host and joiner, so those fields are copied, while
// grassRadius stays the joiner's own 55. Seed -7 and dungeonsAndRuins false differ from the
// defaults 1337 and true, so they can only arrive by copying.
TEST(WorldConfig, JoinerAdoptsEveryGenerationField) {
    WorldConfig host;
    host.seed = -7;
    host.landOceanRatio = 0.9f;
    host.pyramidRarity = 33;
    host.skyCraterChance = 12;
    host.dungeonsAndRuins = false;
    host.treeBias = 3;
    host.flatWorld = true;
    host.grassRadius = 10.0f;
    WorldConfig joiner;
    joiner.grassRadius = 55.0f;
    joiner.constructs.push_back({"mine.vcs", true, 10, 0});
    joiner.adoptHostSettings(host);
    EXPECT_EQ(joiner.seed, -7);
    EXPECT_FLOAT_EQ(joiner.landOceanRatio, 0.9f);
    EXPECT_EQ(joiner.pyramidRarity, 33);
    EXPECT_EQ(joiner.skyCraterChance, 12);
    EXPECT_FALSE(joiner.dungeonsAndRuins);
    EXPECT_EQ(joiner.treeBias, 3);
    EXPECT_TRUE(joiner.flatWorld);
    EXPECT_FLOAT_EQ(joiner.grassRadius, 55.0f);
    // The joiner's own construct must not survive, or it would stay listed in a world whose host
    // does not have it.
    EXPECT_TRUE(joiner.constructs.empty());
}
