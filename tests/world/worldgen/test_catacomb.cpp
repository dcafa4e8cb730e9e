// Tundra Catacomb: site and size, the level layout over many sites, carving
// details on hand-made levels, builds that come out the same chunk by chunk,
// and the records of the origin chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/gen/column_probe.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/dungeons/catacomb.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/structure_list.h"
#include "world/item_type.h"

namespace {

// Makes a site by hand for a chunk cell, skipping the rarity, biome and ground checks that
// catacombBuilt applies. The centre lies mid-chunk, so cell 10 gives 168, and catacombSize must
// run after cx and cz are set, because it derives levels and half from them. H is whatever the
// caller wants to test.
CatacombSite catacombSiteAt(int ox, int oz, int H) {
    CatacombSite s;
    s.ox = ox;
    s.oz = oz;
    s.cx = 16 * ox + 8;
    s.cz = 16 * oz + 8;
    s.H = H;
    catacombSize(s.cx, s.cz, s);
    return s;
}

// Stone up to y 199 over the 6 x 6 chunks around the catacomb's cell (the
// reach is the 5 x 5 of chunks centred on it).
BaseRegion stoneAround(const CatacombSite& s) { return flatBase(s.ox - 3, s.oz - 3, 6, 6, 200, BIOME_TUNDRA); }

// The first cell, scanning out from the origin, that holds a catacomb.
bool findCatacomb(const WorldConfig& cfg, CatacombSite& out, const std::function<bool(const CatacombSite&)>& alsoNeeds = nullptr) {
    GenNoise& n = GenNoise::forThisThread();
    // Searches square rings outward, so the hit is one of the nearest by the larger of |i| and
    // |j|. The last ring is r = 149; if nothing is found there the result is false and callers
    // must not use out.
    for (int r = 0; r < 150; ++r)
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) {
                // Cells inside the ring were tried at a smaller r, so only its edge is tested.
                if (std::max(std::abs(i), std::abs(j)) != r) continue;
                // The order matters: alsoNeeds reads out, which is filled in only once
                // catacombBuilt has accepted the cell. A candidate that alsoNeeds turns down is
                // simply overwritten by a later one.
                if (catacombBuilt(i, j, n, cfg, out) && (!alsoNeeds || alsoNeeds(out))) return true;
            }
    return false;
}

// Pins the two ends of the size scale, the ground limits, and the entrance of a catacomb that has
// lost its lower levels. The cases include negative and very distant centres, since size must
// depend on distance alone and stop growing at 4 levels and half 42.
TEST(Catacomb, SizeByDistanceAndGroundLimits) {
    struct Case {
        int cx, cz, levels, half;
    } cases[] = {{8, 8, 2, 28}, {0, 0, 2, 28}, {2000, 0, 4, 42}, {0, -2000, 4, 42}, {3000, 2500, 4, 42},
                 {-1000000, 7, 4, 42}};
    for (const Case& c : cases) {
        CatacombSite s;
        catacombSize(c.cx, c.cz, s);
        EXPECT_EQ(s.levels, c.levels) << c.cx << "," << c.cz;
        EXPECT_EQ(s.half, c.half) << c.cx << "," << c.cz;
    }
    // Between the two plateaus the half must lie strictly inside 28 to 42, so a jump straight from
    // small to full size would fail here.
    CatacombSite mid;
    catacombSize(1400, 0, mid);
    EXPECT_GT(mid.half, 28);
    EXPECT_LT(mid.half, 42);

    // Both limits are inclusive: with water at 64, ground from 68 to 196 is accepted, while 67 and
    // 197 are refused.
    const int wl = 64;
    EXPECT_FALSE(catacombGroundAccepts(wl + 3, wl));
    EXPECT_TRUE(catacombGroundAccepts(wl + 4, wl));
    EXPECT_TRUE(catacombGroundAccepts(196, wl));
    EXPECT_FALSE(catacombGroundAccepts(197, wl));

    // A level whose floor lies below 10 is left out; the entrance stays.
    CatacombSite low = catacombSiteAt(200, 0, 60);  // 4 levels: floors 38, 12, -14, -40
    ASSERT_EQ(low.levels, 4);
    EXPECT_EQ(catacombBuiltLevels(low), 2);
    const auto levels = catacombLayout(low);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(levels[1].deepest) << "the last built level holds the boss";
    const BaseRegion base = stoneAround(low);
    CanvasCopy cv(base);
    buildCatacomb(cv.cv(), low, levels);
    // The entrance: railing with its opening, gate, towers, the stair.
    const auto at = [&](int dx, int y, int dz) { return cv.cv().get(low.cx + dx, low.H + y, low.cz + dz); };
    // Offsets are from the centre and from H = 60. The canvas starts as solid stone up to y 199,
    // so an expected B_STONE stands for a cell the build left alone and B_AIR for one it carved
    // out.
    EXPECT_EQ(at(-6, 11, 0), B_COPPER_LAMP);
    EXPECT_EQ(at(7, 10, 1), B_STONE_BRICKS) << "crenel";
    EXPECT_EQ(at(6, 10, 1), B_STONE) << "only the corners";
    EXPECT_EQ(at(6, 5, 0), B_STONE) << "the tower's centre is not written";
    EXPECT_EQ(at(-5, 1, 3), B_IRON_BARS);
    EXPECT_EQ(at(-3, 1, -5), B_IRON_BARS);
    EXPECT_EQ(at(0, 1, -5), B_STONE) << "the railing's opening";
    EXPECT_EQ(at(-3, 8, 0), B_STONE_BRICKS);
    EXPECT_EQ(at(1, 8, 0), B_IRON_BARS);
    EXPECT_EQ(at(1, 9, 0), B_STONE_BRICKS) << "lintel";
    EXPECT_EQ(at(4, 4, -4), B_FORTRESS_DECOR);
    EXPECT_EQ(at(4, 0, 2), B_DUNGEON_BRICK) << "platform floor";
    EXPECT_EQ(at(2, 0, 2), B_AIR) << "the stair's head room cuts the platform";
    EXPECT_EQ(at(-5, 0, 0), B_STONE_BRICKS) << "platform ring";
    EXPECT_EQ(at(2, 1, 2), B_AIR) << "head room over the platform";
    // This is y 45, still seven above the first level's floor at 38; the entrance stair ends here.
    EXPECT_EQ(at(-2, -15, 15), B_DUNGEON_BRICK) << "last step";
    EXPECT_EQ(at(2, -14, 15), B_AIR);
    EXPECT_EQ(at(3, -12, 14), B_TORCH);
    // The two levels left out would have had floors at -14 and -40. This samples every third
    // column of the centre row, and x stays inside the base, which spans cx - 56 to cx + 39.
    for (int y = 0; y < 10; ++y)
        for (int x = low.cx - 40; x < low.cx + 40; x += 3)
            ASSERT_EQ(cv.cv().get(x, y, low.cz), B_STONE) << "nothing below the built levels";
}

// Compares catacombBuilt with its separate conditions over 41 x 41 cells, then checks that the
// dungeonsAndRuins switch suppresses blocks, traps, reports and chests alike.
TEST(Catacomb, SiteNeedsTundraRarityAndTheSwitch) {
    WorldConfig cfg;
    cfg.catacombRarity = 1;
    cfg.biomeSize = 0.0f;
    GenNoise& n = GenNoise::forThisThread();
    // The noise object belongs to the thread and may hold another test's settings, so it is
    // refreshed from cfg before anything is sampled.
    n.refresh(cfg);
    int tundra = 0, other = 0;
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j) {
            CatacombSite s;
            const bool built = catacombBuilt(i, j, n, cfg, s);
            if (!catacombTundraAt(n, 16 * i + 8, 16 * j + 8)) {
                ++other;
                EXPECT_FALSE(built);
                continue;
            }
            ++tundra;
            const int H = probeColumn(n, cfg, 16 * i + 8, 16 * j + 8).height;
            // At rarity 1 the rarity test turns no cell away, so in tundra the ground height alone
            // decides. Comparing for equality catches both a missing catacomb and one built on
            // refused ground.
            EXPECT_EQ(built, catacombGroundAccepts(H, guardedWaterLevel(cfg.waterLevel)));
            if (built) EXPECT_EQ(s.H, H);
        }
    // Without both kinds of cell in the window, one of the branches above would pass without
    // having tested anything.
    EXPECT_GT(tundra, 0);
    EXPECT_GT(other, 0);
    cfg.catacombRarity = 1000000;
    int rare = 0;
    // Only the rarity test is counted here, over 1681 cells, leaving biome and ground out of it.
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j) rare += catacombRare(i, j, cfg.catacombRarity);
    EXPECT_LT(rare, 3);

    // Switched off: nothing written, nothing registered.
    World w(WorldThreads::None);
    w.config.catacombRarity = 1;
    w.config.biomeSize = 0.0f;
    CatacombSite s;
    // The site is searched for while the switch is still on, so the chunk generated below is one
    // that would otherwise hold a catacomb.
    ASSERT_TRUE(findCatacomb(w.config, s));
    w.config.dungeonsAndRuins = false;
    std::vector<DungeonSpawnInfo> got;
    w.onDungeonSpawn = [&](const DungeonSpawnInfo& d) { got.push_back(d); };
    const auto c = generatedChunk(w, s.ox, s.oz);
    // This is the tower lamp at cx - 6, H + 11; with the centre at local 8 it falls at local x 2
    // in the origin chunk.
    EXPECT_NE(c->get(cellIndex(8 - 6, s.H + 11, 8)), B_COPPER_LAMP);
    EXPECT_TRUE(w.traps.empty());
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(w.chests.empty());
}

// Checks rules that must hold for every layout: rooms apart, sizes in range, corridors in a ring
// plus a few links, and a fixed use of the random stream.
TEST(CatacombLayout, OverAThousandSites) {
    std::mt19937 rng(55);
    std::uniform_int_distribution<int> cell(-400, 400);
    for (int k = 0; k < 1000; ++k) {
        // Cells up to 400 out put centres as far as 6408, so small and full-size catacombs both
        // occur. H runs from 120 to 189, high enough that the lower levels are not cut off by the
        // floor limit.
        const CatacombSite s = catacombSiteAt(cell(rng), cell(rng), 120 + k % 70);
        for (int i = 0; i < catacombBuiltLevels(s); ++i) {
            const CatacombLevel lv = catacombLevelLayout(s, i);
            const int n = static_cast<int>(lv.rooms.size());
            ASSERT_GE(n, 2);
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b) {
                    const CatacombRoom &A = lv.rooms[a], &B = lv.rooms[b];
                    // Rooms cover centre plus or minus half extent, both ends included, so being
                    // clear on one axis is enough. Two rooms of hw 3 with centres 7 apart end at 3
                    // and begin at 4: they touch but share no column.
                    const bool apart = std::abs(A.rx - B.rx) > A.hw + B.hw || std::abs(A.rz - B.rz) > A.hh + B.hh;
                    ASSERT_TRUE(apart) << "rooms " << a << " and " << b << " of level " << i << " at " << s.cx;
                }
            for (const CatacombRoom& r : lv.rooms) {
                ASSERT_GE(r.hw, 3);
                ASSERT_LE(r.hw, s.half);
                ASSERT_GE(r.hh, 3);
                ASSERT_LE(r.hh, s.half);
            }
            // The first n corridors form a ring, room q to q + 1 and the last back to 0, which
            // keeps every room reachable. Whatever follows is cross-links: at most 2 for up to 8
            // rooms, else n / 3, so 12 rooms allow 4.
            const int extra = static_cast<int>(lv.corridors.size()) - n;
            ASSERT_GE(extra, 0);
            ASSERT_LE(extra, n <= 8 ? 2 : n / 3);
            for (int q = 0; q < n; ++q) {
                ASSERT_EQ(lv.corridors[q].a, q);
                ASSERT_EQ(lv.corridors[q].b, (q + 1) % n);
            }
            // Replays the corridor stream: four draws a corridor, seven with a
            // dead end, after two for each cross-link pair.
            uint32_t c = cellHash(static_cast<uint32_t>(s.cx + 111 * i), static_cast<uint32_t>(s.cz + 222 * i), 12345u);
            // The loop runs to the cap and not to extra, because a cross-link pair uses its two
            // draws even when it yields no corridor.
            for (int e = 0; e < (n <= 8 ? 2 : n / 3); ++e) {
                xorshiftStep(c);
                xorshiftStep(c);
            }
            for (const CatacombCorridor& k : lv.corridors) {
                // The low bit of a corridor's first draw picks width 2 or 1. The loop below then
                // skips the other three draws, or six with a dead end. If the layout adds, drops
                // or reorders a draw, the widths of later corridors stop matching, and so would
                // existing worlds.
                ASSERT_EQ(k.w, (xorshiftStep(c) & 1u) ? 2 : 1);
                for (int d = 1; d < (k.deadEnd ? 7 : 4); ++d) xorshiftStep(c);
                if (k.deadEnd) {
                    ASSERT_GE(k.length, 4);
                    ASSERT_LE(k.length, 7);
                }
            }
            // The boss room is always room 0 of the deepest level; trap, lever and chest placement
            // rely on that index.
            if (lv.deepest) {
                ASSERT_TRUE(lv.rooms[0].crypt);
                ASSERT_EQ(lv.rooms[0].height, 14);
            }
        }
    }
}

TEST(CatacombLayout, NarrowLeavesAndSmallSquares) {
    // A side of 7 leaves no choice of width, so hw and rx must be the same for each seed. The side
    // of 30 does vary, hence only a lower bound on hh.
    for (uint32_t seed : {1u, 77u, 0xDEADBEEFu, 123456789u}) {
        uint32_t st = seed;
        const CatacombRoom r = catacombRoomIn({0, 0, 7, 30}, st);
        EXPECT_EQ(r.hw, 3) << "a 7-wide leaf gives a 6-wide room";
        EXPECT_EQ(r.rx, 6) << "starting 3 in, reaching 3 past the leaf's high side";
        EXPECT_GE(r.hh, 3);
    }
    // The root square is split at least once; a 40 x 20 strip is a leaf.
    uint32_t st = 99;
    EXPECT_GE(catacombPartition(28, st).size(), 2u);
    // A leaf may stay long in one direction, so only one of its sides has to be 22 or less.
    for (const BspRect& r : catacombPartition(42, st)) EXPECT_TRUE(r.w <= 22 || r.h <= 22);
}

// A level made by hand over the stone canvas of site s.
CatacombLevel handLevel(int index, int F, std::vector<CatacombRoom> rooms, std::vector<CatacombCorridor> corridors) {
    // Only these four fields are set. The others, deepest among them, keep their defaults, so a
    // test that needs the boss level must set that itself.
    CatacombLevel lv;
    lv.index = index;
    lv.F = F;
    lv.rooms = std::move(rooms);
    lv.corridors = std::move(corridors);
    return lv;
}
// rx and rz are offsets from the site's centre, and hw and hh are half extents, so hw 3 covers
// seven cells. Type 5 is what makes a room a crypt; the flag is derived here so the two cannot
// disagree.
CatacombRoom room(int rx, int rz, int hw, int hh, int type, int height = 6) {
    CatacombRoom r;
    r.rx = rx;
    r.rz = rz;
    r.hw = hw;
    r.hh = hh;
    r.type = type;
    r.height = height;
    r.crypt = type == 5;
    return r;
}

TEST(CatacombCarving, LegDressingByLength) {
    const CatacombSite s = catacombSiteAt(10, 10, 150);
    const int F = 100;
    // Straight corridors along x at z = cz + k * 8 of lengths 4, 5, 20, 21.
    const int lengths[] = {4, 5, 20, 21};
    std::vector<CatacombRoom> rooms;
    std::vector<CatacombCorridor> corridors;
    // Each corridor k joins rooms 2k and 2k + 1, which share rz and so give a single straight leg.
    // The rows lie at cz - 30, -20, -10 and 0, far enough apart for the counts below not to reach
    // a neighbour.
    for (int k = 0; k < 4; ++k) {
        rooms.push_back(room(-15, -30 + 10 * k, 3, 3, 0));
        rooms.push_back(room(-15 + lengths[k], -30 + 10 * k, 3, 3, 0));
        CatacombCorridor c;
        c.a = 2 * k;
        c.b = 2 * k + 1;
        c.w = 1;
        corridors.push_back(c);
    }
    const CatacombLevel lv = handLevel(0, F, {}, corridors);
    CatacombLevel withRooms = lv;
    // The rooms serve only as corridor end points. They are never carved in this test, so every
    // torch and pillar counted comes from the corridors.
    withRooms.rooms = rooms;
    const BaseRegion base = stoneAround(s);
    CanvasCopy cv(base);
    CatacombPen pen(cv.cv(), s);
    carveCatacombCorridors(pen, s, withRooms);
    for (int k = 0; k < 4; ++k) {
        const int lo = s.cx - 15, hi = lo + lengths[k], z = s.cz - 30 + 10 * k;
        int torches = 0, pillars = 0;
        for (int x = lo; x <= hi; ++x)
            for (int dz = -2; dz <= 2; ++dz) {
                torches += cv.cv().get(x, F + 2, z + dz) == B_TORCH;
                pillars += cv.cv().get(x, F + 3, z + dz) == B_FORTRESS_PILLAR;
            }
        // Length 4 has no torch, as lo + 4 is already hi. Length 5 has one pair; length 20 has
        // pairs at 4 and 12, with 20 falling on hi; length 21 gains the pair at 20.
        const int wantTorches[] = {0, 2, 4, 6};  // at lo + 4, 12, 20 while below hi, on both sides
        EXPECT_EQ(torches, wantTorches[k]) << "length " << lengths[k];
        EXPECT_EQ(pillars, lengths[k] > 20 ? 2 : 0) << "length " << lengths[k];
        // With w = 1 the passage is open to one cell either side of its axis and roofed at F + 6,
        // while the cell at z + 2 stays untouched rock.
        EXPECT_EQ(cv.cv().get(lo + 2, F + 1, z + 1), B_AIR);
        EXPECT_EQ(cv.cv().get(lo + 2, F + 6, z), B_DUNGEON_BRICK);
        EXPECT_EQ(cv.cv().get(lo + 2, F + 1, z + 2), B_STONE) << "no side walls of its own";
    }
    // The pillars of the 21-long leg stand at its middle, 21 / 2 = 10 cells from lo, one on each
    // side.
    if (lengths[3] > 20) EXPECT_EQ(cv.cv().get(s.cx - 15 + 10, F + 1, s.cz + 1), B_FORTRESS_PILLAR);
}

TEST(CatacombCarving, ShaftTorchesLinkAndRoomFittings) {
    const CatacombSite s = catacombSiteAt(10, 10, 150);
    // Two floors are used because the torches follow world height and not the distance from F:
    // they sit where y is a multiple of 4. From F 102 the first is y 104, offset 2; from F 72 it
    // is y 76, offset 4.
    for (int F : {102, 72}) {
        const BaseRegion base = stoneAround(s);
        CanvasCopy cv(base);
        CatacombPen pen(cv.cv(), s);
        const CatacombLevel lv = handLevel(1, F, {room(0, 0, 5, 5, 0)}, {});
        buildCatacombLevelLink(pen, s, lv);
        std::vector<int> at;
        for (int y = F + 1; y <= F + 25; ++y)
            if (cv.cv().get(s.cx - 2, y, s.cz) == B_TORCH) {
                at.push_back(y - F);
                EXPECT_EQ(cv.cv().get(s.cx + 2, y, s.cz), B_TORCH);
            }
        const std::vector<int> want = F == 102 ? std::vector<int>{2, 6, 10, 14, 18, 22}
                                               : std::vector<int>{4, 8, 12, 16, 20, 24};
        EXPECT_EQ(at, want) << "F " << F;
        EXPECT_EQ(cv.cv().get(s.cx, F + 26, s.cz + 1), B_AIR) << "the floor above opens";
        EXPECT_EQ(cv.cv().get(s.cx, F + 26, s.cz), B_DUNGEON_BRICK) << "step 0 caps the shaft";
        // From step 0 at F + 26 to step 12 at F + 2 the stair drops 24 over 12 cells of z, two for
        // each step.
        EXPECT_EQ(cv.cv().get(s.cx, F + 2, s.cz + 12), B_DUNGEON_BRICK) << "step 12";
    }

    const int F = 100;
    const BaseRegion base = stoneAround(s);
    CanvasCopy cv(base);
    CatacombPen pen(cv.cv(), s);
    // A shallow crypt, a small and a large hall, a treasure room.
    const CatacombLevel lv = handLevel(0, F,
                                       {room(-20, -20, 6, 3, 5, 14), room(10, -20, 3, 5, 0), room(10, 10, 6, 6, 0),
                                        room(-20, 15, 4, 4, 1)},
                                       {});
    carveCatacombRooms(pen, s, lv);
    // X and Z are the crypt's centre. With hh only 3, the altar's fixed offsets of 4 and 5 land
    // beyond the wall, and it must be written there all the same. The lava ring lies one cell
    // outside the room, at hw + 1 = 7.
    const int X = s.cx - 20, Z = s.cz - 20;
    EXPECT_EQ(cv.cv().get(X, F + 3, Z + 4), B_FORTRESS_DECOR) << "behind the wall at hh 3";
    EXPECT_EQ(cv.cv().get(X, F + 4, Z + 4), B_FORTRESS_DECOR);
    EXPECT_EQ(cv.cv().get(X, F + 3, Z + 5), B_CHEST);
    EXPECT_EQ(cv.cv().get(X + 7, F, Z), B_LAVA) << "lava ring";
    EXPECT_EQ(cv.cv().get(X, F + 1, Z - 4), B_DUNGEON_BRICK) << "centre row over the channel";
    EXPECT_EQ(cv.cv().get(X + 4, F + 14, Z + 1), B_FORTRESS_PILLAR);
    EXPECT_EQ(cv.cv().get(X + 4, F + 15, Z + 1), B_FORTRESS_DECOR);
    EXPECT_EQ(cv.cv().get(X, F + 13, Z), B_COPPER_LAMP);
    // Scans the whole floor of the small hall, since a pillar anywhere in it would be wrong.
    int pillars = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -5; dz <= 5; ++dz) pillars += cv.cv().get(s.cx + 10 + dx, F + 1, s.cz - 20 + dz) == B_FORTRESS_PILLAR;
    EXPECT_EQ(pillars, 0) << "a hall with hw 3 has only its torches";
    EXPECT_EQ(cv.cv().get(s.cx + 10, F + 2, s.cz - 20), B_TORCH);
    EXPECT_EQ(cv.cv().get(s.cx + 10 - 4, F + 3, s.cz + 10 + 4), B_FORTRESS_PILLAR);
    EXPECT_EQ(cv.cv().get(s.cx + 10 + 4, F + 3, s.cz + 10 - 4), B_AIR) << "+z side only";
    EXPECT_EQ(cv.cv().get(s.cx + 10 - 4, F + 2, s.cz + 10 - 6), B_TORCH) << "wall torch";
    EXPECT_EQ(cv.cv().get(s.cx - 20, F + 1, s.cz + 15), B_CHEST);
    EXPECT_EQ(cv.cv().get(s.cx - 19, F + 1, s.cz + 15), B_GOLD_BLOCK);
}

// Neighbouring catacombs in the window of site s (other than s).
bool lonely(const WorldConfig& cfg, const CatacombSite& s) {
    // A catacomb reaches two chunks each way from its cell, so two of them can touch the same
    // chunk when up to 2 + 2 = 4 cells apart. That is why the window is 9 x 9.
    for (int i = s.ox - 4; i <= s.ox + 4; ++i)
        for (int j = s.oz - 4; j <= s.oz + 4; ++j) {
            CatacombSite o;
            if ((i != s.ox || j != s.oz) && catacombBuilt(i, j, GenNoise::forThisThread(), cfg, o)) return false;
        }
    return true;
}

TEST(Catacomb, ChunkByChunkEqualsTheWholeAtTheProbedHeight) {
    World w{WorldThreads::None};
    w.config.catacombRarity = 3;
    w.config.biomeSize = 0.0f;
    CatacombSite s;
    ASSERT_TRUE(findCatacomb(w.config, s));
    EXPECT_EQ(s.H, probeColumn(w.config, s.cx, s.cz).height);
    // These 5 x 5 chunks are the full reach of the site, so no part of it is cut off at the
    // region's edge.
    const BaseRegion base = generatedBase(w, s.ox - 2, s.oz - 2, 5, 5);
    // placeCatacombs gets no site, so each single-chunk build has to find the same catacombs by
    // itself. The noise is fetched inside the lambda because the harness runs it on several
    // threads, and each needs its own object.
    const StructBuild build = [&](StructCanvas& cv) { placeCatacombs(cv, GenNoise::forThisThread(), w.config); };
    for (uint32_t seed : {1u, 2u}) {
        const HarnessResult r = runBorderHarness(base, build, seed, 4);
        // Guards against two empty builds agreeing with each other.
        EXPECT_GT(r.changedCells, 10000);
        EXPECT_GT(r.chests, 0);
    }
}

// The structure list and generation must agree on centre and height, and the list must go empty of
// catacombs when the switch is off.
TEST(Catacomb, ListedCatacombsStandWhereGenerationBuildsThem) {
    World w{WorldThreads::None};
    w.config.catacombRarity = 10;  // the slider at its lowest
    w.config.biomeSize = 0.0f;
    int listed = 0;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 800)) {
        if (r.kind != "tundra catacomb") continue;
        ++listed;
        CatacombSite s;
        // floorDiv matters for negative positions: a centre at x -8 belongs to cell -1, whereas
        // plain division would give 0.
        ASSERT_TRUE(catacombBuilt(floorDiv(r.x, 16), floorDiv(r.z, 16), GenNoise::forThisThread(), w.config, s));
        EXPECT_EQ(r.x, s.cx);
        EXPECT_EQ(r.z, s.cz);
        EXPECT_EQ(r.y, s.H);
    }
    EXPECT_GT(listed, 0);
    w.config.dungeonsAndRuins = false;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 800)) EXPECT_NE(r.kind, "tundra catacomb");
}

// Checks the records computed from a layout against the blocks that buildCatacomb writes from the
// same layout; the two are produced separately and must point at the same cells.
TEST(CatacombRecords, TrapsReportsAndChestsOfAFixedSite) {
    const CatacombSite s = catacombSiteAt(0, 0, 150);  // near the origin: 2 levels, half 28
    ASSERT_EQ(s.levels, 2);
    const auto levels = catacombLayout(s);
    ASSERT_EQ(levels.size(), 2u);
    const BaseRegion base = stoneAround(s);
    CanvasCopy cv(base);
    buildCatacomb(cv.cv(), s, levels);
    int bosses = 0;
    for (const CatacombLevel& lv : levels) {
        SCOPED_TRACE(lv.index);
        const auto traps = catacombLevelTraps(s, lv);
        // Every third corridor from 0 has a trap, which is the count divided by 3 and rounded up:
        // 7 corridors give traps on 0, 3 and 6. The deepest level adds one more, for the crypt's
        // drain.
        const size_t corridorTraps = (lv.corridors.size() + 2) / 3;
        ASSERT_EQ(traps.size(), corridorTraps + (lv.deepest ? 1 : 0));
        for (size_t k = 0; k < corridorTraps; ++k) {
            const CatacombRoom &A = lv.rooms[lv.corridors[3 * k].a], &B = lv.rooms[lv.corridors[3 * k].b];
            const int mx = s.cx + (A.rx + B.rx) / 2, mz = s.cz + (A.rz + B.rz) / 2;
            EXPECT_EQ(traps[k].pos.z, mz) << "corridor " << 3 * k;
            // The trap may be shifted up to two cells along x from the midpoint of the two room
            // centres, but never along z.
            EXPECT_LE(std::abs(traps[k].pos.x - mx), 2);
            EXPECT_EQ(traps[k].floor, traps[0].floor) << "one group a level";
        }
        const CatacombRoom& r0 = lv.rooms[0];
        EXPECT_EQ(cv.cv().get(s.cx + r0.rx - r0.hw - 1, lv.F + 2, s.cz + r0.rz), B_TRAP_LEVER);
        if (lv.deepest) {
            // The drain is appended after the corridor traps, so it is the last entry.
            const TrapCell& d = traps.back();
            EXPECT_EQ(d.kind, 3);
            EXPECT_EQ(d.pos, glm::ivec3(s.cx + r0.rx + 2, lv.F + 1, s.cz + r0.rz - r0.hh - 2));
            EXPECT_EQ(cv.cv().get(d.pos.x, d.pos.y, d.pos.z), B_LAVA_DRAIN) << "even in rock";
        }
        const auto mons = catacombLevelMonsters(s, lv);
        EXPECT_GE(mons.size(), std::min<size_t>(lv.rooms.size(), 8));
        EXPECT_LE(mons.size(), 24u);
        for (const DungeonSpawnInfo& m : mons) {
            // Summed over all levels, because the whole catacomb must hold exactly one boss.
            bosses += m.boss;
            EXPECT_EQ(m.floor, lv.index);
            EXPECT_EQ(m.pos.y, static_cast<float>(lv.F + 1));
        }
        for (const CatacombChest& c : catacombLevelChests(s, lv)) {
            EXPECT_EQ(cv.cv().get(c.cell.x, c.cell.y, c.cell.z), B_CHEST) << c.cell.x << "," << c.cell.y << "," << c.cell.z;
            if (lv.index == 0) {
                EXPECT_EQ(c.slots[0].block, B_IRON_ORE);
                EXPECT_EQ(c.slots[1].item, IT_IRON_SWORD);
                EXPECT_EQ(c.slots[2].item, IT_HEALTH_POTION);
                EXPECT_EQ(c.slots[2].count, 2);
                EXPECT_EQ(c.slots[3].item, IT_COIN);
                // Coins are 30 plus a multiple of 5.
                EXPECT_EQ((c.slots[3].count - 30) % 5, 0);
            }
        }
    }
    EXPECT_EQ(bosses, 1);
    const auto deep = catacombLevelChests(s, levels[1]);
    ASSERT_FALSE(deep.empty());
    const CatacombRoom& boss = levels[1].rooms[0];
    // The same altar offsets as in the crypt carving test, F + 3 and 5 along z, so the boss
    // chest's record and its block must move together.
    EXPECT_EQ(deep[0].cell, glm::ivec3(s.cx + boss.rx, levels[1].F + 3, s.cz + boss.rz + 5)) << "on the altar";
    EXPECT_EQ(deep[0].slots[2].item, IT_LEGENDARY_WAND);
    EXPECT_EQ(deep[0].slots[4].item, IT_COIN);
    EXPECT_EQ(deep[0].slots[4].count, 350);
}

// A lonely catacomb generated chunk by chunk: records arrive once from the
// origin chunk, every chest record stands on a Chest, and nothing comes
// again after a chunk is generated again or the world is loaded.
TEST(CatacombRecords, ArriveOnceFromTheOriginChunk) {
    World w(WorldThreads::None);
    w.config.catacombRarity = 10;
    w.config.biomeSize = 0.0f;
    CatacombSite s;
    // A neighbour within reach would add traps, monsters or chests of its own and spoil the exact
    // counts below.
    ASSERT_TRUE(findCatacomb(w.config, s, [&](const CatacombSite& c) { return lonely(w.config, c); }));
    std::vector<DungeonSpawnInfo> got;
    w.onDungeonSpawn = [&](const DungeonSpawnInfo& d) { got.push_back(d); };
    std::vector<std::unique_ptr<Chunk>> kept;
    for (int i = s.ox - 2; i <= s.ox + 2; ++i)
        for (int j = s.oz - 2; j <= s.oz + 2; ++j) {
            // The origin chunk is held back until the rest of the 5 x 5 is done, to show that its
            // neighbours write blocks but register no traps and report no monsters.
            if (i == s.ox && j == s.oz) continue;
            kept.push_back(generatedChunk(w, i, j));
        }
    EXPECT_TRUE(w.traps.empty()) << "no records before the origin chunk";
    EXPECT_TRUE(got.empty());
    kept.push_back(generatedChunk(w, s.ox, s.oz));
    const CatacombRecords want = catacombRecords(s, catacombLayout(s));
    ASSERT_EQ(got.size(), want.monsters.size());
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const DungeonSpawnInfo& d) { return d.boss; }), 1);
    EXPECT_EQ(w.traps.size(), want.traps.size());
    for (const auto& [cell, slots] : w.chests) {
        const Chunk* holder = nullptr;
        for (const auto& c : kept)
            if (c->pos.x == floorDiv(cell.x, 16) && c->pos.z == floorDiv(cell.z, 16)) holder = c.get();
        // Chest keys are world cells, so floorDiv and & 15 have to be used together: x -3 is chunk
        // -1, local 13.
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->get(cellIndex(cell.x & 15, cell.y, cell.z & 15)), B_CHEST);
    }
    const auto boss = std::find_if(want.chests.begin(), want.chests.end(),
                                   [](const CatacombChest& c) { return c.slots[2].item == IT_LEGENDARY_WAND; });
    ASSERT_NE(boss, want.chests.end());
    const ChestContents* found = w.findChest(boss->cell);
    ASSERT_NE(found, nullptr) << "the boss chest is registered where it stands";
    EXPECT_EQ((*found)[4].count, boss->slots[4].count);

    const size_t traps = w.traps.size(), chests = w.chests.size();
    // Both the origin chunk and an outlying one are generated a second time, since either could
    // add records twice.
    generatedChunk(w, s.ox, s.oz);
    generatedChunk(w, s.ox + 1, s.oz - 2);
    EXPECT_EQ(w.traps.size(), traps);
    EXPECT_EQ(w.chests.size(), chests);
    EXPECT_EQ(got.size(), want.monsters.size()) << "reported once";

    char tmpl[] = "/tmp/dm_catacomb_XXXXXX";
    // mkdtemp replaces the X's in place, which is why tmpl is a writable array and not a string
    // literal.
    const std::string dir = ::mkdtemp(tmpl);
    ASSERT_TRUE(w.saveStructures(dir + "/w.vxl"));
    World again(WorldThreads::None);
    // The configuration is copied so that the second world places the same catacomb at the same
    // cell.
    again.config = w.config;
    // The copied callback still appends to got, so a repeated report from the loaded world would
    // show up in its size.
    again.onDungeonSpawn = w.onDungeonSpawn;
    again.loadStructures(dir + "/w.vxl");
    EXPECT_EQ(again.traps.size(), traps);
    generatedChunk(again, s.ox, s.oz);
    EXPECT_EQ(again.traps.size(), traps);
    EXPECT_EQ(got.size(), want.monsters.size()) << "not reported again after a load";
    // The saved file must go first, as rmdir removes only an empty directory.
    std::remove((dir + "/w.vxl.structures").c_str());
    ::rmdir(dir.c_str());

    // With the report slot empty the traps are registered all the same.
    World quiet(WorldThreads::None);
    quiet.config = w.config;
    generatedChunk(quiet, s.ox, s.oz);
    EXPECT_EQ(quiet.traps.size(), traps);
}

}  // namespace
