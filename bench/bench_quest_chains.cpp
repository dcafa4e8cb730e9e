// The QUEST click that hands out "The Sky Citadel": six story NPCs and the
// citadel's gate warden, whose seven chunks (none generated yet) are made on
// the main thread inside the click. Each iteration starts from a fresh world;
// only the click is timed. Its budget is 100 ms, a visible hitch at most.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_globals.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "story/quest_chains.h"
#include "story/quest_log.h"
#include "world/world.h"

namespace {

void BM_SkyCitadelQuestClick(benchmark::State& state) {
    seedNpcRand(125);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(WorldThreads::None);
        auto npcs = std::make_unique<NPCManager>();
        g_world = world.get();
        g_npcs = npcs.get();
        g_playerQuestLog.clear();
        g_questChainIndex = 12;
        NPC giver;
        giver.kind = MobKind::Human;
        giver.name = "Bench Giver";
        giver.pos = glm::vec3(0.5f, 80.0f, 0.5f);
        const NpcId id = npcs->admit(giver);
        state.ResumeTiming();

        buildNpcQuest(id, nullptr);
        benchmark::ClobberMemory();

        state.PauseTiming();
        g_npcs = nullptr;
        g_world = nullptr;
        npcs.reset();
        world.reset();
        state.ResumeTiming();
    }
    g_playerQuestLog.clear();
    g_questChainIndex = 0;
}
BENCHMARK(BM_SkyCitadelQuestClick)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
