// Start-up sound synthesis: every effect, loop and music track, on one thread
// and as the game runs it (one thread per core). Reports the bytes of PCM
// made and the process's peak resident memory.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "environment/sound/sound_manager.h"

namespace {
void synthesiseAll(benchmark::State& state) {
    const auto recipes = SoundManager::startupRecipes();
    size_t bytes = 0;
    for (auto _ : state) {
        auto bufs = SoundManager::synthesise(recipes, static_cast<unsigned>(state.range(0)));
        bytes = 0;
        for (const auto& b : bufs) bytes += b.samples.size() * sizeof(int16_t);
        benchmark::DoNotOptimize(bufs.data());
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["pcm_MB"] = static_cast<double>(bytes) / 1048576.0;
    state.counters["peak_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
}  // namespace

// Argument: threads (1 = single-threaded, 0 = as shipped).
BENCHMARK(synthesiseAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
