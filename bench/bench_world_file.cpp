// Saving and loading the world file for 529 (23 x 23) and 901 (radius 17)
// generated chunks; the file size is reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include "world/world.h"

namespace {

std::vector<ChunkPos> layout(int count) {
    std::vector<ChunkPos> out;
    if (count == 529) {
        for (int x = -11; x <= 11; ++x)
            for (int z = -11; z <= 11; ++z) out.push_back({x, z});
    } else {
        for (int x = -17; x <= 17; ++x)
            for (int z = -17; z <= 17; ++z)
                if (x * x + z * z <= 17 * 17) out.push_back({x, z});
    }
    return out;
}

// One generated world per size, made once and kept for every run.
World& generatedWorld(int count) {
    static std::map<int, std::unique_ptr<World>> worlds;
    auto& w = worlds[count];
    if (!w) {
        w = std::make_unique<World>(WorldThreads::None);
        for (ChunkPos p : layout(count)) {
            Chunk* c = new Chunk(p);
            c->generated.store(true);
            w->generateChunk(*c);
            c->genDone.store(true);
            std::lock_guard<std::mutex> lk(w->chunkMutex);
            w->chunks[p] = c;
        }
    }
    return *w;
}

std::string benchPath(int count) {
    return (std::filesystem::temp_directory_path() / ("dm_bench_world_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(count) + ".vxl"))
        .string();
}

// Keeps the save and load report lines out of the benchmark table.
struct QuietStdout {
    int saved;
    QuietStdout() {
        std::fflush(stdout);
        saved = ::dup(1);
        std::freopen("/dev/null", "w", stdout);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        ::dup2(saved, 1);
        ::close(saved);
    }
};

void BM_WorldSave(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World& w = generatedWorld(count);
    const std::string path = benchPath(count);
    QuietStdout quiet;
    for (auto _ : state)
        if (!w.save(path, 0.0f, 80.0f, 0.0f)) state.SkipWithError("save failed");
    state.counters["chunks"] = static_cast<double>(w.chunks.size());
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove(path);
}

void BM_WorldLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = benchPath(count);
    {
        QuietStdout quiet;
        generatedWorld(count).save(path, 0.0f, 80.0f, 0.0f);
    }
    QuietStdout quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(WorldThreads::None);
        state.ResumeTiming();
        if (!w->load(path)) state.SkipWithError("load failed");
        state.PauseTiming();
        w.reset();  // freeing the chunks is not part of loading
        state.ResumeTiming();
    }
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_WorldSave)->Arg(529)->Arg(901)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldLoad)->Arg(529)->Arg(901)->Unit(benchmark::kMillisecond)->UseRealTime();
