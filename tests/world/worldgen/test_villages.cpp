// Villages: the site tests, the levelling, the pass across chunk borders and
// the cottage with its chest and resident.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "village_fixture.h"
#include "world/gen/column_probe.h"
#include "world/gen/gen_biomes.h"

namespace {

// ---------------------------------------------------------------- site

TEST(VillageSpot, HashDecidesTheCellAndTheCentre) {
    // The hash and the centre are pinned to exact numbers, so a change to the hashing or to the
    // way the centre is derived shows up here before it moves villages in existing worlds.
    VillageSpot s;
    EXPECT_FALSE(villageCandidate(0, 0, s));  // 3857630663 is odd
    EXPECT_EQ(positionHash(0, 0, 55667u), 3857630663u);
    ASSERT_TRUE(villageCandidate(0, -1, s));
    EXPECT_EQ(s.vh, 1115273948u);
    EXPECT_EQ(s.cx, 514);
    EXPECT_EQ(s.cz, -508);
    EXPECT_EQ(s.vh & 7u, 4u);  // plot 4 holds the fishing hall
    // Negative coordinates have to floor: a truncating division would put -1 in cell 0. The next
    // two checks pin the border, with 1011 the last block of cell 0 and 1012 the first of cell 1.
    EXPECT_EQ(villageGridCell(-1), -1);
    EXPECT_EQ(villageGridCell(1011), 0);
    EXPECT_EQ(villageGridCell(1012), 1);
}

// Runs through every id below BIOME_COUNT, so a newly added biome is expected to accept villages
// unless it is also listed as refused here.
TEST(VillageSpot, BiomesThatRefuseAVillage) {
    for (int b = 0; b < BIOME_COUNT; ++b) {
        const bool refused = b == BIOME_OCEAN || b == BIOME_SWAMP || b == BIOME_GLACIER ||
                             b == BIOME_VOLCANO || b == BIOME_SKYLAND;
        EXPECT_EQ(villageBiomeAllowed(b), !refused) << "biome " << b;
    }
}

// The accepted heights agree with S / 5 rounded down, where S is the centre plus the four corners:
// 120 * 4 + 97 = 577 gives 115. The centre is also tested alone: at 98 with corners of 130 the
// mean would be 123, and at 216 with corners of 200 it would be 203, yet both sites are refused.
// The last row fails on the mean instead: 488 / 5 = 97, while wl + 2 is 98.
TEST(VillageSpot, HeightTests) {
    const int wl = 96;
    struct Case {
        int y0, c[4];
        bool built;
        int vy;
    } cases[] = {
        {120, {120, 120, 120, 120}, true, 120},
        {120, {96, 120, 120, 120}, false, 0},   // a corner exactly at the water level
        {120, {97, 120, 120, 120}, true, 115},  // one block higher
        {98, {130, 130, 130, 130}, false, 0},   // centre 2 above the water
        {99, {99, 99, 99, 99}, true, 99},
        {216, {200, 200, 200, 200}, false, 0},  // centre above 215
        {215, {215, 215, 215, 215}, true, 215},
        {215, {216, 216, 216, 216}, true, 215},  // S = 1079: at the cap
        {215, {217, 216, 216, 216}, false, 0},  // S = 1080
        {100, {97, 97, 97, 97}, false, 0},      // vy = 97, not above wl + 2
    };
    for (const Case& k : cases) {
        // The height is compared only for accepted sites, so the 0 in the refused rows is a filler
        // and says nothing about what vy holds after a refusal.
        int vy = -1;
        EXPECT_EQ(villageHeightsAccept(k.y0, k.c, wl, vy), k.built) << k.y0 << " " << k.c[0];
        if (k.built) {
            EXPECT_EQ(vy, k.vy);
        }
    }
}

// Generates the same chunks from two worlds whose configs differ only in starterStructures, so any
// difference between them comes from that switch.
TEST(VillageSpot, RealSitesAndTheSwitch) {
    World w{WorldThreads::None};
    w.config.seed = SEED_CELL_0_M1;
    VillageSpot s;
    ASSERT_TRUE(villageBuilt(0, -1, w, GenNoise::forThisThread(), s));
    EXPECT_EQ(s.cx, 514);
    EXPECT_EQ(s.cz, -508);
    EXPECT_GT(s.vy, guardedWaterLevel(w.config.waterLevel) + 2);

    World off{WorldThreads::None};
    off.config = w.config;
    off.config.starterStructures = false;
    // Chunk (32, -32) covers x 512 to 527 and z -512 to -497, so it holds the centre (514, -508)
    // at local (2, 4).
    Chunk on(ChunkPos{32, -32}), plain(ChunkPos{32, -32});
    w.generateChunk(on);
    off.generateChunk(plain);
    const int lx = 514 - 512, lz = -508 + 512;
    EXPECT_EQ(on.get(cellIndex(lx, s.vy + 1, lz)), B_WATER);  // the well
    EXPECT_EQ(on.get(cellIndex(lx, s.vy + 4, lz)), B_COPPER_LAMP_LIT);
    // The lit lamp stands for the whole well here: with the switch off it must not occur in any
    // cell of the chunk, not just at the spot checked above.
    for (int i = 0; i < CHUNK_CELLS; ++i) ASSERT_NE(plain.get(i), B_COPPER_LAMP_LIT);
    // Far from every village, the switch changes nothing.
    Chunk onFar(ChunkPos{60, -60}), offFar(ChunkPos{60, -60});
    // This chunk starts at (960, -960), more than 400 blocks from the centre on both axes.
    w.generateChunk(onFar);
    off.generateChunk(offFar);
    for (int i = 0; i < CHUNK_CELLS; ++i) ASSERT_EQ(onFar.get(i), offFar.get(i));
}

// ---------------------------------------------------------------- levelling

struct LevelCase {
    const char* what;
    // Heights in a BaseRegion and a CanvasCopy are the first free y, one above this value, hence
    // the + 1 wherever a base is made or a height is compared.
    int ground;  // top ground block
    int vy;
};

TEST(VillageLevelling, GroundAboveAndBelow) {
    const LevelCase cases[] = {{"ground 25 above", 145, 120}, {"ground 5 above", 125, 120}, {"ground 30 below", 110, 140}};
    for (const LevelCase& k : cases) {
        SCOPED_TRACE(k.what);
        // With the centre at (8, 8) the farthest column of the chunk is about 11.3 blocks away,
        // far inside the fully levelled radius of 48, so all 256 columns must end up at vy.
        BaseRegion base = flatBase(0, 0, 1, 1, k.ground + 1, BIOME_PLAINS);
        // A cave pocket under the levelled ground gets filled.
        base.at(0, 0).set(cellIndex(3, k.vy - 2, 3), B_AIR);
        CanvasCopy cc(base);
        VillageEnv env = envOnGround(k.ground);
        VillageBuilder vb(cc.cv(), villageSiteAt(8, 8, k.vy), env);
        vb.level();
        const Chunk& c = *cc.chunks[0];
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                ASSERT_EQ(c.get(cellIndex(x, k.vy, z)), B_GRASS);
                ASSERT_EQ(cc.heights[0][x][z], k.vy + 1);
                // Has work only when the ground lies below the village: for 110 and 140 it walks y
                // 110 to 139 and wants no gap in the fill. In the other cases it starts at vy and
                // is empty.
                for (int y = std::min(k.ground, k.vy) ; y < k.vy; ++y)
                    ASSERT_NE(c.get(cellIndex(x, y, z)), B_AIR) << x << "," << y << "," << z;
                // Starts from the higher of the old ground and the new one, so a hill that was cut
                // away is checked through its full former height and 20 blocks beyond.
                for (int y = k.vy + 1; y <= std::max(k.ground, k.vy) + 20 && y < 256; ++y)
                    ASSERT_EQ(c.get(cellIndex(x, y, z)), B_AIR);
            }
        // Of the three cases only "ground 5 above" gets here: 125 - 12 = 113 is at most 118. With
        // ground at 145 the left side is 133, so nothing is claimed about the pocket, and with
        // ground at 110 the cell was open air from the start.
        if (k.ground > k.vy && k.ground - 12 <= k.vy - 2) {
            EXPECT_EQ(c.get(cellIndex(3, k.vy - 2, 3)), B_STONE);
        }
    }
}

// Fixes how far up the clearing goes over filled ground: leaves 12 above vy are removed and leaves
// 20 above stay. The second round puts stone at vy + 14 and expects the leaves just over it, at vy
// + 16, to survive as well.
TEST(VillageLevelling, OverhangingLeavesAndTheWalk) {
    const int vy = 140;
    for (bool stoneBetween : {false, true}) {
        BaseRegion base = flatBase(0, 0, 1, 1, 111, BIOME_PLAINS);  // ground 30 below
        Chunk& b = base.at(0, 0);
        b.set(cellIndex(5, vy + 12, 5), B_OAK_LEAVES);
        b.set(cellIndex(5, vy + 20, 5), B_OAK_LEAVES);
        if (stoneBetween) {
            b.set(cellIndex(5, vy + 14, 5), B_STONE);
            b.set(cellIndex(5, vy + 16, 5), B_OAK_LEAVES);
        }
        CanvasCopy cc(base);
        VillageEnv env = envOnGround(110);
        VillageBuilder(cc.cv(), villageSiteAt(8, 8, vy), env).level();
        const Chunk& c = *cc.chunks[0];
        EXPECT_EQ(c.get(cellIndex(5, vy + 12, 5)), B_AIR);
        EXPECT_EQ(c.get(cellIndex(5, vy + 20, 5)), B_OAK_LEAVES);
        if (stoneBetween) {
            EXPECT_EQ(c.get(cellIndex(5, vy + 16, 5)), B_OAK_LEAVES);
        }
    }
}

TEST(VillageLevelling, RimAndOutsideColumns) {
    BaseRegion base = flatBase(0, 0, 1, 1, 101, BIOME_PLAINS);
    CanvasCopy cc(base);
    VillageEnv env = envOnGround(100);
    // The site lies far outside the single chunk at the origin, so levels() has to answer from
    // coordinates alone and surfaceHeightAt() cannot read the canvas near the centre.
    VillageBuilder vb(cc.cv(), villageSiteAt(1000, 1000, 110), env);
    EXPECT_TRUE(vb.levels(1048, 1000));   // d = 48
    EXPECT_FALSE(vb.levels(1059, 1000));  // d = 59
    int kept = 0, rim = 0;
    for (int x = 1049; x < 1058; ++x)
        for (int z = 990; z < 1010; ++z) {
            // Squared distances avoid a root: 2304 is 48 squared and 3364 is 58 squared. The box
            // spans 49 * 49 = 2401 to 57 * 57 + 10 * 10 = 3349, so all of its 180 columns lie in
            // the rim.
            const int d2 = (x - 1000) * (x - 1000) + (z - 1000) * (z - 1000);
            if (d2 <= 2304 || d2 > 3364) continue;
            ++rim;
            kept += vb.levels(x, z);
        }
    // Both bounds are strict because the rim has to be mixed: some of its columns are levelled and
    // some keep their ground.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, rim);
    // Outside the canvas: vy where the levelling levels, the ground elsewhere.
    EXPECT_EQ(vb.surfaceHeightAt(1000, 1000), 110);
    EXPECT_EQ(vb.surfaceHeightAt(1070, 1000), 100);
    EXPECT_EQ(vb.surfaceHeightAt(3, 3), 100);  // inside: the canvas's own column
}

// ---------------------------------------------------------------- the pass across borders

// Around the centres of cells (0, -1) and (-1, -1) (every kind of building):
// 9 x 9 chunks, ground 6 below the village so the rim steps and every border
// piece must agree on its height.
TEST(VillageBorders, NineByNineInRandomOrdersOnFourThreads) {
    const int ground = 114, vy = 120;
    for (auto [gx, gz] : {std::pair{0, -1}, std::pair{-1, -1}}) {
        VillageSpot s;
        // Only the hash and the centre are needed. The height is set by hand below, so the flat
        // test ground does not have to pass the site tests.
        ASSERT_TRUE(villageCandidate(gx, gz, s));
        s.vy = vy;
        SCOPED_TRACE(s.vh);
        // The centres can be negative, so the first chunk is found with floorDiv; plain division
        // would round towards zero and shift the region by a chunk.
        BaseRegion base = flatBase(floorDiv(s.cx - VILLAGE_REACH, 16), floorDiv(s.cz - VILLAGE_REACH, 16), 9, 9,
                                   ground + 1, BIOME_PLAINS);
        Residents res;
        VillageEnv env = envOnGround(ground, &res);
        // Each canvas gets its own VillageBuilder, so pieces share nothing but the site and the
        // environment. Whatever crosses a chunk border must follow from those two and the canvas.
        const StructBuild build = [&](StructCanvas& cv) { VillageBuilder(cv, s, env).build(); };
        // Every plot but the barns has a resident; all of those but the fishing hall a chest.
        int residents = 0;
        for (int k = 0; k < 8; ++k) residents += plotBuilding(s.vh, k) != 3;
        for (uint32_t order : {1u, 77u}) {
            // Without the reset the second order would add to the first, and each origin would
            // count 4 instead of 2.
            res.got.clear();
            const HarnessResult r = runBorderHarness(base, build, order, 4);
            // Guards against a build that places next to nothing, which would agree across borders
            // trivially.
            EXPECT_GT(r.changedCells, 10000);
            // Whole build plus pieces: each house reports twice, once from each.
            const auto per = res.perOrigin();
            EXPECT_EQ(static_cast<int>(per.size()), residents);
            for (auto& [o, n] : per) EXPECT_EQ(n, 2);
            // The one house without a chest is the fishing hall, so the count is one below the
            // residents.
            EXPECT_EQ(r.chests, residents - 1);
        }
    }
}

// The village of cell (0, -1) on real terrain: 9 x 9 chunks, the neighbours'
// heights from the column probe, as generation takes them.
TEST(VillageBorders, RealTerrainAroundCellZeroMinusOne) {
    World w{WorldThreads::None};
    w.config.seed = SEED_CELL_0_M1;
    VillageSpot s;
    ASSERT_TRUE(villageBuilt(0, -1, w, GenNoise::forThisThread(), s));
    // Chunks 28 to 36 by -36 to -28, which puts the centre's chunk (32, -32) in the middle.
    BaseRegion base = generatedBase(w, 28, -36, 9, 9);
    VillageEnv env;
    env.wl = guardedWaterLevel(w.config.waterLevel);
    const WorldConfig cfg = w.config;
    // The probe's height is the first free y, so one is taken off to give the top ground block.
    // The config is captured by value, so the function does not depend on the world.
    env.groundAt = [cfg](int x, int z) { return probeColumn(cfg, x, z).height - 1; };
    const StructBuild build = [&](StructCanvas& cv) { VillageBuilder(cv, s, env).build(); };
    for (uint32_t order : {3u, 2024u}) {
        const HarnessResult r = runBorderHarness(base, build, order, 4);
        EXPECT_GT(r.changedCells, 10000);
    }
}

// ---------------------------------------------------------------- once

// Every chunk of the village of cell (-1, -1) (a cottage, a forge, a hall,
// two watchtowers, the fishing hall, two barns) generated, generated again,
// then saved and loaded: each house registers its chest once and reports its
// resident once, and a chest a player emptied stays so.
TEST(VillageOnce, EveryHouseOnceAcrossRegenerationAndReload) {
    const std::string path = ::testing::TempDir() + "village_once.vxl";
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = SEED_CELL_M1_M1;
    VillageSpot s;
    ASSERT_TRUE(villageBuilt(-1, -1, *w, GenNoise::forThisThread(), s));
    std::map<std::tuple<int, int, int>, int> reports;
    // A resident is reported 1.5 above its house's floor, so taking that off gives back the origin
    // used as the key. The map lives outside both worlds, which lets a repeat after reloading show
    // up as a 2.
    auto hook = [&](glm::vec3 p) { reports[{int(p.x), int(p.y - 1.5f), int(p.z)}]++; };
    w->onHouseNpcSpawn = hook;
    std::vector<glm::ivec3> houses, chests;
    for (int k = 0; k < 8; ++k) {
        const int b = plotBuilding(s.vh, k);
        const glm::ivec3 o{s.cx + VILLAGE_PLOTS[k][0], s.vy, s.cz + VILLAGE_PLOTS[k][1]};
        if (b != 3) houses.push_back(o);
        // Building 3, the barn, has neither resident nor chest, and building 5 has a resident
        // only. Eight plots less two barns make six houses, and less the fishing hall five chests.
        if (b != 3 && b != 5) chests.push_back(o + houseChestOffset(b));
    }
    ASSERT_EQ(houses.size(), 6u);
    ASSERT_EQ(chests.size(), 5u);
    auto generateAll = [&](World& world) {
        for (int cx = floorDiv(s.cx - VILLAGE_REACH, 16); cx <= floorDiv(s.cx + VILLAGE_REACH, 16); ++cx)
            for (int cz = floorDiv(s.cz - VILLAGE_REACH, 16); cz <= floorDiv(s.cz + VILLAGE_REACH, 16); ++cz) {
                // The chunk is thrown away after each step, so every pass generates from scratch;
                // only what the World itself records carries over.
                Chunk c(ChunkPos{cx, cz});
                world.generateChunk(c);
                for (const glm::ivec3& p : chests) {
                    // Each chest block is checked only in the chunk that holds its column, and in
                    // all three passes, the one after loading included.
                    if (floorDiv(p.x, 16) != cx || floorDiv(p.z, 16) != cz) continue;
                    EXPECT_EQ(c.get(cellIndex(p.x - cx * 16, p.y, p.z - cz * 16)), B_CHEST);
                }
            }
    };
    generateAll(*w);
    for (const glm::ivec3& p : chests) {
        // Proves that generation registered the chest before its first stack is changed. The
        // lowered count is the marker that a second fill would overwrite.
        ASSERT_NE(w->findChest(p), nullptr);
        w->getChest(p)[0].count = 1;  // a player took most of the first stack
    }
    generateAll(*w);
    // Chunk (-37, -32) also holds a starter house, with its own chest and resident.
    EXPECT_EQ(reports.size(), houses.size() + 1);
    for (const glm::ivec3& o : houses) EXPECT_EQ((reports[{o.x, o.y, o.z}]), 1) << o.x << "," << o.z;
    EXPECT_EQ(w->chests.size(), chests.size() + 1);
    for (const glm::ivec3& p : chests) EXPECT_EQ(w->getChest(p)[0].count, 1u);
    ASSERT_TRUE(w->saveStructures(path));

    auto again = std::make_unique<World>(WorldThreads::None);
    again->config = w->config;
    // Loading has to come before generating: the new world has no other way to know which houses
    // have already reported.
    again->loadStructures(path);
    again->onHouseNpcSpawn = hook;
    generateAll(*again);
    for (const glm::ivec3& o : houses) EXPECT_EQ((reports[{o.x, o.y, o.z}]), 1);
}

// ---------------------------------------------------------------- the cottage

const int FLOOR = 120;

// Builds one cottage directly, without the rest of a village. The site is put at (100000, 100000)
// so that no column near the cottage counts as levelled and its surface is the plain ground. The
// caller keeps ground one below the height given to flatBase, or the canvas and the environment
// would disagree.
CanvasCopy cottageOn(BaseRegion& base, int x, int z, uint32_t hash, Residents* res, int ground) {
    CanvasCopy cc(base);
    VillageEnv env = envOnGround(ground, res);
    VillageBuilder(cc.cv(), villageSiteAt(100000, 100000, FLOOR), env).house0(x, FLOOR, z, hash);
    return cc;
}

// With the origin at (16, 15) the walls span x 12 to 20 and z 11 to 19, so all four chunks get a
// part. The ground 3 below the floor brings the foundation into the comparison too.
TEST(VillageCottage, HarnessAcrossFourChunks) {
    BaseRegion base = flatBase(0, 0, 2, 2, FLOOR - 2, BIOME_PLAINS);
    Residents res;
    VillageEnv env = envOnGround(FLOOR - 3, &res);
    const StructBuild build = [&](StructCanvas& cv) {
        VillageBuilder(cv, villageSiteAt(100000, 100000, FLOOR), env).house0(16, FLOOR, 15, 0u);
    };
    const HarnessResult r = runBorderHarness(base, build, 9u, 4);
    EXPECT_EQ(r.chests, 1);
    ASSERT_EQ(res.got.size(), 2u);  // the whole build and the chunk holding the origin
    EXPECT_EQ(res.got[0].first, glm::ivec3(16, FLOOR, 15));
    EXPECT_EQ(res.got[0].second, glm::vec3(16.0f, FLOOR + 1.5f, 15.0f));
}

TEST(VillageCottage, ChunkHoldingNoColumnGetsNothing) {
    BaseRegion base = flatBase(0, 0, 1, 1, FLOOR + 1, BIOME_PLAINS);
    Residents res;
    // The cottage sits at x 40, and even its roof, 5 blocks out, starts at 35, well past the
    // chunk's last column at 15.
    CanvasCopy cc = cottageOn(base, 40, 8, 0u, &res, FLOOR);
    for (int i = 0; i < CHUNK_CELLS; ++i) ASSERT_EQ(cc.chunks[0]->get(i), base.at(0, 0).get(i));
    EXPECT_TRUE(cc.chests.empty());
    EXPECT_TRUE(res.got.empty());
}

TEST(VillageCottage, LayersOnLevelGround) {
    BaseRegion base = flatBase(0, 0, 1, 1, FLOOR + 1, BIOME_PLAINS);
    CanvasCopy cc = cottageOn(base, 8, 8, 0u, nullptr, FLOOR);
    // Offsets are taken from the cottage's origin, with dy 0 the floor layer. That layer replaces
    // the grass, since the ground top is also at FLOOR.
    auto at = [&](int dx, int dy, int dz) { return cc.cv().get(8 + dx, FLOOR + dy, 8 + dz); };
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) EXPECT_EQ(at(dx, 0, dz), B_STONE_BRICKS);
    // The doorway is two cells high in the middle of the wall at dz -4.
    EXPECT_EQ(at(0, 1, -4), B_AIR);
    EXPECT_EQ(at(0, 2, -4), B_AIR);
    EXPECT_EQ(at(-4, 1, -4), B_DARK_OAK_LOG);
    EXPECT_EQ(at(1, 1, 4), B_STONE_BRICKS);
    EXPECT_EQ(at(3, 1, -1), B_CHEST);
    EXPECT_EQ(at(-3, 1, 0), B_BOOKSHELF_UNIQUE);
    EXPECT_EQ(at(2, 1, 2), B_BED_UNIQUE);
    EXPECT_EQ(at(3, 3, 3), B_TORCH);
    EXPECT_EQ(at(-3, 3, -3), B_TORCH);
    // dy 4: side walls and front/back walls read as the layout says.
    const BlockType side[9] = {B_DARK_OAK_LOG, B_OAK_PLANKS,   B_DARK_OAK_LOG, B_GLASS_CLEAR, B_OAK_PLANKS,
                               B_GLASS_CLEAR,  B_DARK_OAK_LOG, B_OAK_PLANKS,   B_DARK_OAK_LOG};
    const BlockType front[9] = {B_DARK_OAK_LOG, B_OAK_PLANKS, B_GLASS_CLEAR, B_OAK_PLANKS, B_OAK_PLANKS,
                                B_OAK_PLANKS,   B_GLASS_CLEAR, B_OAK_PLANKS, B_DARK_OAK_LOG};
    // Index i stands for offset i - 4, so the side windows are at -1 and 1 and the front ones at
    // -2 and 2.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(at(-4, 4, i - 4), side[i]) << i;
        EXPECT_EQ(at(4, 4, i - 4), side[i]) << i;
        EXPECT_EQ(at(i - 4, 4, -4), front[i]) << i;
    }
    // The roof reaches one block past the walls on both ends, hence -5 to 5. One row is sampled
    // per layer, and the rows move in towards dz 0 as the layers rise.
    for (int dx = -5; dx <= 5; ++dx) {
        EXPECT_EQ(at(dx, 6, -3), B_WOOD_TOP);
        EXPECT_EQ(at(dx, 7, 2), B_WOOD_TOP);
        EXPECT_EQ(at(dx, 8, 0), B_WOOD_TOP);
    }
    EXPECT_EQ(at(3, 6, 3), B_STONE_BRICKS);  // the chimney through the roof
    for (int dy = 9; dy <= 12; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            for (int dz = -4; dz <= 4; ++dz)
                EXPECT_EQ(at(dx, dy, dz), dx == 3 && dz == 3 ? B_STONE_BRICKS : B_AIR);
    // The chimney ends at dy 12. The next check wants the room open below the roof, with no
    // ceiling at dy 5.
    EXPECT_EQ(at(3, 13, 3), B_AIR);
    EXPECT_EQ(at(0, 5, 0), B_AIR);
}

TEST(VillageCottage, Foundation) {
    {  // surface 3 below the floor
        BaseRegion base = flatBase(0, 0, 1, 1, FLOOR - 2, BIOME_PLAINS);
        CanvasCopy cc = cottageOn(base, 8, 8, 0u, nullptr, FLOOR - 3);
        // Column (4, 6) is part of the side wall at dx -4. The bricks run from the top ground
        // block, which they replace, up to the floor.
        for (int y = FLOOR - 3; y <= FLOOR; ++y) EXPECT_EQ(cc.cv().get(4, y, 6), B_STONE_BRICKS) << y;
        EXPECT_EQ(cc.cv().get(6, FLOOR - 3, 6), B_GRASS);  // inner columns untouched
        EXPECT_EQ(cc.cv().get(6, FLOOR - 1, 6), B_AIR);
    }
    {  // surface 8 above the floor at (0, 4)
        BaseRegion base = flatBase(0, 0, 1, 1, FLOOR + 1, BIOME_PLAINS);
        // Only the recorded height changes and the blocks stay flat, so this shows that the wall
        // follows the height map. FLOOR + 9 is the first free y, which makes the surface FLOOR +
        // 8, and bricks must continue above the usual wall rows to dy 8.
        base.heights[0][8][12] = FLOOR + 9;
        CanvasCopy cc = cottageOn(base, 8, 8, 0u, nullptr, FLOOR);
        const BlockType want[9] = {B_STONE_BRICKS, B_STONE_BRICKS, B_STONE_BRICKS, B_OAK_PLANKS, B_OAK_PLANKS,
                                   B_OAK_PLANKS,   B_STONE_BRICKS, B_STONE_BRICKS, B_STONE_BRICKS};
        for (int dy = 0; dy <= 8; ++dy) EXPECT_EQ(cc.cv().get(8, FLOOR + dy, 12), want[dy]) << dy;
    }
    {  // surface exactly at the floor
        BaseRegion base = flatBase(0, 0, 1, 1, FLOOR + 1, BIOME_PLAINS);
        CanvasCopy cc = cottageOn(base, 8, 8, 0u, nullptr, FLOOR);
        // With the surface at floor level no foundation is needed, so the block below the corner
        // is still the ground's own stone.
        EXPECT_EQ(cc.cv().get(4, FLOOR - 1, 4), B_STONE);
        EXPECT_EQ(cc.cv().get(4, FLOOR, 4), B_STONE_BRICKS);
    }
}

// The two hashes are the extremes, no bits set and all bits set. The second adds 7 wood, 3 iron
// ore and 3 apples to the base amounts, while the torches stay at 8.
TEST(VillageCottage, ChestCounts) {
    struct Case {
        uint32_t hash;
        int wood, iron, apple, torch;
    } cases[] = {{0u, 20, 6, 4, 8}, {0xffffffffu, 27, 9, 7, 8}};
    for (const Case& k : cases) {
        const ChestContents c = cottageChest(k.hash);
        EXPECT_EQ(c[0].block, B_WOOD);
        EXPECT_EQ(static_cast<int>(c[0].count), k.wood);
        EXPECT_EQ(c[1].block, B_IRON_ORE);
        EXPECT_EQ(static_cast<int>(c[1].count), k.iron);
        EXPECT_EQ(c[2].block, B_APPLE);
        EXPECT_EQ(static_cast<int>(c[2].count), k.apple);
        EXPECT_EQ(c[3].block, B_TORCH);
        EXPECT_EQ(static_cast<int>(c[3].count), k.torch);
        // The chest has 27 slots, and those after the first four must be empty whatever the hash.
        for (int i = 4; i < 27; ++i) EXPECT_EQ(c[i].count, 0u);
        // The blocks do not depend on the hash.
        BaseRegion base = flatBase(0, 0, 1, 1, FLOOR + 1, BIOME_PLAINS);
        CanvasCopy a = cottageOn(base, 8, 8, k.hash, nullptr, FLOOR);
        CanvasCopy b = cottageOn(base, 8, 8, 12345u, nullptr, FLOOR);
        for (int i = 0; i < CHUNK_CELLS; ++i) ASSERT_EQ(a.chunks[0]->get(i), b.chunks[0]->get(i));
    }
}

}  // namespace
