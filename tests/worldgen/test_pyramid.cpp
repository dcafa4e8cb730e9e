// Desert Pyramid: size and placement values, the shell and level plan on a
// fixed site, and builds that come out the same chunk by chunk.
#include <gtest/gtest.h>

#include <functional>

#include "struct_harness.h"
#include "world/gen/column_probe.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/structure_list.h"

namespace {

// pyramidSize derives W, R, N and q from the position alone. No ground or rarity check runs, so a
// test can put a site at any column and height.
PyramidSite siteAt(int X, int Z, int H) {
    PyramidSite s;
    s.X = X;
    s.Z = Z;
    s.H = H;
    pyramidSize(X, Z, s);
    return s;
}

// An all-Air canvas of 8 x 8 chunks around column (X, Z).
BaseRegion airAround(int X, int Z) { return flatBase(floorDiv(X, 16) - 4, floorDiv(Z, 16) - 4, 8, 8, 0, 0); }

// The first cell (scanning out from the origin) that holds a pyramid.
bool findPyramid(const WorldConfig& cfg, PyramidSite& out, int& cx, int& cz,
                 const std::function<bool(int, int)>& alsoNeeds = nullptr) {
    GenNoise& n = GenNoise::forThisThread();
    // Walks square rings of growing radius, so the hit lies on the nearest ring that has one. The
    // search gives up after ring 119.
    for (int r = 0; r < 120; ++r)
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) {
                // Skips the inside of the square, which earlier rings have already tested.
                if (std::max(std::abs(i), std::abs(j)) != r) continue;
                // pyramidBuilt writes its site into out, so out is meaningful only when the search
                // returns true. The extra condition runs only for cells that hold a pyramid, and
                // an empty function means no condition.
                if (pyramidBuilt(i, j, n, cfg, out) && (!alsoNeeds || alsoNeeds(i, j))) {
                    cx = i;
                    cz = j;
                    return true;
                }
            }
    return false;
}

TEST(Pyramid, SizeGrowsWithDistanceFromTheOrigin) {
    struct Case {
        int X, Z, W, R, N;
    };
    // The size stops growing: 2100 blocks out gives the same W, R and N as 50000, and a negative x
    // counts by its distance.
    const Case cases[] = {{6, 7, 14, 9, 3}, {50000, 0, 22, 14, 5}, {-50000, 40000, 22, 14, 5}, {2100, 0, 22, 14, 5}};
    for (const Case& c : cases) {
        PyramidSite s = siteAt(c.X, c.Z, 120);
        EXPECT_EQ(s.W, c.W) << c.X << "," << c.Z;
        EXPECT_EQ(s.R, c.R) << c.X << "," << c.Z;
        EXPECT_EQ(s.N, c.N) << c.X << "," << c.Z;
    }
    EXPECT_FLOAT_EQ(siteAt(50000, 0, 120).q, 3.0f);
    // 0.5^1.9 is about 0.268, so q comes to about 0.80, between the two bounds.
    const PyramidSite mid = siteAt(1000, 0, 120);  // t 0.5: q = 3 * 0.5^1.9
    EXPECT_GT(mid.q, 0.7f);
    EXPECT_LT(mid.q, 0.9f);
}

TEST(Pyramid, GroundRarityAndLevelCount) {
    // With the surroundings held at 120, only the pyramid's own height decides: 107 to 186 pass,
    // both ends included.
    const int high[4] = {120, 120, 120, 120};
    struct Case {
        int H;
        bool ok;
    };
    for (const Case& c : {Case{106, false}, Case{107, true}, Case{186, true}, Case{187, false}})
        EXPECT_EQ(pyramidGroundAccepts(c.H, high, 96), c.ok) << c.H;
    // Lowers one of the four surrounding heights at a time, so a check that skipped any of them
    // would fail here. 98 is refused and 99 accepted.
    for (int k = 0; k < 4; ++k) {
        int around[4] = {120, 120, 120, 120};
        around[k] = 98;
        EXPECT_FALSE(pyramidGroundAccepts(150, around, 96)) << k;
        around[k] = 99;
        EXPECT_TRUE(pyramidGroundAccepts(150, around, 96)) << k;
    }
    // A rarity of 0 or less acts as 1: every cell passes, nothing divides by 0.
    for (int32_t r : {0, -7, 1}) EXPECT_TRUE(pyramidRare(12345, -678, r)) << r;

    struct Levels {
        int H, N, built;
    };
    // Floors lie at H - 10 - 18 * L, and a level is built while its floor is at least 10. With H
    // 92 the fifth floor is 92 - 10 - 72 = 10 and is built; with H 91 it would be 9, which leaves
    // four.
    for (const Levels& c : {Levels{107, 3, 3}, Levels{92, 5, 5}, Levels{91, 5, 4}, Levels{74, 5, 4},
                            Levels{73, 5, 3}}) {
        PyramidSite s;
        s.H = c.H;
        s.N = c.N;
        EXPECT_EQ(pyramidBuiltLevels(s), c.built) << c.H;
    }
    // 107 - 10 - 2 * 18 = 61.
    EXPECT_EQ(pyramidLevelFloor(107, 2), 61) << "the smallest pyramid's deepest floor at the lowest height";
}

TEST(Pyramid, ShellOnAFixedSite) {
    const PyramidSite s = siteAt(8, 8, 150);  // W 14, R 9, N 3
    // Column 8 lies in chunk 0, so the window covers chunks -4 to 3, blocks -64 to 63, which
    // leaves room for the towers at offset 26.
    const BaseRegion base = airAround(s.X, s.Z);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildPyramid(cv, s);
    const int X = s.X, Z = s.Z, H = s.H;
    // The gold cap covers offsets 0 and 1 but not 2, while the sandstone layer below it does reach
    // 2.
    EXPECT_EQ(cv.get(X, H + 15, Z), B_GOLD_BLOCK);
    EXPECT_EQ(cv.get(X + 1, H + 15, Z + 1), B_GOLD_BLOCK);
    EXPECT_EQ(cv.get(X + 2, H + 15, Z), B_AIR);
    EXPECT_EQ(cv.get(X + 2, H + 14, Z), B_SANDSTONE);
    EXPECT_EQ(cv.get(X - 24, H - 8, Z + 24), B_SANDSTONE) << "the body's bottom corner";
    EXPECT_EQ(cv.get(X - 22, H - 7, Z), B_SANDSTONE) << "hall walls two thick";
    EXPECT_EQ(cv.get(X - 21, H - 7, Z), B_AIR);
    for (int sx : {-7, 7})
        for (int sz : {-7, 7}) EXPECT_EQ(cv.get(X + sx, H - 2, Z + sz), B_FORTRESS_DECOR);
    // The entrance on the low-z side is open three blocks wide and three high, from H up.
    for (int x = X - 1; x <= X + 1; ++x)
        for (int y = H; y <= H + 2; ++y) EXPECT_EQ(cv.get(x, y, Z - 16), B_AIR) << x << "," << y;
    // The stair's last step lies on the first level's floor.
    EXPECT_EQ(cv.get(X, H - 2, Z - 15), B_SANDSTONE);
    EXPECT_EQ(cv.get(X, H - 1, Z - 15), B_AIR);
    for (auto [dx, dz] : {std::pair{-26, -26}, std::pair{26, -26}, std::pair{-26, 26}, std::pair{26, 26}}) {
        EXPECT_EQ(cv.get(X + dx, H + 8, Z + dz), B_SANDSTONE);
        EXPECT_EQ(cv.get(X + dx, H + 9, Z + dz), B_GOLD_BLOCK);
        // A tower's torch hangs on its +x side only; the opposite side must stay air.
        EXPECT_EQ(cv.get(X + dx + 1, H + 2, Z + dz), B_TORCH);
        EXPECT_EQ(cv.get(X + dx - 1, H + 2, Z + dz), B_AIR);
    }
    for (int gx : {X - 4, X + 4}) {
        EXPECT_EQ(cv.get(gx, H + 5, Z - 18), B_FORTRESS_PILLAR);
        EXPECT_EQ(cv.get(gx, H + 6, Z - 18), B_FORTRESS_DECOR);
    }
}

TEST(Pyramid, LevelPlanRoomsAndCentrePieces) {
    // One small site (W 14, R 9, N 3) and one of full size (W 22, R 14, N 5) share the checks, so
    // positions that depend on size are written with W and R.
    for (const PyramidSite s : {siteAt(8, 8, 150), siteAt(50008, 8, 150)}) {
        const BaseRegion base = airAround(s.X, s.Z);
        CanvasCopy cc(base);
        StructCanvas& cv = cc.cv();
        buildPyramid(cv, s);
        const int X = s.X, Z = s.Z, W = s.W;
        SCOPED_TRACE(s.W);
        const int levels = pyramidBuiltLevels(s);
        // At height 150 even the fifth floor lies at 150 - 10 - 72 = 68, so depth cuts no level
        // off either site.
        ASSERT_EQ(levels, s.N);
        for (int L = 0; L < levels; ++L) {
            const int F = pyramidLevelFloor(s.H, L);
            // Diagonal lamps lie in the hall's ceiling; the corridors' strip passes under the centre one.
            for (int k = -8; k <= 8; k += 4) {
                // The two diagonals cross at k = 0, where both checks read the same lamp.
                EXPECT_EQ(cv.get(X + k, F + 7, Z + k), B_COPPER_LAMP) << L << " " << k;
                EXPECT_EQ(cv.get(X + k, F + 7, Z - k), B_COPPER_LAMP) << L << " " << k;
            }
            EXPECT_EQ(cv.get(X, F + 6, Z), B_DUNGEON_BRICK);
            EXPECT_EQ(cv.get(X + s.R, F + 6, Z + s.R), B_AIR) << "hall corner stays open";
            // Stair: ends one block above the next floor, and none leaves the last level.
            if (L + 1 < levels) {
                EXPECT_EQ(cv.get(X + 10, F, Z + 10), B_DUNGEON_BRICK);
                // The stair's lower end is at Z + 10. With R 9 that column lies beyond the next
                // level's hall and the step is brick; with R 14 it lies inside the hall and the
                // cell is air.
                EXPECT_EQ(cv.get(X - 7, F - 17, Z + 10), s.R >= 10 ? B_AIR : B_DUNGEON_BRICK);
                // Floors are 18 apart, so one block above the next floor is F - 17.
                EXPECT_EQ(pyramidLevelFloor(s.H, L + 1) + 1, F - 17);
                EXPECT_EQ(cv.get(X + 10, F + 1, Z + 12), B_IRON_BARS);
            } else {
                EXPECT_NE(cv.get(X + 5, F - 4, Z + 12), B_IRON_BARS) << "no stair from the last level";
                EXPECT_NE(cv.get(X + 5, F - 5, Z + 10), B_DUNGEON_BRICK);
            }
        }
        // Top level: supply rooms.
        const int F0 = pyramidLevelFloor(s.H, 0);
        // All four side rooms, W blocks from the centre, hold the same furniture: chests at z
        // offsets of 3 and crafting tables at x offsets of 3.
        for (auto [px, pz] : {std::pair{X, Z - W}, std::pair{X, Z + W}, std::pair{X - W, Z}, std::pair{X + W, Z}}) {
            EXPECT_EQ(cv.get(px, F0 + 1, pz - 3), B_CHEST);
            EXPECT_EQ(cv.get(px, F0 + 1, pz + 3), B_CHEST);
            EXPECT_EQ(cv.get(px - 3, F0 + 1, pz), B_CRAFTING_TABLE);
            EXPECT_EQ(cv.get(px + 3, F0 + 1, pz), B_CRAFTING_TABLE);
        }
        // Level 1: only the centre's torches survive the corridors; vault chests float.
        const int F1 = pyramidLevelFloor(s.H, 1);
        for (int y = F1 + 1; y <= F1 + 3; ++y) EXPECT_EQ(cv.get(X, y, Z), B_AIR);
        EXPECT_EQ(cv.get(X - 6, F1 + 1, Z - 6), B_TORCH);
        EXPECT_EQ(cv.get(X + 6, F1 + 1, Z + 6), B_TORCH);
        // Only three sides are listed, because the room at Z - W is absent on this level, as the
        // check after the loop confirms.
        for (auto [px, pz] : {std::pair{X, Z + W}, std::pair{X - W, Z}, std::pair{X + W, Z}}) {
            EXPECT_EQ(cv.get(px + 6, F1, pz), B_GOLD_BLOCK);
            EXPECT_EQ(cv.get(px + 5, F1, pz), B_DUNGEON_BRICK);
            EXPECT_EQ(cv.get(px, F1 + 2, pz), B_CHEST);
            // Four chests surround the middle one at distance 3, each with air below it.
            for (auto [a, b] : {std::pair{-3, 0}, std::pair{3, 0}, std::pair{0, -3}, std::pair{0, 3}}) {
                EXPECT_EQ(cv.get(px + a, F1 + 2, pz + b), B_CHEST);
                EXPECT_EQ(cv.get(px + a, F1 + 1, pz + b), B_AIR);
            }
        }
        EXPECT_NE(cv.get(X, F1, Z - W - 6), B_GOLD_BLOCK) << "level 1's north room is not built here";
        // Level 2: of the altar platform only its corner cells remain.
        const int F2 = pyramidLevelFloor(s.H, 2);
        // Counts sandstone over the whole 7 x 7 square. A total of 4 together with the four corner
        // checks proves that the other 45 cells hold none.
        int platform = 0;
        for (int x = X - 3; x <= X + 3; ++x)
            for (int z = Z - 3; z <= Z + 3; ++z) platform += cv.get(x, F2 + 1, z) == B_SANDSTONE;
        EXPECT_EQ(platform, 4);
        for (int sx : {-3, 3})
            for (int sz : {-3, 3}) EXPECT_EQ(cv.get(X + sx, F2 + 1, Z + sz), B_SANDSTONE);
        EXPECT_EQ(cv.get(X + 5, F2 + 1, Z), B_AIR);
        EXPECT_EQ(cv.get(X, F2 + 2, Z), B_AIR);
        for (int sx : {-7, 7})
            for (int sz : {-7, 7}) {
                EXPECT_EQ(cv.get(X + sx, F2 + 6, Z + sz), B_FORTRESS_PILLAR);
                EXPECT_EQ(cv.get(X + sx + 1, F2 + 4, Z + sz), B_TORCH);
            }
        // The hall's ceiling is at F + 7, where the lamps are, so brick at F2 + 8 marks the higher
        // shrine.
        EXPECT_EQ(cv.get(X - W, F2 + 8, Z), B_DUNGEON_BRICK) << "shrine ceiling one above the hall's";
        EXPECT_EQ(cv.get(X - W - 4, F2 + 1, Z), B_CRAFTING_TABLE);
        EXPECT_EQ(cv.get(X, F2, Z + W + 5), B_AIR) << "deeper levels' south room is not built here";
    }
}

TEST(Pyramid, ChunkByChunkEqualsTheWholeAndStandsOnTheProbedHeight) {
    World w;
    // Rarity 1 lets every cell through the rarity test, so the remaining placement conditions
    // alone decide.
    w.config.pyramidRarity = 1;
    w.config.biomeSize = 0.0f;  // small biomes: deserts within reach of the origin
    PyramidSite s;
    int cx = 0, cz = 0;
    ASSERT_TRUE(findPyramid(w.config, s, cx, cz));
    // The site's height must be the one the column probe reports for its centre.
    EXPECT_EQ(s.H, probeColumn(w.config, s.X, s.Z).height);
    // The 5 x 5 window around the cell; neighbouring cells' pyramids overlap it too.
    const BaseRegion base = generatedBase(w, cx - 2, cz - 2, 5, 5);
    const StructBuild build = [&](StructCanvas& cv) { placePyramids(cv, GenNoise::forThisThread(), w.config); };
    for (uint32_t seed : {1u, 2u}) {
        const HarnessResult r = runBorderHarness(base, build, seed, 4);
        // Without a lower bound on the changes, a build that placed next to nothing could pass.
        EXPECT_GT(r.changedCells, 10000);
    }

    // The generator's own run puts the cap where the probe says, on a pyramid
    // that no later one in scan order overlaps.
    const auto alone = [&](int ci, int cj) {
        // Only receives the site that pyramidBuilt writes; its contents are not read.
        PyramidSite later;
        // Cells are scanned by i, then j, so only a larger i, or the same i with a larger j, can
        // build over this one. (ci, cj - 1) is skipped, while (ci + 1, cj - 1) is tested. Four
        // cells is as far as the test looks.
        for (int i = ci; i <= ci + 4; ++i)
            for (int j = cj - 4; j <= cj + 4; ++j)
                if ((i > ci || (i == ci && j > cj)) && pyramidBuilt(i, j, GenNoise::forThisThread(), w.config, later))
                    return false;
        return true;
    };
    // Overwrites s, cx and cz with a new site; the checks below no longer concern the first
    // pyramid.
    ASSERT_TRUE(findPyramid(w.config, s, cx, cz, alone));
    Chunk c(ChunkPos{floorDiv(s.X, 16), floorDiv(s.Z, 16)});
    w.generateChunk(c);
    // Because floorDiv rounds down, the local coordinates stay in 0..15 for negative columns too:
    // X = -5 lies in chunk -1 at local 11.
    const int lx = s.X - 16 * c.pos.x, lz = s.Z - 16 * c.pos.z;
    EXPECT_EQ(c.get(cellIndex(lx, s.H + 15, lz)), B_GOLD_BLOCK);
    EXPECT_EQ(c.get(cellIndex(lx, s.H - 10, lz)), B_DUNGEON_BRICK) << "first level's floor";
    w.config.dungeonsAndRuins = false;
    // The same chunk is generated into a fresh object with the switch off, so the missing cap can
    // only come from the setting.
    Chunk off(c.pos);
    w.generateChunk(off);
    EXPECT_NE(off.get(cellIndex(lx, s.H + 15, lz)), B_GOLD_BLOCK);
}

}  // namespace

namespace {
TEST(Pyramid, ListedPyramidsStandWhereGenerationBuildsThem) {
    World w;
    w.config.pyramidRarity = 20;  // the slider at its lowest
    w.config.biomeSize = 0.0f;
    int listed = 0;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 1500)) {
        if (r.kind != "desert pyramid") continue;
        ++listed;
        PyramidSite s;
        // Works back from the listed column to its cell and asks the generator's own rule for the
        // site, so the list cannot drift from what gets built.
        ASSERT_TRUE(pyramidBuilt(floorDiv(r.x, 16), floorDiv(r.z, 16), GenNoise::forThisThread(), w.config, s));
        EXPECT_EQ(r.x, s.X);
        EXPECT_EQ(r.z, s.Z);
        // The listed y is the probed terrain height, not that of the gold cap 15 blocks above.
        EXPECT_EQ(r.y, probeColumn(w.config, r.x, r.z).height);
    }
    // An empty list would pass the loop without checking anything.
    EXPECT_GT(listed, 0);
    w.config.dungeonsAndRuins = false;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 1500)) EXPECT_NE(r.kind, "desert pyramid");
}
}  // namespace
