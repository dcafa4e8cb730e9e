// Terrain generation speed: one chunk through every phase built so far, and
// one column of the fast surface sampler, on one thread.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/world.h"

static void BM_GenerateChunk(benchmark::State& state) {
    World w;
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    w.generateChunk(*c);  // builds this thread's noise set outside the timing
    int i = 0;
    for (auto _ : state) {
        // Walk a wide spiral-free grid so every chunk is new terrain.
        c->pos = {(i % 64) - 32, (i / 64) % 64 - 32};
        ++i;
        w.generateChunk(*c);
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 64, 8)]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateChunk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_SampleSurfaceFast(benchmark::State& state) {
    World w;
    int x = 0, z = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.sampleSurfaceFast(x, z, &y));
        x += 7;
        if (x > 4000) {
            x = -4000;
            z += 13;
        }
    }
    state.SetItemsProcessed(state.iterations());  // columns
}
BENCHMARK(BM_SampleSurfaceFast)->Repetitions(5)->ReportAggregatesOnly(true);
