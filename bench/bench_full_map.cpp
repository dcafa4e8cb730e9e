// One full-map rebuild (fm_rebuild): 262,144 surface look-ups and the
// shading, with every column from loaded chunks, and with every column from
// the noise surface (nothing loaded). Without a GL context the upload is
// skipped, so the figure is the CPU side of the rebuild.
#include <benchmark/benchmark.h>

#include "core/frame_state.h"
#include "input/panel_state.h"
#include "tests/support/world_fixture.h"  // addChunk: a chunk marked generated
#include "ui/maps/full_map_picture.h"
#include "ui/maps/map_pictures.h"
#include "world/world.h"

namespace {

// At the least zoom (0.5 blocks a texel) the picture covers x and z from
// -128 to 127 round the origin: 16 x 16 generated chunks hold every column.
struct LoadedWorld {
    World world{WorldThreads::None};
    LoadedWorld() {
        for (int cx = -8; cx <= 7; ++cx)
            for (int cz = -8; cz <= 7; ++cz) world.generateChunk(*addChunk(world, cx, cz));
    }
};

void rebuildAt(benchmark::State& state, World& world, glm::vec2 centre, float zoom) {
    g_mapCenter = centre;
    g_mapZoom = zoom;
    for (auto _ : state) {
        fm_rebuild(&world);
        benchmark::DoNotOptimize(fm_pixels[0]);
    }
}

void BM_FullMapRebuildLoaded(benchmark::State& state) {
    static LoadedWorld w;
    rebuildAt(state, w.world, {0.0f, 0.0f}, 0.5f);
}

void BM_FullMapRebuildNoise(benchmark::State& state) {
    static World world{WorldThreads::None};
    rebuildAt(state, world, {0.0f, 0.0f}, 4.0f);
}

}  // namespace

BENCHMARK(BM_FullMapRebuildLoaded)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullMapRebuildNoise)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
