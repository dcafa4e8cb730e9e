// The frame's creature steps:
// - the spawn-queue drain of one village chunk's house reports (four
//   inhabitants, home search included) while the generation threads work
//   (seed 1's village at about (-522, -517)); target under 10 ms a frame;
// - NPCManager::update plus the NPC portal scan with 1000 NPCs, per 15 Hz
//   tick; target under 4 ms;
// - the host's snapshot bytes a second to each peer at 100 and 1000 NPCs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "app/creatures/npc_step.h"
#include "app/creatures/spawn_drain.h"
#include "app/spawn_queues.h"
#include "core/portal_hooks.h"
#include "core/graphics_settings.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/npc_snapshots.h"
#include "tests/support/npc_steps.h"
#include "world/world.h"

namespace {

const glm::vec3 VILLAGE(-522.0f, 113.0f, -517.0f);

void BM_DrainVillageChunk(benchmark::State& state) {
    g_renderDist = 6;
    World world;
    WorldConfig cfg = world.config;
    cfg.seed = 1;
    world.resetChunks(&cfg);
    installSpawnCallbacks(world);
    {
        std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
        g_pendingSpawns.clear();
    }
    // The village's chunks, generated here; their houses report as they are built.
    const int vcx = static_cast<int>(std::floor(VILLAGE.x / 16.0f)), vcz = static_cast<int>(std::floor(VILLAGE.z / 16.0f));
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) world.ensureChunkGenerated(vcx + dx, vcz + dz);
    std::vector<glm::vec3> houses;
    {
        std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
        houses = g_pendingSpawns;
        g_pendingSpawns.clear();
    }
    if (houses.empty()) {
        state.SkipWithError("the village's houses did not report");
        return;
    }
    // Four inhabitants: the village's cottages (two today) taken in turn.
    for (size_t i = 0; houses.size() < 4; ++i) houses.push_back(houses[i]);
    houses.resize(4);
    NPCManager m;
    m.clock = [] { return 0.0; };
    seedNpcRand(1);
    // The generation threads keep working: the viewpoint walks away.
    glm::vec3 walker = VILLAGE;
    for (auto _ : state) {
        state.PauseTiming();
        m.removeIf([](const NPC&) { return true; });
        {
            std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
            g_pendingSpawns = houses;
        }
        walker.x += 16.0f;
        world.update(walker, 0.016f);
        state.ResumeTiming();
        benchmark::DoNotOptimize(drainSpawnQueues(m, world, false));
    }
    world.onHouseNpcSpawn = nullptr;
}
BENCHMARK(BM_DrainVillageChunk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// 1000 NPCs of mixed kinds on a flat floor, every one of them standing in
// the portal scan's cells.
void BM_NpcTickAndPortals1000(benchmark::State& state) {
    World world(WorldThreads::None);
    switchOffNpcSteps();
    reseedRng(3);
    seedNpcRand(3);
    for (int cx = -4; cx <= 3; ++cx)
        for (int cz = -4; cz <= 3; ++cz) {
            world.ensureChunkGenerated(cx, cz);
        }
    NPCManager m;
    m.clock = [] { return 0.0; };
    // Peaceful kinds, so the thousand stay a thousand through the run.
    const MobKind kinds[] = {MobKind::Sheep, MobKind::Pig, MobKind::Bunny, MobKind::Horse,
                             MobKind::Goat,  MobKind::Human, MobKind::Cat, MobKind::Squirrel};
    for (int i = 0; m.npcs.size() < NPCManager::MAX_NPCS && i < 4000; ++i) {
        const float x = static_cast<float>(i % 60) - 30.0f, z = static_cast<float>((i / 60) % 60) - 30.0f;
        int y = 0;
        world.getSurfaceBlock(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)), &y);
        const NpcId id = m.spawnMob(glm::vec3(x + 0.5f, static_cast<float>(y + 1), z + 0.5f), kinds[i % 8], 1, 1, 1);
        if (NPC* n = m.find(id)) n->persistent = true;
    }
    for (NPC& n : m.npcs) n.persistent = true;
    // The portal hooks are filled, so the scan reads every NPC's two cells.
    g_portalHooks.warpPortal = [](glm::ivec3, const std::string&, glm::vec3, glm::vec3&, glm::vec3&) {
        return false;
    };
    g_portalHooks.portal = g_portalHooks.warpPortal;
    const glm::vec3 eye(0.5f, 80.0f, 0.5f);
    for (auto _ : state) {
        m.update(NPCManager::TICK_SECONDS, world, eye, glm::vec3(0, 0, 1));
        npcPortals(m, world);
        m.deliverNotices();
        m.particles.clear();
    }
    state.counters["npcs"] = static_cast<double>(m.npcs.size());
    g_portalHooks = PortalHooks{};
}
BENCHMARK(BM_NpcTickAndPortals1000)->Unit(benchmark::kMillisecond);

// Bytes a second to each peer: ten snapshot rounds a second.
void BM_SnapshotBytes(benchmark::State& state) {
    NPCManager m;
    m.clock = [] { return 0.0; };
    for (int i = 0; i < state.range(0); ++i) {
        NPC n;
        n.kind = MobKind::Sheep;
        n.pos = glm::vec3(static_cast<float>(i), 64.0f, 0.0f);
        m.admit(n);
    }
    size_t bytes = 0, packets = 0;
    for (auto _ : state) {
        bytes = packets = 0;
        sendNpcSnapshots(m.npcs, [&](const uint8_t*, size_t n) {
            bytes += n;
            ++packets;
            return true;
        });
    }
    state.counters["bytes_per_s_per_peer"] = static_cast<double>(bytes) * 10.0;
    state.counters["packets_per_round"] = static_cast<double>(packets);
}
BENCHMARK(BM_SnapshotBytes)->Arg(100)->Arg(1000);

}  // namespace
