// Desert Pyramid: size and placement values, the shell and level plan on a
// fixed site, and builds that come out the same chunk by chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/gen/column_probe.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/structure_list.h"
#include "world/item_type.h"

namespace {

// Checks the Desert Pyramid generator, from plain arithmetic up to a saved and reloaded world. A
// PyramidSite is the common input: the helpers either fix X, Z and H and let pyramidSize derive
// the rest, or search a configured world for a cell where a pyramid is built. Fixed sites are
// built on an all-Air canvas and probed at offsets from X, Z and a level's floor, and the records
// derived from the same site (puzzles, traps, garrison, loot) are compared with those blocks. The
// world tests set rarity and biome size first, since both the search and chunk generation read
// them from the config.
PyramidSite pyramidSiteAt(int X, int Z, int H) {
    PyramidSite s;
    s.X = X;
    s.Z = Z;
    s.H = H;
    // Fills W, R, N and q. The column (8, 8) gets W 14, R 9 and N 3 at H 120 and at H 150 alike,
    // so a test can pick H for the depth it needs.
    pyramidSize(X, Z, s);
    return s;
}

// An all-Air canvas of 8 x 8 chunks around column (X, Z).
BaseRegion pyramidAirAround(int X, int Z) { return flatBase(floorDiv(X, 16) - 4, floorDiv(Z, 16) - 4, 8, 8, 0, 0); }

// The first cell (scanning out from the origin) that holds a pyramid.
bool findPyramid(const WorldConfig& cfg, PyramidSite& out, int& cx, int& cz,
                 const std::function<bool(int, int)>& alsoNeeds = nullptr) {
    GenNoise& n = GenNoise::forThisThread();
    // Rings of growing r try near cells first, so the cell found has the smallest possible
    // max(|i|, |j|). The search gives up after r = 119.
    for (int r = 0; r < 120; ++r)
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) {
                // Cells inside the ring were tried at a smaller r. At r = 2 the loops walk 25
                // cells and this keeps the 16 on the border.
                if (std::max(std::abs(i), std::abs(j)) != r) continue;
                // alsoNeeds runs after pyramidBuilt has filled out, so a predicate that calls
                // pyramidBuilt itself must pass its own PyramidSite, or the caller would receive a
                // neighbour's site.
                if (pyramidBuilt(i, j, n, cfg, out) && (!alsoNeeds || alsoNeeds(i, j))) {
                    cx = i;
                    cz = j;
                    return true;
                }
            }
    // cx and cz keep the caller's values here, which is why callers assert the result before they
    // use the cell.
    return false;
}

TEST(Pyramid, SizeGrowsWithDistanceFromTheOrigin) {
    struct Case {
        int X, Z, W, R, N;
    };
    // At 2100 blocks the size already equals the one at 50000, so growth has stopped by then. The
    // negative X shows that distance counts, not sign.
    const Case cases[] = {{6, 7, 14, 9, 3}, {50000, 0, 22, 14, 5}, {-50000, 40000, 22, 14, 5}, {2100, 0, 22, 14, 5}};
    for (const Case& c : cases) {
        PyramidSite s = pyramidSiteAt(c.X, c.Z, 120);
        EXPECT_EQ(s.W, c.W) << c.X << "," << c.Z;
        EXPECT_EQ(s.R, c.R) << c.X << "," << c.Z;
        EXPECT_EQ(s.N, c.N) << c.X << "," << c.Z;
    }
    EXPECT_FLOAT_EQ(pyramidSiteAt(50000, 0, 120).q, 3.0f);
    // 0.5^1.9 is about 0.268, so q is about 0.80, in the middle of the bounds below. Growth in a
    // straight line would give 1.5 and fail.
    const PyramidSite mid = pyramidSiteAt(1000, 0, 120);  // t 0.5: q = 3 * 0.5^1.9
    EXPECT_GT(mid.q, 0.7f);
    EXPECT_LT(mid.q, 0.9f);
}

TEST(Pyramid, GroundRarityAndLevelCount) {
    const int high[4] = {120, 120, 120, 120};
    struct Case {
        int H;
        bool ok;
    };
    // Both ends of the accepted range are probed from each side: 107 and 186 pass, their outer
    // neighbours fail.
    for (const Case& c : {Case{106, false}, Case{107, true}, Case{186, true}, Case{187, false}})
        EXPECT_EQ(pyramidGroundAccepts(c.H, high, 96), c.ok) << c.H;
    // Lowers one of the four surrounding heights at a time, so a check that skipped one of them
    // would show up as that k. With 96 as the last argument, 98 is refused and 99 accepted.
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
    // The cases fit a rule that a level stands while its floor is at 10 or above. With H 92 the
    // fifth floor is 92 - 10 - 4 * 18 = 10 and stands; with H 91 it would be 9, leaving four. N
    // caps the count: at H 107 more than three would fit.
    for (const Levels& c : {Levels{107, 3, 3}, Levels{92, 5, 5}, Levels{91, 5, 4}, Levels{74, 5, 4},
                            Levels{73, 5, 3}}) {
        PyramidSite s;
        s.H = c.H;
        s.N = c.N;
        EXPECT_EQ(pyramidBuiltLevels(s), c.built) << c.H;
    }
    // 107 - 10 - 2 * 18 = 61: the first floor lies 10 below H and each further one 18 below the
    // last.
    EXPECT_EQ(pyramidLevelFloor(107, 2), 61) << "the smallest pyramid's deepest floor at the lowest height";
}

TEST(Pyramid, ShellOnAFixedSite) {
    const PyramidSite s = pyramidSiteAt(8, 8, 150);  // W 14, R 9, N 3
    // The base is all Air, so a solid block found below was put there by the build, while an Air
    // probe shows a cell left empty or carved out.
    const BaseRegion base = pyramidAirAround(s.X, s.Z);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildPyramid(cv, s);
    const int X = s.X, Z = s.Z, H = s.H;
    EXPECT_EQ(cv.get(X, H + 15, Z), B_GOLD_BLOCK);
    EXPECT_EQ(cv.get(X + 1, H + 15, Z + 1), B_GOLD_BLOCK);
    // The body widens by one block per layer going down. Its half-width is 1 at H + 15, so X + 2
    // is outside there but solid one layer lower, and after 23 layers it reaches 24 at H - 8.
    EXPECT_EQ(cv.get(X + 2, H + 15, Z), B_AIR);
    EXPECT_EQ(cv.get(X + 2, H + 14, Z), B_SANDSTONE);
    EXPECT_EQ(cv.get(X - 24, H - 8, Z + 24), B_SANDSTONE) << "the body's bottom corner";
    EXPECT_EQ(cv.get(X - 22, H - 7, Z), B_SANDSTONE) << "hall walls two thick";
    EXPECT_EQ(cv.get(X - 21, H - 7, Z), B_AIR);
    for (int sx : {-7, 7})
        for (int sz : {-7, 7}) EXPECT_EQ(cv.get(X + sx, H - 2, Z + sz), B_FORTRESS_DECOR);
    // At y = H the half-width has grown to 16, so Z - 16 is the body's face and these nine Air
    // cells are the entrance, three wide and three high.
    for (int x = X - 1; x <= X + 1; ++x)
        for (int y = H; y <= H + 2; ++y) EXPECT_EQ(cv.get(x, y, Z - 16), B_AIR) << x << "," << y;
    // The stair's last step lies on the first level's floor.
    EXPECT_EQ(cv.get(X, H - 2, Z - 15), B_SANDSTONE);
    EXPECT_EQ(cv.get(X, H - 1, Z - 15), B_AIR);
    // The corner towers stand at 26, clear of the body's 24. Their torches are not mirrored: all
    // four hang on the +x side, hence Air on the other side.
    for (auto [dx, dz] : {std::pair{-26, -26}, std::pair{26, -26}, std::pair{-26, 26}, std::pair{26, 26}}) {
        EXPECT_EQ(cv.get(X + dx, H + 8, Z + dz), B_SANDSTONE);
        EXPECT_EQ(cv.get(X + dx, H + 9, Z + dz), B_GOLD_BLOCK);
        EXPECT_EQ(cv.get(X + dx + 1, H + 2, Z + dz), B_TORCH);
        EXPECT_EQ(cv.get(X + dx - 1, H + 2, Z + dz), B_AIR);
    }
    for (int gx : {X - 4, X + 4}) {
        EXPECT_EQ(cv.get(gx, H + 5, Z - 18), B_FORTRESS_PILLAR);
        EXPECT_EQ(cv.get(gx, H + 6, Z - 18), B_FORTRESS_DECOR);
    }
}

TEST(Pyramid, LevelPlanRoomsAndCentrePieces) {
    // One site with three levels and one with five, so that probes written in terms of W, R and q
    // are tried at both ends of the size range.
    for (const PyramidSite s : {pyramidSiteAt(8, 8, 150), pyramidSiteAt(50008, 8, 150)}) {
        const BaseRegion base = pyramidAirAround(s.X, s.Z);
        CanvasCopy cc(base);
        StructCanvas& cv = cc.cv();
        buildPyramid(cv, s);
        const int X = s.X, Z = s.Z, W = s.W;
        SCOPED_TRACE(s.W);
        const int levels = pyramidBuiltLevels(s);
        // The probes further down use levels 0 to 2, so they need the full depth. At H 150 even a
        // fifth floor lies at 150 - 10 - 72 = 68, well above the limit.
        ASSERT_EQ(levels, s.N);
        for (int L = 0; L < levels; ++L) {
            const int F = pyramidLevelFloor(s.H, L);
            // Diagonal lamps lie in the hall's ceiling; the corridors' strip passes under the centre one.
            for (int k = -8; k <= 8; k += 4) {
                EXPECT_EQ(cv.get(X + k, F + 7, Z + k), B_COPPER_LAMP) << L << " " << k;
                EXPECT_EQ(cv.get(X + k, F + 7, Z - k), B_COPPER_LAMP) << L << " " << k;
            }
            EXPECT_EQ(cv.get(X, F + 6, Z), B_DUNGEON_BRICK);
            EXPECT_EQ(cv.get(X + s.R, F + 6, Z + s.R), B_AIR) << "hall corner stays open";
            // Stair: ends one block above the next floor, and none leaves the last level.
            if (L + 1 < levels) {
                EXPECT_EQ(cv.get(X + 10, F, Z + 10), B_DUNGEON_BRICK);
                // The stair drops one block per step along -x: 17 steps lead from (X + 10, F) to
                // (X - 7, F - 17). Its row is Z + 10. With R 9 the next level's hall ends at Z + 9
                // and the last step remains; with R 14 the row lies inside that hall and the cell
                // is Air.
                EXPECT_EQ(cv.get(X - 7, F - 17, Z + 10), s.R >= 10 ? B_AIR : B_DUNGEON_BRICK);
                EXPECT_EQ(pyramidLevelFloor(s.H, L + 1) + 1, F - 17);
                EXPECT_EQ(cv.get(X + 10, F + 1, Z + 12), B_IRON_BARS);
            } else {
                // Five steps down, a stair would have its block at (X + 5, F - 5) and its bars at
                // (X + 5, F - 4), so these two cells tell whether one was built.
                EXPECT_NE(cv.get(X + 5, F - 4, Z + 12), B_IRON_BARS) << "no stair from the last level";
                EXPECT_NE(cv.get(X + 5, F - 5, Z + 10), B_DUNGEON_BRICK);
            }
        }
        // Top level: supply rooms (the east one's middle is the plate chamber's).
        const int F0 = pyramidLevelFloor(s.H, 0);
        for (auto [px, pz] : {std::pair{X, Z - W}, std::pair{X, Z + W}, std::pair{X - W, Z}}) {
            EXPECT_EQ(cv.get(px, F0 + 1, pz - 3), B_CHEST);
            EXPECT_EQ(cv.get(px, F0 + 1, pz + 3), B_CHEST);
            EXPECT_EQ(cv.get(px - 3, F0 + 1, pz), B_CRAFTING_TABLE);
            EXPECT_EQ(cv.get(px + 3, F0 + 1, pz), B_CRAFTING_TABLE);
        }
        // Level 1: only the centre's torches survive the corridors; vault chests float.
        const int F1 = pyramidLevelFloor(s.H, 1);
        for (int y = F1 + 1; y <= F1 + 2; ++y) EXPECT_EQ(cv.get(X, y, Z), B_AIR);
        // The blade hangs one block above the two Air cells just checked, in the cell that the
        // level 1 blade traps name as their position.
        EXPECT_EQ(cv.get(X, F1 + 3, Z), s.q >= 2.0f ? B_SWINGING_BLADE : B_AIR) << "far out the blades swing there";
        EXPECT_EQ(cv.get(X - 6, F1 + 1, Z - 6), B_TORCH);
        EXPECT_EQ(cv.get(X + 6, F1 + 1, Z + 6), B_TORCH);
        for (auto [px, pz] : {std::pair{X, Z + W}, std::pair{X - W, Z}}) {
            // Gold edges the vault floor at 6 from the room's centre, and 5 is plain brick again,
            // so the border is one block wide here.
            EXPECT_EQ(cv.get(px + 6, F1, pz), B_GOLD_BLOCK);
            EXPECT_EQ(cv.get(px + 5, F1, pz), B_DUNGEON_BRICK);
            EXPECT_EQ(cv.get(px, F1 + 2, pz), B_CHEST);
            // The Air under these chests is intended. The loot test therefore asks for a block
            // below a chest only when the loot set places the chest itself.
            for (auto [a, b] : {std::pair{-3, 0}, std::pair{3, 0}, std::pair{0, -3}, std::pair{0, 3}}) {
                EXPECT_EQ(cv.get(px + a, F1 + 2, pz + b), B_CHEST);
                EXPECT_EQ(cv.get(px + a, F1 + 1, pz + b), B_AIR);
            }
        }
        EXPECT_NE(cv.get(X, F1, Z - W - 6), B_GOLD_BLOCK) << "level 1's north room is the flood room";
        // Level 2: of the altar platform only its corner cells remain.
        const int F2 = pyramidLevelFloor(s.H, 2);
        // Counting all 49 cells and then checking the four corners proves that no other platform
        // cell is left; the corner checks alone would miss a leftover in between.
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
        EXPECT_EQ(cv.get(X - W, F2 + 8, Z), B_DUNGEON_BRICK) << "shrine ceiling one above the hall's";
        EXPECT_EQ(cv.get(X - W - 4, F2 + 1, Z), B_CRAFTING_TABLE);
        // The same cell as the mirror record's emitter: with Z 8 and W 14 it is z = 27, two above
        // the floor.
        EXPECT_EQ(cv.get(X, F2 + 2, Z + W + 5), B_BEAM_EMITTER) << "deeper levels' south room is the mirror room";
        // Its door (the record's three cells) stands shut until the beam opens it.
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(cv.get(X, F2 + k, Z + W - 6), B_PORTCULLIS) << k;
        EXPECT_EQ(cv.get(X, F2 + 4, Z + W - 6), B_AIR);
    }
}

TEST(Pyramid, ChunkByChunkEqualsTheWholeAndStandsOnTheProbedHeight) {
    World w{WorldThreads::None};
    // At rarity 1 each cell passes the rarity draw, so only the ground and the biome limit where a
    // pyramid can stand.
    w.config.pyramidRarity = 1;
    w.config.biomeSize = 0.0f;  // small biomes: deserts within reach of the origin
    PyramidSite s;
    int cx = 0, cz = 0;
    ASSERT_TRUE(findPyramid(w.config, s, cx, cz));
    EXPECT_EQ(s.H, probeColumn(w.config, s.X, s.Z).height);
    // The 5 x 5 window around the cell; neighbouring cells' pyramids overlap it too.
    const BaseRegion base = generatedBase(w, cx - 2, cz - 2, 5, 5);
    // The build must depend on nothing but the canvas, the noise and the config, because the
    // harness runs it on separate chunks as well as on the whole and compares the results.
    const StructBuild build = [&](StructCanvas& cv) { placePyramids(cv, GenNoise::forThisThread(), w.config); };
    for (uint32_t seed : {1u, 2u}) {
        const HarnessResult r = runBorderHarness(base, build, seed, 4);
        // Guards against an empty pass: a build that wrote nothing would also come out equal chunk
        // by chunk.
        EXPECT_GT(r.changedCells, 10000);
    }

    // The generator's own run puts the cap where the probe says, on a pyramid
    // that no later one in scan order overlaps.
    const auto alone = [&](int ci, int cj) {
        PyramidSite later;
        // Where pyramids overlap, the one placed later in scan order overwrites the earlier, so
        // only later cells can spoil the probed blocks. Rows below ci are all earlier and are left
        // out; within row ci only j > cj counts.
        for (int i = ci; i <= ci + 4; ++i)
            for (int j = cj - 4; j <= cj + 4; ++j)
                if ((i > ci || (i == ci && j > cj)) && pyramidBuilt(i, j, GenNoise::forThisThread(), w.config, later))
                    return false;
        return true;
    };
    // Replaces s, cx and cz with a new site, so nothing below refers to the pyramid used for the
    // harness run.
    ASSERT_TRUE(findPyramid(w.config, s, cx, cz, alone));
    Chunk c(ChunkPos{floorDiv(s.X, 16), floorDiv(s.Z, 16)});
    w.generateChunk(c);
    // floorDiv rounds down, so the local coordinate is in 0..15 for negative columns too: x = -5
    // lies in chunk -1 and gives -5 + 16 = 11.
    const int lx = s.X - 16 * c.pos.x, lz = s.Z - 16 * c.pos.z;
    EXPECT_EQ(c.get(cellIndex(lx, s.H + 15, lz)), B_GOLD_BLOCK);
    EXPECT_EQ(c.get(cellIndex(lx, s.H - 10, lz)), B_DUNGEON_BRICK) << "first level's floor";
    // The same chunk position is generated again into a fresh Chunk with the switch off. The
    // missing cap shows that the switch, and not the site, decides.
    w.config.dungeonsAndRuins = false;
    Chunk off(c.pos);
    w.generateChunk(off);
    EXPECT_NE(off.get(cellIndex(lx, s.H + 15, lz)), B_GOLD_BLOCK);
}

}  // namespace

namespace {
TEST(Pyramid, ListedPyramidsStandWhereGenerationBuildsThem) {
    World w{WorldThreads::None};
    w.config.pyramidRarity = 20;  // the slider at its lowest
    w.config.biomeSize = 0.0f;
    int listed = 0;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 1500)) {
        if (r.kind != "desert pyramid") continue;
        ++listed;
        PyramidSite s;
        // Dividing a listed position by 16 must give back the cell that built it, so a pyramid's
        // centre has to lie inside its own cell's chunk.
        ASSERT_TRUE(pyramidBuilt(floorDiv(r.x, 16), floorDiv(r.z, 16), GenNoise::forThisThread(), w.config, s));
        EXPECT_EQ(r.x, s.X);
        EXPECT_EQ(r.z, s.Z);
        EXPECT_EQ(r.y, probeColumn(w.config, r.x, r.z).height);
    }
    // The loop's checks sit behind a filter on kind and would pass on an empty list; this makes
    // sure at least one pyramid was compared.
    EXPECT_GT(listed, 0);
    w.config.dungeonsAndRuins = false;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 1500)) EXPECT_NE(r.kind, "desert pyramid");
}
}  // namespace

namespace {

TEST(PyramidDungeon, FloodAndMirrorRecordsOnAFixedSite) {
    const PyramidSite s = pyramidSiteAt(8, 8, 120);  // W 14, R 9, N 3
    const PyramidRecords r = pyramidRecords(s);
    ASSERT_EQ(r.floodRooms.size(), 1u);
    const auto& [fk, f] = r.floodRooms[0];
    // The key packs the trigger's position: x from bit 32, y from bit 16 and the low 16 bits of z.
    // Here z is -6, which becomes 0xFFFA. The floor of level 1 is 120 - 10 - 18 = 92, and the
    // trigger lies in it.
    EXPECT_EQ(fk, (8ull << 32) | (92ull << 16) | 0xFFFAull);
    EXPECT_EQ(f.trigger, glm::ivec3(8, 92, -6));
    // Both corners are inclusive and describe the room's inside: 11 cells in x and z, 6 in y,
    // starting one above the floor.
    EXPECT_EQ(f.roomMin, glm::ivec3(3, 93, -11));
    EXPECT_EQ(f.roomMax, glm::ivec3(13, 98, -1));
    EXPECT_EQ(f.exit, glm::ivec3(8, 93, -1));
    EXPECT_EQ(f.chest, glm::ivec3(8, 94, -10));
    EXPECT_EQ(f.tier, 1);
    EXPECT_FALSE(f.armed || f.solved);

    ASSERT_EQ(r.mirrors.size(), 1u);
    const auto& [mk, m] = r.mirrors[0];
    // Packed the same way, but from the emitter, which stands two above the level 2 floor at 74.
    EXPECT_EQ(mk, (8ull << 32) | (76ull << 16) | 27ull);
    EXPECT_EQ(m.emitter, glm::ivec3(8, 76, 27));
    EXPECT_EQ(m.target, glm::ivec3(5, 76, 19));
    EXPECT_EQ(m.door, glm::ivec3(8, 75, 16));
    EXPECT_EQ(m.chest, glm::ivec3(8, 75, 17));
    EXPECT_EQ(m.dir, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(m.tier, 2);

    // N = 5: mirror rooms on levels 2, 3 and 4, keys apart in their y part only.
    const PyramidRecords far = pyramidRecords(pyramidSiteAt(3006, 6, 150));
    ASSERT_EQ(far.mirrors.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(far.mirrors[i].second.tier, 2 + i);
        // The mask clears the y bits. The mirror rooms lie one above the other in the same
        // columns, so y is all that keeps their keys from colliding.
        EXPECT_EQ(far.mirrors[i].first & ~(0xFFFFull << 16), far.mirrors[0].first & ~(0xFFFFull << 16));
    }
    // No level 1, no flood room; no last level, no boss.
    PyramidSite shallow = pyramidSiteAt(3006, 6, 35);
    // With H 35 the first floor is at 25 and the second would be at 7, below the limit of 10. N is
    // still 5, so the boss's level is one that is not built.
    EXPECT_EQ(pyramidBuiltLevels(shallow), 1);
    const PyramidRecords one = pyramidRecords(shallow);
    EXPECT_TRUE(one.floodRooms.empty());
    EXPECT_EQ(std::count_if(one.monsters.begin(), one.monsters.end(), [](const DungeonSpawnInfo& d) { return d.boss; }),
              0);
}

TEST(PyramidDungeon, PlateOrdersAndTheLevelZeroPuzzle) {
    struct Case {
        int X, Z, L;
        std::array<int32_t, 9> order;
    };
    // The orders are pinned values: each is a permutation of 0 to 8 fixed by X, Z and level alone.
    // A change to the hash or the shuffle breaks them, and would change the solution in worlds
    // that already exist.
    const Case cases[] = {
        {8, 8, 0, {2, 4, 6, 7, 8, 5, 0, 3, 1}},    {8, 8, 1, {1, 3, 8, 6, 7, 4, 5, 2, 0}},
        {8, 8, 2, {3, 0, 1, 5, 2, 7, 4, 8, 6}},    {3006, 6, 0, {3, 4, 1, 8, 0, 7, 2, 6, 5}},
        {3006, 6, 4, {1, 5, 4, 2, 3, 7, 0, 8, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(pyramidPlateOrder(c.X, c.Z, c.L), c.order) << c.X << " L" << c.L;

    const PyramidSite s = pyramidSiteAt(8, 8, 120);
    const auto [key, p] = pyramidPlatePuzzle(s, 0, pyramidLevelFloor(120, 0));
    EXPECT_EQ(key, (22ull << 32) | (111ull << 16) | 8ull);
    EXPECT_EQ(p.gate, glm::ivec3(22, 111, 8));
    EXPECT_EQ(p.chest, glm::ivec3(26, 111, 10));
    EXPECT_EQ(p.count, 4);
    EXPECT_EQ(p.plates[2], glm::ivec3(24, 110, 9)) << "x-major: a = 0, b = 2";
    // Plate i sits at a = i / 3, b = i % 3, counted from (24, 110, 7). Index 7 gives a = 2, b = 1,
    // hence (26, 110, 8).
    EXPECT_EQ(p.plates[7], glm::ivec3(26, 110, 8));
    EXPECT_EQ(pyramidRecords(s).plates.size(), 3u);
}

TEST(PyramidDungeon, GarrisonReports) {
    const PyramidSite s = pyramidSiteAt(8, 8, 120);
    const auto l0 = pyramidLevelMonsters(s, 0, pyramidLevelFloor(120, 0));
    ASSERT_GE(l0.size(), 2u);
    EXPECT_EQ(l0[0].pos, glm::vec3(13, 111, 7));
    EXPECT_EQ(l0[1].pos, glm::vec3(10, 111, 8));
    EXPECT_EQ(l0[0].creature, 1);
    EXPECT_EQ(l0[1].creature, 1);
    const auto l2 = pyramidLevelMonsters(s, 2, pyramidLevelFloor(120, 2));
    EXPECT_TRUE(l2[0].boss);
    EXPECT_EQ(l2[0].creature, 1);
    EXPECT_EQ(l2[0].pos, glm::vec3(3, 75, 12));
    // The garrison grows with the number of levels, 25 for three and 44 for five, but the boss
    // does not multiply with them.
    for (auto [site, count] : {std::pair{s, 25u}, std::pair{pyramidSiteAt(3006, 6, 150), 44u}}) {
        const PyramidRecords r = pyramidRecords(site);
        EXPECT_EQ(r.monsters.size(), count);
        EXPECT_EQ(std::count_if(r.monsters.begin(), r.monsters.end(), [](const DungeonSpawnInfo& d) { return d.boss; }),
                  1);
    }
    // Rooms: Skeletons north and west, Goblins south and east; floors follow the level.
    EXPECT_EQ(l2.size(), 12u);
    for (int a = 0; a < 4; ++a)
        for (int j = 0; j < 2; ++j) {
            // The first four entries are the boss and the others outside the side rooms; then come
            // two per room, 4 + 4 * 2 = 12 in all. Room a = 1 starts at index 6 and expects
            // creature 0.
            EXPECT_EQ(l2[4 + 2 * a + j].creature, (a + 1) & 1);
            EXPECT_EQ(l2[4 + 2 * a + j].floor, 2);
        }
}

TEST(PyramidDungeon, TrapsAndTheirBlocks) {
    const PyramidSite near = pyramidSiteAt(8, 8, 120);
    const PyramidRecords rn = pyramidRecords(near);
    EXPECT_EQ(rn.traps.size(), 21u);
    // All traps carry the same floor value whatever their level, unlike the garrison, whose floor
    // is the level number.
    for (const TrapCell& t : rn.traps) EXPECT_EQ(t.floor, 8);
    EXPECT_EQ(std::count_if(rn.traps.begin(), rn.traps.end(), [](const TrapCell& t) { return t.kind == 3; }), 1);

    const PyramidSite far = pyramidSiteAt(3006, 6, 150);  // k 3, N 5
    const PyramidRecords rf = pyramidRecords(far);
    EXPECT_EQ(rf.traps.size(), 62u);
    const int F1 = pyramidLevelFloor(150, 1);
    const auto l1 = pyramidLevelTraps(far, 1, F1);
    EXPECT_EQ(l1.size(), 12u);
    std::vector<glm::ivec3> axes;
    for (const TrapCell& t : l1)
        if (t.kind == 2) {
            EXPECT_EQ(t.pos, glm::ivec3(3006, F1 + 3, 6));
            axes.push_back(t.dir);
        }
    // Four blade traps share one cell and one block and differ only in dir, one for each way along
    // x and z. The length 22 is this site's W. The comparison also fixes their order.
    EXPECT_EQ(axes, (std::vector<glm::ivec3>{{-22, 0, 0}, {22, 0, 0}, {0, 0, -22}, {0, 0, 22}}));

    // Blocks: the lever, each trap's block, and nothing at a spike plate.
    const BaseRegion base = pyramidAirAround(far.X, far.Z);
    CanvasCopy cc(base);
    buildPyramid(cc.cv(), far);
    for (int L = 0; L < far.N; ++L) {
        const int F = pyramidLevelFloor(far.H, L);
        // The lever is on the hall's -x side, one cell in from its edge at R and two above the
        // floor.
        EXPECT_EQ(cc.cv().get(far.X - far.R + 1, F + 2, far.Z), B_TRAP_LEVER) << L;
        for (const TrapCell& t : pyramidLevelTraps(far, L, F)) {
            const BlockType b = cc.cv().get(t.pos.x, t.pos.y, t.pos.z);
            // Indexed by the trap's kind, 0 to 4. The Air at index 1 just holds the place, since
            // spike plates take the other branch.
            const BlockType want[5] = {B_ARROW_DISPENSER, B_AIR, B_SWINGING_BLADE, B_LAVA_DRAIN, B_VENT_GRATE};
            if (t.kind == 1)  // a spike plate is the floor cell as the rooms left it
                EXPECT_TRUE(b == B_AIR || b == B_SANDSTONE) << "level " << L << " " << b;
            else
                EXPECT_EQ(b, want[t.kind]) << "level " << L << " kind " << t.kind;
        }
    }
}

TEST(PyramidDungeon, PuzzleRoomsAreBuilt) {
    const PyramidSite s = pyramidSiteAt(8, 8, 150);
    const BaseRegion base = pyramidAirAround(s.X, s.Z);
    CanvasCopy cc(base);
    StructCanvas& cv = cc.cv();
    buildPyramid(cv, s);
    // The probes take their positions from the records, so a record and the blocks built for it
    // cannot drift apart unnoticed.
    const auto [fk, f] = pyramidFloodRoom(s, pyramidLevelFloor(s.H, 1));
    EXPECT_EQ(cv.get(f.trigger.x, f.trigger.y, f.trigger.z), B_FLOOD_TRIGGER_PLATE);
    EXPECT_EQ(cv.get(f.chest.x, f.chest.y - 1, f.chest.z), B_DUNGEON_BRICK) << "the chest stand";
    EXPECT_EQ(cv.get(f.roomMax.x, f.roomMax.y + 1, f.roomMax.z), B_DUNGEON_BRICK);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cv.get(f.exit.x, f.exit.y + k, f.exit.z), B_AIR) << "the exit stands open";
    // Behind the exit the corridor is walled up but for a doorway: a shut
    // exit seals the room.
    for (int x = f.exit.x - 2; x <= f.exit.x + 2; ++x)
        for (int y = f.exit.y; y <= f.exit.y + 4; ++y) {
            // A 5 by 5 wall with an opening one wide and three high, directly behind the three
            // exit cells.
            const bool door = x == f.exit.x && y <= f.exit.y + 2;
            EXPECT_EQ(cv.get(x, y, f.exit.z + 1), door ? B_AIR : B_DUNGEON_BRICK) << x << "," << y;
        }
    // The room has 11 * 11 * 6 = 726 cells, so 720 must be Air. The chest's own cell counts among
    // them: the build sets up its stand but no chest.
    int air = 0;
    for (int x = f.roomMin.x; x <= f.roomMax.x; ++x)
        for (int y = f.roomMin.y; y <= f.roomMax.y; ++y)
            for (int z = f.roomMin.z; z <= f.roomMax.z; ++z) air += cv.get(x, y, z) == B_AIR;
    // All Air but the chest stand, the room's two torches, the corridor's
    // last torch and level 1's two poison vents.
    EXPECT_EQ(air, 11 * 11 * 6 - 6);

    const auto [mk, m] = pyramidMirrorPuzzle(s, 2, pyramidLevelFloor(s.H, 2));
    EXPECT_EQ(cv.get(m.emitter.x, m.emitter.y, m.emitter.z), B_BEAM_EMITTER);
    EXPECT_EQ(cv.get(m.target.x, m.target.y, m.target.z), B_BEAM_TARGET);
    // The two mirrors mark out the beam's path. From the emitter at z = 27 it is four cells to the
    // first mirror at z = 23, three towards -x to the second at x = 5, and four more to the target
    // at z = 19.
    EXPECT_EQ(cv.get(m.emitter.x, m.emitter.y, m.emitter.z - 4), B_MIRROR_BLOCK);
    EXPECT_EQ(cv.get(m.emitter.x - 3, m.emitter.y, m.emitter.z - 4), B_MIRROR_BLOCK);

    for (int L = 0; L < s.N; ++L) {
        const auto [pk, p] = pyramidPlatePuzzle(s, L, pyramidLevelFloor(s.H, L));
        for (const glm::ivec3& c : p.plates) EXPECT_EQ(cv.get(c.x, c.y, c.z), B_PRESSURE_PLATE) << L;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(cv.get(p.gate.x, p.gate.y + k, p.gate.z), B_PORTCULLIS) << L;
        EXPECT_EQ(cv.get(p.gate.x - 1, p.gate.y, p.gate.z), B_AIR) << "the passage";
        // The build leaves this cell empty and places just the stand below it, so the plate
        // puzzle's chest is not one of the loot sets either.
        EXPECT_EQ(cv.get(p.chest.x, p.chest.y, p.chest.z), B_AIR) << "the reward comes with the solution";
        EXPECT_EQ(cv.get(p.chest.x, p.chest.y - 1, p.chest.z), B_DUNGEON_BRICK);
    }
}

// Every loot set lies in a standing Chest that the chest rule registers with
// its contents, on the smallest and the largest pyramid.
TEST(PyramidDungeon, EveryLootSetLiesInAStandingChest) {
    for (const PyramidSite s : {pyramidSiteAt(8, 8, 150), pyramidSiteAt(50008, 8, 150)}) {
        SCOPED_TRACE(s.W);
        const BaseRegion base = pyramidAirAround(s.X, s.Z);
        CanvasCopy cc(base);
        buildPyramid(cc.cv(), s);
        std::vector<PendingChest> kept;
        // Collects what each chunk would register from the shared chest list, as generation does
        // one chunk at a time.
        for (const auto& c : cc.chunks) {
            const auto k = chestsToRegister(cc.chests, *c);
            kept.insert(kept.end(), k.begin(), k.end());
        }
        size_t sets = 0;
        for (int L = 0; L < s.N; ++L)
            for (const PyramidLootSet& set : pyramidLevelLoot(s, L, pyramidLevelFloor(s.H, L))) {
                ++sets;
                EXPECT_EQ(cc.cv().get(set.cell.x, set.cell.y, set.cell.z), B_CHEST) << L;
                const auto it = std::find_if(kept.begin(), kept.end(), [&](const PendingChest& p) { return p.pos == set.cell; });
                // Must stop the test here, because the next check reads through the iterator.
                ASSERT_NE(it, kept.end()) << L;
                EXPECT_TRUE(std::equal(it->slots.begin(), it->slots.end(), set.slots.begin(),
                                       [](const ChestSlot& a, const ChestSlot& b) {
                                           return a.block == b.block && a.count == b.count && a.item == b.item;
                                       }))
                    << L;
                // A chest the loot brings stands on open floor (the vaults' own float).
                if (set.placeChest)
                    EXPECT_NE(cc.cv().get(set.cell.x, set.cell.y - 1, set.cell.z), B_AIR)
                        << L << " at " << set.cell.x - s.X << "," << set.cell.y << "," << set.cell.z - s.Z;
            }
        // The same total holds for the three-level and the five-level site, so further levels add
        // no loot sets.
        EXPECT_EQ(sets, 8u + 2u + 9u + 1u + 4u) << "all but level 1's north room";
        // Together with the lookup of each set above, equal counts leave no room for a chest that
        // belongs to no set.
        EXPECT_EQ(kept.size(), sets) << "every registered chest is a loot set";
        // The last level's best: the wand and the adamantite set.
        bool wand = false;
        for (const PendingChest& p : kept)
            for (const ChestSlot& c : p.slots) wand = wand || c.item == IT_LEGENDARY_WAND;
        EXPECT_TRUE(wand);
    }
}

}  // namespace

namespace {

bool sameTraps(const std::vector<TrapCell>& a, const std::vector<TrapCell>& b) {
    // The form with both end iterators also compares the lengths, so a missing or extra trap
    // fails. Order matters as well.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TrapCell& x, const TrapCell& y) {
        return x.kind == y.kind && x.pos == y.pos && x.dir == y.dir && x.floor == y.floor && x.disabled == y.disabled;
    });
}

// The window of one lonely pyramid generated chunk by chunk: its records
// arrive, the traps and the garrison once, and the player's progress
// survives a chunk generated again and a save and load.
TEST(PyramidDungeon, RecordsArriveOnceAndKeepTheirState) {
    World w(WorldThreads::None);
    w.config.pyramidRarity = 20;
    w.config.biomeSize = 0.0f;
    // Stricter than the scan-order check used for the cap: neighbours on all sides are excluded,
    // because their traps, puzzles and garrison would mix with the records counted here. The 9 by
    // 9 square leaves 80 cells to try.
    const auto lonely = [&](int ci, int cj) {
        PyramidSite other;
        for (int i = ci - 4; i <= ci + 4; ++i)
            for (int j = cj - 4; j <= cj + 4; ++j)
                if ((i != ci || j != cj) && pyramidBuilt(i, j, GenNoise::forThisThread(), w.config, other)) return false;
        return true;
    };
    PyramidSite s;
    int cx = 0, cz = 0;
    ASSERT_TRUE(findPyramid(w.config, s, cx, cz, lonely));
    std::vector<DungeonSpawnInfo> got;
    // Appends to got by reference. The callback is later copied into the reloaded world, so
    // reports from both worlds land in the same list and a second garrison from either would show.
    w.onDungeonSpawn = [&](const DungeonSpawnInfo& d) { got.push_back(d); };
    std::map<std::pair<int, int>, std::unique_ptr<Chunk>> window;
    for (int i = cx - 2; i <= cx + 2; ++i)
        for (int j = cz - 2; j <= cz + 2; ++j) window[{i, j}] = generatedChunk(w, i, j);

    // Every loot set stands in a Chest of the generated chunks and is registered there.
    for (int L = 0; L < pyramidBuiltLevels(s); ++L)
        for (const PyramidLootSet& set : pyramidLevelLoot(s, L, pyramidLevelFloor(s.H, L))) {
            const Chunk& c = *window.at({floorDiv(set.cell.x, 16), floorDiv(set.cell.z, 16)});
            // For negative coordinates & 15 gives the same local cell as floorDiv: -5 & 15 is 11,
            // in chunk -1.
            EXPECT_EQ(c.get(cellIndex(set.cell.x & 15, set.cell.y, set.cell.z & 15)), B_CHEST) << L;
            // This got hides the list of garrison reports until the end of the loop body.
            const ChestContents* got = w.findChest(set.cell);
            ASSERT_NE(got, nullptr) << L;
            EXPECT_EQ((*got)[0].item, set.slots[0].item) << L;
            EXPECT_EQ((*got)[0].block, set.slots[0].block) << L;
        }

    const PyramidRecords want = pyramidRecords(s);
    ASSERT_EQ(got.size(), want.monsters.size());
    // Positions are compared in order, so the garrison must arrive in the record's own sequence
    // although the pyramid spans many chunks.
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].pos, want.monsters[k].pos) << k;
    EXPECT_TRUE(sameTraps(w.traps, want.traps));
    ASSERT_EQ(w.floodRooms.size(), want.floodRooms.size());
    ASSERT_EQ(w.dungeonPuzzles.size(), want.plates.size());
    ASSERT_EQ(w.mirrorPuzzles.size(), want.mirrors.size());

    // The player solves everything and pulls a lever.
    const uint64_t flood = want.floodRooms.at(0).first, plate = want.plates.at(0).first,
                   mirror = want.mirrors.at(0).first;
    // Changes the world's copies while want keeps the fresh state, so a record written anew by
    // generation would show up as unsolved.
    w.floodRooms[flood].armed = w.floodRooms[flood].solved = true;
    w.dungeonPuzzles[plate].progress = 4;
    w.dungeonPuzzles[plate].solved = true;
    w.mirrorPuzzles[mirror].solved = true;
    for (TrapCell& t : w.traps) t.disabled = true;
    const auto expectKept = [&](World& world, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(world.floodRooms[flood].solved);
        EXPECT_TRUE(world.dungeonPuzzles[plate].solved);
        EXPECT_EQ(world.dungeonPuzzles[plate].progress, 4);
        EXPECT_TRUE(world.mirrorPuzzles[mirror].solved);
        EXPECT_EQ(world.traps.size(), want.traps.size());
        for (const TrapCell& t : world.traps) EXPECT_TRUE(t.disabled);
        EXPECT_EQ(got.size(), want.monsters.size()) << "no garrison again";
    };
    // The centre chunk and a corner of the window are generated again; neither may reset progress
    // or add traps.
    generatedChunk(w, cx, cz);
    generatedChunk(w, cx - 2, cz + 2);
    expectKept(w, "generated again");

    // mkdtemp writes the finished name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/dm_pyramid_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    ASSERT_TRUE(w.saveStructures(dir + "/w.vxl"));
    World again(WorldThreads::None);
    // The config has to match, or generating the chunk again below would not build the same
    // pyramid.
    again.config = w.config;
    again.onDungeonSpawn = w.onDungeonSpawn;
    again.loadStructures(dir + "/w.vxl");
    ASSERT_EQ(again.floodRooms.size(), want.floodRooms.size());
    // Fields that generation derived are compared too, since matching counts alone would not show
    // that the contents survived the save.
    EXPECT_EQ(again.floodRooms[flood].trigger, want.floodRooms[0].second.trigger);
    EXPECT_EQ(again.dungeonPuzzles[plate].order[3], want.plates[0].second.order[3]);
    EXPECT_EQ(again.mirrorPuzzles[mirror].target, want.mirrors[0].second.target);
    expectKept(again, "loaded");
    generatedChunk(again, cx, cz);
    expectKept(again, "loaded and generated again");
    // saveStructures adds the .structures suffix to the path it is given. The file has to go
    // first, as rmdir removes only an empty directory.
    std::remove((dir + "/w.vxl.structures").c_str());
    ::rmdir(dir.c_str());
}

}  // namespace
