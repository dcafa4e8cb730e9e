// The spawn-queue step under the sanitizers: generation threads reporting
// while the frame drains, and the NPC ceiling that keeps held NPCs in place.
#include <atomic>
#include <thread>

#include "app/creatures/spawn_drain.h"
#include "steps_fixture.h"

namespace {

using SpawnDrain = StepsWorld;

TEST_F(SpawnDrain, TheCeilingLeavesReportsQueuedAndIdsHold) {
    for (int i = 0; i < 995; ++i) {
        NPC n;
        n.kind = MobKind::Sheep;
        n.pos = glm::vec3(static_cast<float>(i % 40), 40.0f, static_cast<float>(i / 40));
        ASSERT_NE(m.admit(n), NO_NPC);
    }
    const NpcId held = m.npcs[500].id;
    const NPC* before = m.find(held);
    for (int i = 0; i < 20; ++i) g_pendingGolemSpawns.push_back(glm::vec3(static_cast<float>(i), 41.0f, 5.0f));
    EXPECT_EQ(drainSpawnQueues(m, world, false), 5u);
    EXPECT_EQ(m.npcs.size(), NPCManager::MAX_NPCS);
    EXPECT_EQ(pendingSpawnReports(), 15u);
    // The list never outgrew its room, so the held NPC stayed where it was.
    EXPECT_EQ(m.find(held), before);
    EXPECT_EQ(m.find(held)->id, held);
    // The first five reports went first; the rest wait in order.
    EXPECT_EQ(g_pendingGolemSpawns.front().x, 5.0f);
    m.removeIf([](const NPC& n) { return n.kind == MobKind::Sheep; });
    EXPECT_EQ(drainSpawnQueues(m, world, false), 15u);
    EXPECT_EQ(pendingSpawnReports(), 0u);
}

// Two generation-like threads report through all six callbacks while the
// frame drains: every report becomes exactly one NPC, in queue order.
TEST_F(SpawnDrain, ReportsFromTwoThreadsSpawnOnceInOrder) {
    installSpawnCallbacks(world);
    constexpr int PER_THREAD = 12;
    std::atomic<int> done{0};
    auto producer = [&](int t) {
        for (int i = 0; i < PER_THREAD; ++i) {
            // The report's x carries the thread and its sequence number.
            const float x = static_cast<float>(t * 100 + i);
            world.onHouseNpcSpawn(glm::vec3(x, 40.0f, 0.5f));
            world.onDungeonSpawn(DungeonSpawnInfo{glm::vec3(x, 40.0f, 1.5f), 0, false, 0});
            world.onFortressSpawn(FortressSpawnInfo{glm::vec3(x, 40.0f, 2.5f), false, false, {}});
            world.onGolemSpawn(glm::vec3(x, 40.0f, 3.5f));
            world.onCavernSpawn(CavernSpawnInfo{glm::vec3(x, 40.0f, 4.5f), 1});
            world.onPirateSpawn(PirateSpawnInfo{glm::vec3(x, 40.0f, 5.5f), false});
        }
        ++done;
    };
    std::thread a(producer, 1), b(producer, 2);
    while (done.load() < 2) drainSpawnQueues(m, world, false);
    a.join();
    b.join();
    drainSpawnQueues(m, world, false);
    EXPECT_EQ(pendingSpawnReports(), 0u);
    // Per report kind (told apart by z), each thread's reports in its order.
    const MobKind kinds[6] = {MobKind::Human, MobKind::Goblin, MobKind::Human,
                              MobKind::StoneGolem, MobKind::FireGolem, MobKind::Pirate};
    for (int k = 0; k < 6; ++k) {
        int next[3] = {0, 0, 0}, count = 0;
        for (const NPC& n : m.npcs) {
            if (n.kind != kinds[k] || static_cast<int>(n.pos.z) != k) continue;
            const int x = static_cast<int>(n.pos.x + 0.25f);
            const int t = x / 100, i = x % 100;
            ASSERT_TRUE(t == 1 || t == 2);
            EXPECT_EQ(i, next[t]++) << "kind " << k;
            ++count;
        }
        EXPECT_EQ(count, 2 * PER_THREAD) << "kind " << k;
    }
    world.onHouseNpcSpawn = nullptr;
}

}  // namespace
