// Saving and loading the world file for 529 (23 x 23) and 901 (radius 17)
// generated chunks; the file size is reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <zlib.h>

#include "tests/support/mesh_scenes.h"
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

// The generated world of count chunks saved to the bench's file; its path.
std::string savedBenchWorld(int count) {
    const std::string path = benchPath(count);
    QuietStdout quiet;
    generatedWorld(count).save(path, 0.0f, 80.0f, 0.0f);
    return path;
}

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
    const std::string path = savedBenchWorld(count);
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

// Tearing down a world of the same chunks, loaded from the same file: every
// chunk freed and its memory handed back. Set beside BM_WorldLoad.
void BM_WorldTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = savedBenchWorld(count);
    QuietStdout quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(WorldThreads::None);
        if (!w->load(path)) state.SkipWithError("load failed");
        state.ResumeTiming();
        w.reset();
    }
    std::filesystem::remove(path);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The floor for loading: reading the same file and inflating its payload.
void BM_ReadAndInflate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = savedBenchWorld(count);
    for (auto _ : state) {
        const std::string file = readBytes(path);
        uint32_t raw = 0, packed = 0;
        std::memcpy(&raw, file.data() + 8, 4);
        std::memcpy(&packed, file.data() + 12, 4);
        std::vector<uint8_t> out(raw);
        uLongf n = raw;
        if (uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(file.data()) + 16, packed) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    std::filesystem::remove(path);
}

// The floor for saving: deflating the same raw bytes at the same level and a
// synced write of the result.
void BM_DeflateAndWrite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = savedBenchWorld(count);
    const std::string file = readBytes(path);
    uint32_t raw = 0, packed = 0;
    std::memcpy(&raw, file.data() + 8, 4);
    std::memcpy(&packed, file.data() + 12, 4);
    std::vector<uint8_t> payload(raw);
    uLongf n = raw;
    uncompress(payload.data(), &n, reinterpret_cast<const Bytef*>(file.data()) + 16, packed);
    const std::string out = path + ".raw";
    for (auto _ : state) {
        std::string z(compressBound(raw), '\0');
        uLongf zn = z.size();
        compress2(reinterpret_cast<Bytef*>(z.data()), &zn, payload.data(), raw, 1);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, z.data(), zn) != static_cast<ssize_t>(zn) || ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        if (fd >= 0) ::close(fd);
    }
    std::filesystem::remove(out);
    std::filesystem::remove(path);
}

// Bytes each loaded chunk keeps for cells, levels and meta, averaged over
// the generated benchmark terrain (529 chunks) and over an ocean-heavy area.
double bytesPerChunk(World& w) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    size_t sum = 0;
    for (const auto& kv : w.chunks) sum += kv.second->storeBytes();
    return w.chunks.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(w.chunks.size());
}

World& oceanWorld() {
    static std::unique_ptr<World> w;
    if (w) return *w;
    w = std::make_unique<World>(WorldThreads::None);
    // The first chunk of open water along a fixed search path, and 9 x 9 around it.
    World probe(WorldThreads::None);
    ChunkPos centre{0, 0};
    for (int i = 0; i < 400; ++i) {
        Chunk c({(i % 20) * 23 - 230, (i / 20) * 23 - 230});
        probe.generateChunk(c);
        if (mesh_scenes::landOf(c) == mesh_scenes::Ocean) {
            centre = c.pos;
            break;
        }
    }
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            Chunk* c = new Chunk({centre.x + dx, centre.z + dz});
            c->generated.store(true);
            w->generateChunk(*c);
            c->genDone.store(true);
            std::lock_guard<std::mutex> lk(w->chunkMutex);
            w->chunks[c->pos] = c;
        }
    return *w;
}

void BM_ChunkStoreBytes(benchmark::State& state) {
    World& w = state.range(0) == 0 ? generatedWorld(529) : oceanWorld();
    double bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = bytesPerChunk(w));
    state.counters["KB_per_chunk"] = bytes / 1024.0;
    size_t water = 0;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (const auto& kv : w.chunks) water += kv.second->hasWaterLevels();
    }
    state.counters["with_water_levels"] = static_cast<double>(water);
    state.counters["chunks"] = static_cast<double>(w.chunks.size());
}

}  // namespace

// 0: the 529 generated chunks of the save benchmark; 1: 81 chunks around open water.
BENCHMARK(BM_ChunkStoreBytes)->Arg(0)->Arg(1)->Iterations(1);
BENCHMARK(BM_ReadAndInflate)->Arg(529)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeflateAndWrite)->Arg(529)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldSave)->Arg(529)->Arg(901)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldLoad)->Arg(529)->Arg(901)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldTeardown)->Arg(529)->Arg(901)->Unit(benchmark::kMillisecond)->UseRealTime();
