// Cost of the landmark phases (sky islands, craters, spires, rotunda,
// sanctuaries) on top of the column pass, one thread, and of one probed column.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "world/gen/column_probe.h"
#include "world/gen/gen_context.h"
#include "world/gen/structures/landmarks.h"
#include "world/world.h"

namespace {

void columnPhases(GenContext& ctx) {
    ctx.noise.refresh(ctx.cfg);
    sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
    columnPass(ctx);
}

void landmarkPhases(GenContext& ctx) {
    skyIslandsPhase(ctx);
    skyCratersPhase(ctx);
    geodeSpiresPhase(ctx);
    spawnRotundaPhase(ctx);
    blackSanctuaryPhase(ctx);
    whiteSanctuaryPhase(ctx);
}

// Where: 0 a grid of ordinary chunks away from the origin, 1 a chunk inside
// the White sanctuary of seed 1337 at host chunk (-184, 30), 2 a chunk inside
// the crater of cell (-8, 2) with the crater chance at 100.
ChunkPos chunkFor(int where, int i) {
    switch (where) {
    case 1: return {-184 + (i % 2), 30};
    case 2: return {-75 + (i % 2), 24};
    default: return {(i % 64) + 40, (i / 64) % 64 + 40};
    }
}

void BM_LandmarkPhases(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    const bool landmarks = state.range(1) != 0;
    static const char* const names[] = {"ordinary chunks", "inside a sanctuary", "inside a crater"};
    state.SetLabel(std::string(names[where]) + (landmarks ? " +landmarks" : " column pass"));
    World w;
    if (where == 2) w.config.skyCraterChance = 100;
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    int i = 0;
    for (auto _ : state) {
        c->pos = chunkFor(where, i++);
        GenContext ctx(w, *c, GenNoise::forThisThread());
        columnPhases(ctx);
        if (landmarks) landmarkPhases(ctx);
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
}

void BM_ColumnProbe(benchmark::State& state) {
    World w;
    int x = 0, z = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probeColumn(w.config, x, z));
        x += 7;
        if (x > 4000) {
            x = -4000;
            z += 13;
        }
    }
    state.SetItemsProcessed(state.iterations());  // columns
}

}  // namespace

BENCHMARK(BM_LandmarkPhases)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ColumnProbe)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
