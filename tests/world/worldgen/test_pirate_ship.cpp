// Pirate Ship: host and site tests, layout cells after every step, clipping
// at the world's floor, chunk-by-chunk builds, and a crew reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <tuple>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/gen/ships/ships.h"
#include "world/spawn_ledger.h"

namespace {

// An all-Air canvas of 8 x 8 chunks around the host chunk (i, j).
BaseRegion pirateAirAround(int i, int j) { return flatBase(i - 3, j - 3, 8, 8, 0, 0); }

// A ship built whole at host (i, j) with hash h, read back in ship-local cells.
struct BuiltShip {
    BaseRegion base;
    CanvasCopy cc;
    ShipFrame f;
    BuiltShip(int i, int j, uint32_t h, int wl)
        : base(pirateAirAround(i, j)), cc(base), f{16 * i + 8, 16 * j + 8, (h & 8u) != 0u} {
        buildPirateShip(cc.cv(), f.ox, f.oz, h, wl);
    }
    BlockType at(int a, int y, int b) {
        const auto [x, z] = f.shipCell(a, b);
        return cc.cv().get(x, y, z);
    }
};

TEST(PirateShip, HullHalfWidths) {
    const int expected[13] = {1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7};
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(pirateHullHalfWidth(i), expected[i]) << i;
    for (int i = 13; i <= 44; ++i) EXPECT_EQ(pirateHullHalfWidth(i), 7) << i;
}

TEST(PirateShip, SiteAndWaterLevelTests) {
    struct Case {
        int height, wl;
        bool ok;
    };
    const Case cases[] = {{100, 96, true}, {101, 96, false}, {40, 96, true},  {200, 196, true},
                          {50, 197, false}, {0, 0, false},   {5, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(pirateShipSiteAccepts(c.height, c.wl), c.ok) << c.height << "/" << c.wl;

    WorldConfig cfg;
    cfg.pirateShipRarity = 1;
    cfg.waterLevel = 196;  // everything is sea
    uint32_t h = 0;
    EXPECT_TRUE(pirateShipBuilt(3, -2, GenNoise::forThisThread(), cfg, h));
    EXPECT_EQ(h, pirateShipHash(3, -2));
    cfg.dungeonsAndRuins = false;
    EXPECT_FALSE(pirateShipBuilt(3, -2, GenNoise::forThisThread(), cfg, h));
    cfg.dungeonsAndRuins = true;
    for (int wl : {197, 0}) {
        cfg.waterLevel = wl;
        EXPECT_FALSE(pirateShipBuilt(3, -2, GenNoise::forThisThread(), cfg, h)) << wl;
    }
    // A stored rarity below 1 is taken as 1.
    cfg.waterLevel = 196;
    cfg.pirateShipRarity = -4;
    EXPECT_TRUE(pirateShipBuilt(3, -2, GenNoise::forThisThread(), cfg, h));
}

TEST(PirateShip, CellsAfterAllSteps) {
    const int wl = 96;
    for (uint32_t h : {0u, 8u}) {  // along x, then along z
        BuiltShip s(0, 0, h, wl);
        EXPECT_EQ(s.at(0, wl + 9, 0), B_DARK_OAK_PLANKS) << h;
        EXPECT_EQ(s.at(1, wl + 9, 0), B_OAK_PLANKS);
        EXPECT_EQ(s.at(-21, wl + 9, 0), B_OAK_PLANKS);
        EXPECT_EQ(s.at(0, wl + 20, 0), B_WOOL_WHITE);
        EXPECT_EQ(s.at(0, wl + 26, -10), B_DARK_OAK_LOG);
        EXPECT_EQ(s.at(0, wl + 26, 10), B_DARK_OAK_LOG);
        EXPECT_EQ(s.at(0, wl + 26, 11), B_AIR);
        EXPECT_EQ(s.at(0, wl + 35, 0), B_OAK_PLANKS);
        EXPECT_EQ(s.at(0, wl + 36, 0), B_DARK_OAK_LOG);
        EXPECT_EQ(s.at(0, wl - 1, 0), B_DARK_OAK_LOG);  // keel
        EXPECT_EQ(s.at(-22, wl + 8, 0), B_GOLD_BLOCK);  // figurehead
        EXPECT_EQ(s.at(-26, wl + 6, 0), B_IRON_BLOCK);  // bowsprit tip
        EXPECT_EQ(s.at(-31, wl + 17, 0), B_DARK_OAK_LOG);
        EXPECT_EQ(s.at(-30, wl + 17, 5), B_WOOL_WHITE);
        EXPECT_EQ(s.at(-30, wl + 17, -5), B_WOOL_WHITE);
        EXPECT_EQ(s.at(-33, wl + 16, 0), B_DARK_OAK_LOG);
        for (int b = -8; b <= 8; ++b)  // foremast: the upper sail covers the lower yard's middle
            EXPECT_EQ(s.at(-18, wl + 32, b), std::abs(b) <= 5 ? B_WOOL_WHITE : B_DARK_OAK_LOG) << b;
        for (const auto& [a, T] : {std::pair{-18, 41}, {0, 38}, {16, 41}}) {
            EXPECT_EQ(s.at(a, wl + T, 0), B_WOOL_BLACK);
            EXPECT_EQ(s.at(a, wl + T - 2, 0), B_DARK_OAK_LOG) << a;
            EXPECT_EQ(s.at(a, wl + T - 2, 4), B_WOOL_RED);
        }
        // The stern castle rail at wl + 17: four fences, at a = 11 and 12.
        int fences = 0;
        for (int a = -33; a <= 22; ++a)
            for (int b = -10; b <= 10; ++b) fences += s.at(a, wl + 17, b) == B_FENCE;
        EXPECT_EQ(fences, 4);
        for (int a : {11, 12})
            for (int b : {-6, 6}) EXPECT_EQ(s.at(a, wl + 17, b), B_FENCE);
        // Iron ribs: b = +-4..7 on rows 4..7 of a full-width column, +-3, 4, 4, 5 at i = 8.
        for (int k = 4; k <= 7; ++k) {
            for (int sign : {-1, 1}) {
                EXPECT_EQ(s.at(2, wl + k, sign * k), B_IRON_BLOCK) << k;
                EXPECT_EQ(s.at(-14, wl + k, sign * (k == 4 ? 3 : k == 7 ? 5 : 4)), B_IRON_BLOCK) << k;
            }
        }
        EXPECT_EQ(s.at(2, wl + 7, 7), B_IRON_BLOCK) << "the rib replaces the wale";
        // Hull column i = 2 (a = -20, hw 2): Air only at b = 0 on rows 1..3, b = -1..1
        // on 4..8; the bottom row is three cells wide, the V's keel side.
        for (int k = 0; k <= 8; ++k)
            for (int b = -2; b <= 2; ++b) {
                const bool air = k == 0 ? std::abs(b) == 2 : (k <= 3 ? b == 0 : std::abs(b) <= 1);
                if (k == 8 && std::abs(b) <= 1) continue;  // row 8 lies under the deck at wl + 9
                EXPECT_EQ(s.at(-20, wl + k, b) == B_AIR, air) << k << "," << b;
            }
        // Gun ports and muzzles.
        EXPECT_EQ(s.at(0, wl + 6, 7), B_AIR);
        EXPECT_EQ(s.at(0, wl + 6, 8), B_IRON_BLOCK);
        EXPECT_EQ(s.at(-5, wl + 6, -8), B_IRON_BLOCK);
        // Captain's chest and hold chests registered at their world cells.
        EXPECT_EQ(s.at(17, wl + 11, -5), B_CHEST);
        ASSERT_EQ(s.cc.chests.size(), 4u);
        const auto [cx, cz] = s.f.shipCell(17, -5);
        EXPECT_EQ(s.cc.chests[0].pos, glm::ivec3(cx, wl + 11, cz));
        EXPECT_EQ(s.cc.chests[0].slots[0].item, IT_COIN);
        EXPECT_EQ(s.cc.chests[0].slots[0].count, 150);
        EXPECT_EQ(s.cc.chests[0].slots[3].block, B_GOLD_ORE);
        EXPECT_EQ(s.cc.chests[2].slots[3].block, B_IRON_ORE);
        EXPECT_EQ(s.cc.chests[3].slots[1].count, 130);
    }
}

TEST(PirateShip, BarrelsFollowTenBitsOfTheHash) {
    struct Case {
        uint32_t h;
        int b;
    };
    for (const Case& c : {Case{0u, -1}, Case{0x3FFu, 2}, Case{0xFFFFFFFFu, 2}}) {
        BuiltShip s(2, -1, c.h, 96);
        for (int k = 0; k <= 4; ++k) EXPECT_EQ(s.at(-12 + 3 * k, 98, c.b), B_WOOD) << c.h << " " << k;
    }
}

TEST(PirateShip, LowWaterDropsTheAnchorBelowTheWorldAndBuildsTheRest) {
    BuiltShip s(0, 0, 0u, 5);
    for (int y = 0; y <= 3; ++y) EXPECT_EQ(s.at(-22, y, 0), B_DARK_OAK_LOG) << y;
    EXPECT_EQ(s.at(-22, 4, 0), B_DARK_OAK_LOG);  // keel
    EXPECT_EQ(s.at(0, 5 + 36, 0), B_DARK_OAK_LOG);
    EXPECT_EQ(s.at(-22, 5 + 8, 0), B_GOLD_BLOCK);
}

TEST(PirateShip, CrewCells) {
    const PirateCrew crew = pirateShipCrew(8, 8, 0u, 96);
    EXPECT_EQ(crew[7].pos, glm::vec3(8 + 19, 113, 8));
    EXPECT_TRUE(crew[7].captain);
    EXPECT_EQ(crew[4].pos, glm::vec3(8, 129, 8));
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(crew[k].captain) << k;
    const PirateCrew swapped = pirateShipCrew(8, 8, 8u, 96);
    EXPECT_EQ(swapped[7].pos, glm::vec3(8, 113, 8 + 19));
    EXPECT_EQ(swapped[0].pos, glm::vec3(8 - 5, 106, 8 - 12));
}

// Rarity 1 over deep water: every host of the window has a ship, and they overlap.
WorldConfig everyHostConfig() {
    WorldConfig cfg;
    cfg.pirateShipRarity = 1;
    cfg.waterLevel = 150;
    return cfg;
}

TEST(PirateShip, ChunkByChunkEqualsOneBuildEvenWhereShipsOverlap) {
    const WorldConfig cfg = everyHostConfig();
    const BaseRegion base = pirateAirAround(5, -3);
    const StructBuild build = [&](StructCanvas& cv) {
        placePirateShips(cv, GenNoise::forThisThread(), cfg, nullptr);
    };
    for (uint32_t order : {7u, 8u}) {
        const HarnessResult r = runBorderHarness(base, build, order);
        EXPECT_GT(r.changedCells, 20000);
        EXPECT_GT(r.chests, 0);
    }
}

TEST(PirateShip, CrewReportedOnceByTheHostChunkAcrossRegenerationAndReload) {
    World w{WorldThreads::None};
    w.config = everyHostConfig();
    std::vector<PirateSpawnInfo> got;
    std::mutex m;
    w.onPirateSpawn = [&](const PirateSpawnInfo& s) {
        std::lock_guard<std::mutex> lk(m);
        got.push_back(s);
    };
    // Every chunk of host (2, 1)'s window: each builds slices of up to 64 ships
    // and reports only the ship it hosts.
    size_t ships = 0;
    uint32_t h = 0;
    int hi = 0, hj = 0;
    for (int i = -6; i <= 1; ++i)  // the sea west of the origin and around it
        for (int j = -6; j <= 1; ++j) {
            generatedChunk(w, i, j);
            if (!pirateShipBuilt(i, j, GenNoise::forThisThread(), w.config, h)) continue;
            ++ships;
            hi = i, hj = j;
        }
    ASSERT_GT(ships, 0u);
    h = pirateShipHash(hi, hj);
    const int sx = 16 * hi + 8, sz = 16 * hj + 8;
    EXPECT_GT(ships, 5u);
    EXPECT_EQ(got.size(), ships * PIRATE_CREW);
    size_t captains = 0;
    for (const PirateSpawnInfo& s : got) captains += s.captain;
    EXPECT_EQ(captains, ships);
    const PirateCrew crew = pirateShipCrew(sx, sz, h, 150);
    EXPECT_NE(std::find_if(got.begin(), got.end(), [&](const PirateSpawnInfo& s) { return s.pos == crew[7].pos && s.captain; }),
              got.end())
        << hi << "," << hj;
    EXPECT_TRUE(w.spawnLedger.contains(structureKey(StructureKind::PirateShip, {sx, 150, sz})));

    const size_t before = got.size();
    generatedChunk(w, hi, hj);
    EXPECT_EQ(got.size(), before) << "regenerated: nothing";
    char tmpl[] = "/tmp/dm_pirates_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    ASSERT_TRUE(w.saveStructures(dir + "/w.vxl"));
    World again{WorldThreads::None};
    again.config = w.config;
    again.onPirateSpawn = w.onPirateSpawn;
    again.loadStructures(dir + "/w.vxl");
    generatedChunk(again, hi, hj);
    EXPECT_EQ(got.size(), before) << "reloaded: nothing";
    std::remove((dir + "/w.vxl.structures").c_str());
    ::rmdir(dir.c_str());
}

TEST(PirateShip, EachChestRegisteredOnceWhereItStands) {
    // One ship only: the rarity is host (-2, -1)'s own hash (a sea chunk), which no other
    // host of its window divides by.
    const uint32_t h = pirateShipHash(-2, -1);
    ASSERT_EQ(h, 1617001866u);
    World w{WorldThreads::None};
    w.config.waterLevel = 150;
    w.config.pirateShipRarity = static_cast<int32_t>(h);
    w.config.starterStructures = false;  // no rotunda chest at the origin
    uint32_t got = 0;
    ASSERT_TRUE(pirateShipBuilt(-2, -1, GenNoise::forThisThread(), w.config, got));
    for (int i = -5; i <= 2; ++i)
        for (int j = -4; j <= 3; ++j) generatedChunk(w, i, j);
    const ShipFrame f{-24, -8, (h & 8u) != 0u};
    for (auto [a, y, b] : {std::tuple{17, 11, -5}, {-4, 2, -2}, {4, 2, 2}, {0, 2, 3}}) {
        const auto [x, z] = f.shipCell(a, b);
        EXPECT_EQ(w.chests.count({x, 150 + y, z}), 1u) << a << "," << b;
    }
    EXPECT_EQ(w.chests.size(), 4u);
    const auto [x, z] = f.shipCell(17, -5);
    ASSERT_EQ(w.chests.count({x, 161, z}), 1u);
    EXPECT_EQ(w.chests.at({x, 161, z})[0].count, 150);
}

}  // namespace
