// The oracle's signal: one full measure of a terminal's box while the
// world's generation threads fill chunks around the player far away, and the
// open panel's signal cost per frame (it keeps its measure for half a second).
#include <benchmark/benchmark.h>

#include "ui/circuitry/oracle_panel.h"
#include "input/use/use_state.h"
#include "story/oracle.h"
#include "world/world.h"

namespace {

// A world with its threads, kept busy generating a moving ring of chunks.
struct BusyWorld {
    World w;
    float x = 0.0f;
    BusyWorld() {
        g_world = &w;
        w.update(glm::vec3(0.0f, 80.0f, 0.0f), 0.016f);
    }
    ~BusyWorld() { g_world = nullptr; }
    // Moves the player on so the generation threads always have new work.
    void keepBusy() {
        x += 64.0f;
        w.update(glm::vec3(x, 80.0f, 0.0f), 0.016f);
    }
};

void BM_ComputeOracleSignal(benchmark::State& state) {
    BusyWorld b;
    for (int i = 0; i < 4; ++i) b.w.setBlock(i, 70, 0, B_SERVER_RACK);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeOracleSignal(0, 70, 2));
        if (++n % 256 == 0) {
            state.PauseTiming();
            b.keepBusy();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ComputeOracleSignal)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of the open panel at 60 frames a second.
void BM_OraclePanelSignalPerFrame(benchmark::State& state) {
    BusyWorld b;
    g_oraclePos = glm::ivec3(0, 70, 2);
    resetOraclePanelSignal();
    float clock = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(oraclePanelSignal(clock));
        clock += 1.0f / 60.0f;
    }
}
BENCHMARK(BM_OraclePanelSignalPerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
