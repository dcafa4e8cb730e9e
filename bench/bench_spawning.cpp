// The spawners on a generated world (seed 1337), CPU time on one thread: a
// natural pass with 300 and with 1000 NPCs in the list, a horde wave of 60
// with 1000 NPCs present, and the whole tick on a horde night.
#include <benchmark/benchmark.h>

#include <cmath>

#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn/mob_spawner.h"
#include "tests/support/npc_steps.h"
#include "world/world.h"

namespace {

const glm::vec3 VIEW = glm::normalize(glm::vec3(1.0f, -0.2f, 0.3f));

struct Land {
    World world{WorldThreads::None};
    glm::vec3 eye{8.5f, 0.0f, 8.5f};
    Land() {
        world.config.seed = 1337;
        for (int cx = -4; cx <= 4; ++cx)
            for (int cz = -4; cz <= 4; ++cz) world.ensureChunkGenerated(cx, cz);
        int y = 0;
        world.getSurfaceBlock(8, 8, &y);
        eye.y = static_cast<float>(y) + 2.6f;
        world.sky.timeOfDay = 0.75f;
    }
};

Land& land() {
    static Land l;
    return l;
}

// n NPCs of many kinds scattered 10 to 40 blocks around the player.
void populate(NPCManager& m, const glm::vec3& eye, int n) {
    for (int i = 0; i < n; ++i) {
        NPC npc;
        npc.kind = static_cast<MobKind>(i % 42);
        const float a = static_cast<float>(i) * 0.37f, d = 10.0f + static_cast<float>(i % 30);
        npc.pos = eye + glm::vec3(d * std::cos(a), -1.6f, d * std::sin(a));
        npc.target = npc.pos;
        m.admit(npc);
    }
}

void BM_NaturalPass(benchmark::State& state) {
    Land& l = land();
    g_npcHooks = NpcHooks{};
    NPCManager m;
    m.clock = [] { return 0.0; };
    populate(m, l.eye, static_cast<int>(state.range(0)));
    seedNpcRand(1);
    const size_t base = m.npcs.size();
    const NpcId last = m.npcs.back().id;
    for (auto _ : state) {
        MobSpawner::naturalPass(m, l.world, l.eye, VIEW);
        state.PauseTiming();
        if (m.npcs.size() > base) m.removeIf([last](const NPC& n) { return n.id > last; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NaturalPass)->Arg(300)->Arg(1000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_HordeWaveOf60(benchmark::State& state) {
    Land& l = land();
    g_npcHooks = NpcHooks{};
    for (auto _ : state) {
        state.PauseTiming();
        NPCManager m;
        m.clock = [] { return 0.0; };
        populate(m, l.eye, 1000 - 80);
        m.beginNightHorde();
        m.hordeWave = 7;  // the next is of 60
        seedNpcRand(2);
        state.ResumeTiming();
        MobSpawner::hordeWave(m, 0.0f, l.world, l.eye);
    }
}
BENCHMARK(BM_HordeWaveOf60)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The whole tick with the horde out: three waves (48 members and their
// animals) chasing among 120 others.
void BM_TickOnHordeNight(benchmark::State& state) {
    Land& l = land();
    g_npcHooks = NpcHooks{};
    switchOffNpcSteps();
    spawningStepsOn();
    NPCManager m;
    m.clock = [] { return 0.0; };
    populate(m, l.eye, 120);
    m.beginNightHorde();
    seedNpcRand(3);
    for (int w = 0; w < 3; ++w) {
        m.hordeTimer = 0.0f;
        MobSpawner::hordeWave(m, 0.0f, l.world, l.eye);
    }
    for (auto _ : state) m.update(NPCManager::TICK_SECONDS, l.world, l.eye, VIEW);
    state.counters["npcs"] = static_cast<double>(m.npcs.size());
    restoreNpcSteps();
}
BENCHMARK(BM_TickOnHordeNight)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
