/*
 * Checks that spawn reports made through the world end up in the global queues, even when several
 * threads report at once. The callbacks are installed first, four threads then report houses and
 * pirates under distinct structure keys, and the remaining kinds follow from the main thread. The
 * queue sizes are compared at the end under the queues' mutex, where a lost report or a repeated
 * structure would change a count.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/spawn_queues.h"
#include "world/world.h"

namespace {

TEST(SpawnQueues, GenerationThreadsReportIntoTheQueues) {
    World world(WorldThreads::None);
    installSpawnCallbacks(world);
    std::vector<std::thread> gens;
    for (int t = 0; t < 4; ++t)
        gens.emplace_back([&world, t] {
            for (int i = 0; i < 50; ++i) {
                // Every report a structure of its own (two kinds of test structure).
                const StructureKey house{900, {t, 0, i}}, ship{901, {t, 0, i}};
                world.reportHouseNpc(house, glm::vec3(static_cast<float>(t), 0.0f, static_cast<float>(i)));
                world.reportPirateSpawn(ship, PirateSpawnInfo{glm::vec3(1.0f), i == 0});
            }
        });
    // All threads must finish before the counts are read: 4 threads * 50 reports make 200 houses
    // and 200 pirates.
    for (auto& g : gens) g.join();
    const StructureKey one{902, {0, 0, 0}};
    world.reportDungeonSpawn(one, DungeonSpawnInfo{});
    world.reportFortressSpawn({903, {0, 0, 0}}, FortressSpawnInfo{});
    world.reportGolem({904, {0, 0, 0}}, glm::vec3(2.0f));
    world.reportCavernSpawn({905, {0, 0, 0}}, CavernSpawnInfo{glm::vec3(3.0f), 1});
    world.reportDungeonSpawn(one, DungeonSpawnInfo{});  // the same structure again: not queued
    std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
    EXPECT_EQ(g_pendingSpawns.size(), 200u);
    EXPECT_EQ(g_pendingPirateSpawns.size(), 200u);
    EXPECT_EQ(g_pendingDungeonSpawns.size(), 1u);
    EXPECT_EQ(g_pendingFortressSpawns.size(), 1u);
    EXPECT_EQ(g_pendingGolemSpawns.size(), 1u);
    ASSERT_EQ(g_pendingCavernSpawns.size(), 1u);
    EXPECT_EQ(g_pendingCavernSpawns[0].kind, 1);
}

}  // namespace
