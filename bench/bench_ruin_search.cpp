// The ruin search of a death frame with an extreme alignment: 301 x 301 chunk
// hashes around the player and the surface samples of the ruins found.
#include <benchmark/benchmark.h>

#include "world/marble_ruins.h"
#include "world/world.h"

static void BM_NearestBlackRuin(benchmark::State& state) {
    World w;  // seed 1337, 1 in 15625 chunks
    glm::vec3 place;
    for (auto _ : state) {
        bool found = nearestMarbleRuin(w, MarbleRuin::Black, glm::vec3(0.5f, 90.0f, 0.5f), place);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_NearestBlackRuin)->Unit(benchmark::kMillisecond);

static void BM_NearestWhiteRuin(benchmark::State& state) {
    World w;
    glm::vec3 place;
    for (auto _ : state) {
        bool found = nearestMarbleRuin(w, MarbleRuin::White, glm::vec3(-1234.5f, 90.0f, 987.5f), place);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_NearestWhiteRuin)->Unit(benchmark::kMillisecond);
