// Founding a village of the largest size (R = 60) over generated terrain,
// frame by frame as the game runs it, re-meshing on the frame's thread (no
// workers) and on the mesh workers (as in the game): the longest frame of village work, the
// frames it takes and the total time. Target: no frame over 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "generated_area.h"
#include "guilds/guild_registry.h"
#include "npc/npc_manager.h"
#include "npc/villages/village_founding.h"
#include "world/world.h"

namespace {

void BM_FoundLargestVillage(benchmark::State& state) {
    double worstMs = 0.0, totalMs = 0.0;
    int frames = 0, runs = 0;
    double stageWorst[4] = {0.0, 0.0, 0.0, 0.0};  // levelling, streets, monument, sites and people
    for (auto _ : state) {
        state.PauseTiming();
        // Without workers the frame re-meshes what it touched itself; with
        // them (as in the game) it only flags the chunks for them.
        auto world = std::make_unique<World>(state.range(0) ? WorldThreads::Start : WorldThreads::None);
        generateChunksAround(*world, 6);  // the village and its blend need 74 blocks
        NPCManager npcs;
        npcs.clock = [] { return 0.0; };
        GuildManager& gm = GuildManager::get();
        gm.guilds.clear();
        Guild g;
        g.id = g.name = g.leader = "Bench";
        for (int i = 0; i < 10; ++i) {
            const std::string name = "M" + std::to_string(i);
            g.members.push_back(GuildMember{name, true, 0});
            NPC n;
            n.kind = MobKind::Human;
            n.name = name;
            int y = 0;
            world->getSurfaceBlock(i, 0, &y);
            n.pos = glm::vec3(i + 0.5f, static_cast<float>(y + 1), 0.5f);
            npcs.admit(n);
        }
        gm.guilds.push_back(g);
        VillageFounder founder;
        state.ResumeTiming();

        using Clock = std::chrono::steady_clock;
        const Clock::time_point t0 = Clock::now();
        founder.checkGuilds(gm, npcs, *world);
        while (founder.busy()) {
            const int stage = founder.jobs.front().stage;
            const Clock::time_point a = Clock::now();
            founder.work(npcs, *world);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
            worstMs = std::max(worstMs, ms);
            stageWorst[std::min(stage, 3)] = std::max(stageWorst[std::min(stage, 3)], ms);
            ++frames;
        }
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++runs;

        state.PauseTiming();
        gm.guilds.clear();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["frames"] = runs ? static_cast<double>(frames) / runs : 0.0;
    state.counters["total_ms"] = runs ? totalMs / runs : 0.0;
    state.counters["worst_levelling_ms"] = stageWorst[0];
    state.counters["worst_streets_ms"] = stageWorst[1];
    state.counters["worst_monument_ms"] = stageWorst[2];
    state.counters["worst_sites_ms"] = stageWorst[3];
}

}  // namespace

BENCHMARK(BM_FoundLargestVillage)->Unit(benchmark::kMillisecond)->Iterations(3)->ArgName("workers")->Arg(0)->Arg(1);
