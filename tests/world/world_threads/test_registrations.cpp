/*
 * Checks that what chunk generation registers or reports to a World counts once, however often or
 * from however many threads it arrives. Traps, starter houses, puzzles and flood rooms are kept as
 * records, and a repeat leaves the first record as it was. Spawns instead go out through callback
 * slots, with a ledger of claimed structure keys deciding whether a report is passed on. Each
 * World is built with WorldThreads::None, so the calls made by the tests are the only source of
 * records and claims.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/world_fixture.h"

TEST(Registrations, PuzzleKeysPackTheRecordCell) {
    struct Row { int x, y, z; uint64_t key; };
    // x fills the bits from 32 up, y starts at bit 16 and z keeps just its low 16 bits: -6 becomes
    // 0xFFFA without spilling into y, and 65539 wraps to 3. Cells whose z differs by 65536
    // therefore share a key.
    const Row rows[] = {
        {8, 92, -6, (8ull << 32) | (92ull << 16) | 0xFFFAull},
        {22, 111, 8, (22ull << 32) | (111ull << 16) | 8ull},
        {-1, 0, 65536 + 3, (0xFFFFFFFFull << 32) | 3ull},
    };
    for (const Row& r : rows) EXPECT_EQ(puzzleKey(r.x, r.y, r.z), r.key) << r.x << "," << r.y << "," << r.z;
}

// Two generation threads registering the traps of two dungeons at once.
TEST(Registrations, ConcurrentTrapsAllArrive) {
    World w(WorldThreads::None);
    // The bases keep the two dungeons apart (x 0 to 399 and 10000 to 10399), so no trap counts as
    // a repeat and all 800 must be stored.
    auto dungeon = [&w](int base) {
        for (int i = 0; i < 400; ++i) {
            World::TrapCell t;
            t.kind = i % 5;
            t.pos = {base + i, 40, base};
            w.registerTrap(t);
        }
    };
    std::thread a(dungeon, 0), b(dungeon, 10000);
    a.join();
    b.join();
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    EXPECT_EQ(w.traps.size(), 800u);
}

// A chunk generated again registers its records again; what is there stays.
TEST(Registrations, RegisteringAgain) {
    World w(WorldThreads::None);
    World::TrapCell t;
    t.kind = 3;
    t.pos = {5, 60, 5};
    t.floor = 2;
    w.registerTrap(t);
    w.traps[0].disabled = true;  // switched off by the player's lever
    w.registerTrap(t);
    ASSERT_EQ(w.traps.size(), 1u);
    EXPECT_TRUE(w.traps[0].disabled);

    w.addStarterHousePosition({10, 70, 10});
    w.addStarterHousePosition({10, 70, 10});
    EXPECT_EQ(w.starterHousePositions.size(), 1u);

    // Blades sharing a cell on other axes are other traps.
    t.kind = 2;
    t.pos = {8, 95, 8};
    for (glm::ivec3 axis : {glm::ivec3(-14, 0, 0), glm::ivec3(14, 0, 0), glm::ivec3(0, 0, -14), glm::ivec3(0, 0, 14),
                            glm::ivec3(14, 0, 0)}) {
        t.dir = axis;
        w.registerTrap(t);
    }
    // One lever trap from above plus four blade directions; the fifth blade repeats (14, 0, 0) and
    // is dropped.
    EXPECT_EQ(w.traps.size(), 5u);

    // Records keep the player's progress: a registration of a present key is dropped.
    const uint64_t key = puzzleKey(8, 92, -6);
    World::DungeonPuzzle p;
    p.count = 4;
    p.progress = 3;
    p.solved = true;
    w.registerDungeonPuzzle(key, p);
    // The second record differs from the first, so an overwrite would show up as progress 0.
    p.progress = 0;
    p.solved = false;
    w.registerDungeonPuzzle(key, p);
    ASSERT_EQ(w.dungeonPuzzles.size(), 1u);
    EXPECT_EQ(w.dungeonPuzzles[key].progress, 3);
    EXPECT_TRUE(w.dungeonPuzzles[key].solved);

    World::DungeonFloodRoom room;
    room.armed = room.solved = true;
    w.registerFloodRoom(key, room);
    room.armed = room.solved = false;
    w.registerFloodRoom(key, room);
    EXPECT_TRUE(w.floodRooms[key].solved);

    World::MirrorPuzzle m;
    m.solved = true;
    w.registerMirrorPuzzle(key, m);
    m.solved = false;
    w.registerMirrorPuzzle(key, m);
    EXPECT_TRUE(w.mirrorPuzzles[key].solved);
}

TEST(Registrations, SpawnReportsReachOnlySetSlotsOncePerStructure) {
    World w(WorldThreads::None);
    const StructureKey cave = structureKey(StructureKind::CavernChunk, {16, 0, -32});
    const StructureKey temple = structureKey(StructureKind::RuneTemple, {7, 8, 9});
    // Unset slots drop the report and claim nothing.
    const World::CavernSpawnInfo two[] = {{{4.5f, 30.1f, 4.5f}, 1}, {{5.5f, 20.1f, 4.5f}, 0}};
    w.reportHouseNpc(structureKey(StructureKind::RuneTemple, {1, 2, 3}), glm::vec3{1, 2, 3});
    w.reportCavernSpawn(cave, two);
    w.reportPirateSpawn(temple, World::PirateSpawnInfo{{1, 2, 3}, true});
    // Both keys are used again below, where a claim left over from here would swallow the first
    // real report.
    EXPECT_EQ(w.spawnLedger.size(), 0u);

    std::vector<int> kinds;
    std::vector<glm::vec3> golems;
    w.onCavernSpawn = [&](const World::CavernSpawnInfo& s) { kinds.push_back(s.kind); };
    w.onGolemSpawn = [&](glm::vec3 p) { golems.push_back(p); };
    w.reportCavernSpawn(cave, std::span<const World::CavernSpawnInfo>{});  // nothing to report: no claim
    EXPECT_FALSE(w.spawnLedger.contains(cave));
    w.reportCavernSpawn(cave, two);
    w.reportGolem(temple, glm::vec3{7.5f, 9.5f, 9.5f});
    // Found again (a chunk generated once more): nothing.
    w.reportCavernSpawn(cave, two);
    w.reportGolem(temple, glm::vec3{7.5f, 9.5f, 9.5f});
    // One claim covers the whole span: both spawns arrive, in span order.
    EXPECT_EQ(kinds, (std::vector<int>{1, 0}));
    ASSERT_EQ(golems.size(), 1u);
    EXPECT_EQ(golems[0], glm::vec3(7.5f, 9.5f, 9.5f));
    // The same anchor under another kind is another structure.
    w.reportGolem(structureKey(StructureKind::CavernChunk, {7, 8, 9}), glm::vec3{0.0f});
    EXPECT_EQ(golems.size(), 2u);
}

TEST(Registrations, ConcurrentClaimsOfOneStructureReportOnce) {
    World w(WorldThreads::None);
    std::atomic<int> reports{0};
    // Set before the threads start, since a report that finds the slot unset is dropped.
    w.onGolemSpawn = [&](glm::vec3) {
        // The slot may lock the world: the ledger's lock is not held here.
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        reports.fetch_add(1);
    };
    std::vector<std::thread> gens;
    for (int t = 0; t < 4; ++t)
        gens.emplace_back([&] {
            // All four threads walk the same 200 keys, so 800 calls must yield 200 reports.
            for (int i = 0; i < 200; ++i) w.reportGolem(structureKey(StructureKind::RuneTemple, {i, 10, 0}), glm::vec3{0.0f});
        });
    for (auto& g : gens) g.join();
    EXPECT_EQ(reports.load(), 200);
    EXPECT_EQ(w.spawnLedger.size(), 200u);
}

TEST(Registrations, NewSettingsClearTheLedgerTheSameSettingsKeepIt) {
    World w(WorldThreads::None);
    w.spawnLedger.claim(structureKey(StructureKind::RuneTemple, {1, 2, 3}));
    w.resetChunks();
    EXPECT_EQ(w.spawnLedger.size(), 1u);
    WorldConfig other = w.config;
    // A changed seed is the sole difference from the current settings.
    other.seed += 1;
    w.resetChunks(&other);
    EXPECT_EQ(w.spawnLedger.size(), 0u);
}
