/*
 * Checks what a World keeps when records are registered from two threads or more than once, and
 * where spawn reports go. Each World is built with WorldThreads::None and driven by direct calls,
 * so the threads of the trap test are the only ones started here. Traps and starter houses keep
 * the first record, while puzzles and flood rooms take the last one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/world_fixture.h"

TEST(Registrations, PuzzleKeysPackTheRecordCell) {
    struct Row { int x, y, z; uint64_t key; };
    // x fills the upper 32 bits, y starts at bit 16 and z keeps its low 16 bits: -6 becomes
    // 0xFFFA, and 65539 becomes 3.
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
    auto dungeon = [&w](int base) {
        for (int i = 0; i < 400; ++i) {
            World::TrapCell t;
            t.kind = i % 5;
            t.pos = {base + i, 40, base};
            w.registerTrap(t);
        }
    };
    // The bases keep the positions apart (x 0 to 399 and 10000 to 10399), so no trap counts as a
    // repeat and 2 * 400 must remain.
    std::thread a(dungeon, 0), b(dungeon, 10000);
    a.join();
    b.join();
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    EXPECT_EQ(w.traps.size(), 800u);
}

// A chunk generated again registers its records again.
TEST(Registrations, RegisteringAgain) {
    World w(WorldThreads::None);
    World::TrapCell t;
    t.kind = 3;
    t.pos = {5, 60, 5};
    t.floor = 2;
    w.registerTrap(t);
    w.traps[0].disabled = true;  // switched off by the player's lever
    // The repeat still carries the default state, so it must be dropped for the lever's change to
    // survive.
    w.registerTrap(t);
    ASSERT_EQ(w.traps.size(), 1u);
    EXPECT_TRUE(w.traps[0].disabled);

    w.addStarterHousePosition({10, 70, 10});
    w.addStarterHousePosition({10, 70, 10});
    EXPECT_EQ(w.starterHousePositions.size(), 1u);

    // Puzzles are replaced, run-time state included.
    const uint64_t key = puzzleKey(8, 92, -6);
    World::DungeonPuzzle p;
    p.count = 4;
    p.progress = 3;
    w.registerDungeonPuzzle(key, p);
    p.progress = 0;
    p.tier = 2;
    w.registerDungeonPuzzle(key, p);
    ASSERT_EQ(w.dungeonPuzzles.size(), 1u);
    EXPECT_EQ(w.dungeonPuzzles[key].progress, 0);
    EXPECT_EQ(w.dungeonPuzzles[key].tier, 2);

    World::DungeonFloodRoom room;
    room.armed = true;
    w.registerFloodRoom(key, room);
    room.armed = false;
    w.registerFloodRoom(key, room);
    EXPECT_FALSE(w.floodRooms[key].armed);
}

TEST(Registrations, SpawnReportsReachOnlySetSlots) {
    World w(WorldThreads::None);
    // Unset slots drop the report.
    w.reportHouseNpc({1, 2, 3});
    w.reportCavernSpawn({{1, 2, 3}, 1});
    w.reportPirateSpawn({{1, 2, 3}, true});

    std::vector<int> kinds;
    glm::vec3 golemAt{0};
    w.onCavernSpawn = [&](const World::CavernSpawnInfo& s) { kinds.push_back(s.kind); };
    w.onGolemSpawn = [&](glm::vec3 p) { golemAt = p; };
    w.reportCavernSpawn({{4.5f, 30.1f, 4.5f}, 1});
    w.reportCavernSpawn({{4.5f, 30.1f, 4.5f}, 0});
    w.reportGolem({7, 8, 9});
    // Order matters: the kinds arrive as reported, 1 before 0.
    EXPECT_EQ(kinds, (std::vector<int>{1, 0}));
    EXPECT_EQ(golemAt, glm::vec3(7, 8, 9));
}
