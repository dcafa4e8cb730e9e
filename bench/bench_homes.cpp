// The two measures of a home on the main thread while the chunk workers
// generate further out, as in the game: the decoration count of the fixed
// 21 x 11 x 21 box around a deed, and the room scan of a deed in an open
// field, which runs its full 3,000 cells before it gives up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "generated_area.h"
#include "guilds/home_rules.h"
#include "world/world.h"

namespace {

struct BusyWorld {
    std::unique_ptr<World> world = std::make_unique<World>(WorldThreads::Start);
    glm::ivec3 deed{0};
    BusyWorld() {
        World& w = *world;
        generateChunksAround(w, 3);
        int y = 0;
        w.getSurfaceBlock(0, 0, &y);
        deed = glm::ivec3(0, y + 1, 0);
        // Work for the generation threads for the length of the run.
        std::vector<ChunkPos> far;
        for (int cx = 12; cx < 40; ++cx)
            for (int cz = -14; cz < 14; ++cz) far.push_back({cx, cz});
        w.queueForGeneration(far);
    }
};

BusyWorld& busy() {
    static BusyWorld b;
    return b;
}

void BM_DecorScore_FixedBox(benchmark::State& st) {
    BusyWorld& b = busy();
    const glm::ivec3 lo(b.deed.x - 10, b.deed.y, b.deed.z - 10), hi(b.deed.x + 10, b.deed.y + 10, b.deed.z + 10);
    for (auto _ : st) benchmark::DoNotOptimize(calcDecorScore(b.world.get(), lo, hi));
}
BENCHMARK(BM_DecorScore_FixedBox)->Unit(benchmark::kMillisecond);

void BM_ScanEnclosed_OpenField(benchmark::State& st) {
    BusyWorld& b = busy();
    glm::ivec3 lo, hi;
    for (auto _ : st) benchmark::DoNotOptimize(scanEnclosedVolume(b.world.get(), b.deed, 3000, lo, hi));
}
BENCHMARK(BM_ScanEnclosed_OpenField)->Unit(benchmark::kMillisecond);

}  // namespace
