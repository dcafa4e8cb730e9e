// One minimap refresh (mm_update) over generated terrain: 6400 surface
// queries, the shading and the biome label. Without a GL context the upload
// is skipped, so the figure is the CPU side of the refresh.
#include <benchmark/benchmark.h>

#include "tests/support/world_fixture.h"  // addChunk: a chunk marked generated
#include "ui/maps/minimap.h"
#include "world/world.h"

namespace {

// Generated chunks covering the picture (80 x 80 columns round the origin).
struct MapWorld {
    World world{WorldThreads::None};
    MapWorld() {
        for (int cx = -4; cx <= 3; ++cx)
            for (int cz = -4; cz <= 3; ++cz) world.generateChunk(*addChunk(world, cx, cz));
    }
};

void BM_MinimapUpdate(benchmark::State& state) {
    static MapWorld w;
    const glm::vec3 player{0.5f, 100.0f, 0.5f};
    mm_update(&w.world, player);  // sets the biome module up outside the timing
    for (auto _ : state) {
        mm_update(&w.world, player);
        benchmark::DoNotOptimize(mm_cachedBiome.biomeBlend);
    }
}

}  // namespace

BENCHMARK(BM_MinimapUpdate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
