// Terrain generation speed: one chunk through every phase built so far, and
// one column of the fast surface sampler, on one thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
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

// ---- the whole 64 x 64 grid of BM_GenerateChunk, each chunk once, timed one
// by one: the tail is what a player feels as a hitch. The label carries a
// digest of every generated cell, water and lava level of the grid, so two
// builds can be checked for identical terrain from their bench output.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int GRID = 64;

uint64_t gridCellDigest(const Chunk& c, uint64_t h) {
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const uint16_t b = c.get(i);
        h = (h ^ (b & 0xffu)) * 1099511628211ull;
        h = (h ^ (b >> 8)) * 1099511628211ull;
        h = (h ^ c.water(i)) * 1099511628211ull;
        h = (h ^ c.lava(i)) * 1099511628211ull;
    }
    return h;
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Percentile q (0..1) of sorted times, nearest rank.
double percentileOf(const std::vector<double>& sorted, double q) {
    const size_t n = sorted.size();
    size_t rank = static_cast<size_t>(q * static_cast<double>(n) + 0.999999);
    rank = std::clamp<size_t>(rank, 1, n);
    return sorted[rank - 1];
}

void BM_GenerateGrid(benchmark::State& state) {
    World w(WorldThreads::None);
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    w.generateChunk(*c);  // this thread's noise set, outside the timing
    std::vector<double> ms, cpuMs;
    ms.reserve(GRID * GRID);
    cpuMs.reserve(GRID * GRID);
    uint64_t digest = 1469598103934665603ull;
    int i = 0;
    for (auto _ : state) {
        c->pos = {(i % GRID) - GRID / 2, (i / GRID) % GRID - GRID / 2};
        ++i;
        const double cpu0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        w.generateChunk(*c);
        const auto t1 = std::chrono::steady_clock::now();
        cpuMs.push_back(threadCpuMs() - cpu0);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        digest = gridCellDigest(*c, digest);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["p50_ms"] = percentileOf(ms, 0.50);
    state.counters["p99_ms"] = percentileOf(ms, 0.99);
    state.counters["max_ms"] = ms.back();
    // The same figures in this thread's processor time: on a shared machine
    // the wall clock also counts the time other work held the core.
    state.counters["cpu_p50_ms"] = percentileOf(cpuMs, 0.50);
    state.counters["cpu_p99_ms"] = percentileOf(cpuMs, 0.99);
    state.counters["cpu_max_ms"] = cpuMs.back();
    state.counters["over_4ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 4.0)) / static_cast<double>(ms.size());
    char label[64];
    std::snprintf(label, sizeof label, "grid digest %016llx", static_cast<unsigned long long>(digest));
    state.SetLabel(label);
}

}  // namespace

BENCHMARK(BM_GenerateGrid)->Iterations(GRID * GRID)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// ---- cost of vegetation and landforms (phases 5-7) by kind of chunk
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/landforms/landforms.h"
#include "world/gen/vegetation/vegetation.h"

namespace {

enum ChunkKind { FOREST, JUNGLE, MOUNTAIN, MESA, BEACH, OCEAN, KIND_COUNT };
const char* const kKindNames[KIND_COUNT] = {"forest", "jungle", "mountain", "mesa", "beach", "ocean"};
constexpr int kPerKind = 24;

// Column pass only, as the phases before vegetation leave the chunk.
void columnPhases(World& w, Chunk& c, GenContext& ctx) {
    ctx.noise.refresh(w.config);
    ctx.maturity = chunkMaturity(ctx.noise, c.pos.x, c.pos.z);
    ctx.vegDensity = 0.55f * ctx.maturity + 0.65f;
    sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
    columnPass(ctx);
}

int kindOf(const GenContext& ctx, int wl) {
    int count[BIOME_COUNT] = {};
    int high = 0;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            count[ctx.biomeMap[x][z]]++;
            high += ctx.heightMap[x][z] > wl + 50;
        }
    auto most = [&](std::initializer_list<int> bs) {
        int n = 0;
        for (int b : bs) n += count[b];
        return n >= 192;
    };
    if (high >= 192) return MOUNTAIN;
    if (most({BIOME_PLAINS, BIOME_VALLEYS, BIOME_SAVANNA, BIOME_TUNDRA})) return FOREST;
    if (most({BIOME_JUNGLE})) return JUNGLE;
    if (most({BIOME_MESA})) return MESA;
    if (most({BIOME_BEACH})) return BEACH;
    if (most({BIOME_OCEAN})) return OCEAN;
    return -1;
}

// The first kPerKind chunks of each kind on a fixed grid of the default world.
const std::vector<ChunkPos>& chunksOf(int kind) {
    static std::vector<ChunkPos> lists[KIND_COUNT];
    static bool built = false;
    if (!built) {
        built = true;
        World w;
        auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
        for (int r = 0; r < 400; ++r)
            for (int i = 0; i < 400; ++i) {
                c->pos = {(i - 200) * 5 + r % 5, (r - 200) * 5};
                GenContext ctx(w, *c, GenNoise::forThisThread());
                columnPhases(w, *c, ctx);
                const int k = kindOf(ctx, ctx.wl);
                if (k >= 0 && lists[k].size() < kPerKind) lists[k].push_back(c->pos);
                bool full = true;
                for (auto& l : lists) full &= l.size() >= kPerKind;
                if (full) return lists[kind];
            }
    }
    return lists[kind];
}

void BM_GenerationPhases(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const bool withPlants = state.range(1) != 0;
    state.SetLabel(std::string(kKindNames[kind]) + (withPlants ? " +phases 5-7" : " column pass"));
    const std::vector<ChunkPos>& list = chunksOf(kind);
    if (list.empty()) {
        state.SkipWithError("no chunk of this kind on the grid");
        return;
    }
    World w;
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    std::vector<double> ms;
    size_t i = 0;
    for (auto _ : state) {
        c->pos = list[i++ % list.size()];
        const auto t0 = std::chrono::steady_clock::now();
        GenContext ctx(w, *c, GenNoise::forThisThread());
        columnPhases(w, *c, ctx);
        if (withPlants) {
            vegetationPass(ctx);
            erosionGullies(ctx);
            landformPass(ctx);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["chunks"] = static_cast<double>(list.size());
}

}  // namespace

BENCHMARK(BM_GenerationPhases)
    ->ArgsProduct({{FOREST, JUNGLE, MOUNTAIN, MESA, BEACH, OCEAN}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// ---- cost of the landmark phases (sky islands to sanctuaries) on the same chunk sets
#include "world/gen/structures/landmarks.h"

namespace {

// Times `phases` alone on each chunk of the kind, after the phases before
// them (column pass to landforms); median and 95th percentile in counters.
template <class Phases>
void timeAfterLandforms(benchmark::State& state, const std::string& label, Phases phases) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(std::string(kKindNames[kind]) + " " + label);
    const std::vector<ChunkPos>& list = chunksOf(kind);
    if (list.empty()) {
        state.SkipWithError("no chunk of this kind on the grid");
        return;
    }
    World w;
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    std::vector<double> ms;
    size_t i = 0;
    for (auto _ : state) {
        c->pos = list[i++ % list.size()];
        GenContext ctx(w, *c, GenNoise::forThisThread());
        columnPhases(w, *c, ctx);
        vegetationPass(ctx);
        erosionGullies(ctx);
        landformPass(ctx);
        const auto t0 = std::chrono::steady_clock::now();
        phases(ctx);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void BM_LandmarkPhasesByKind(benchmark::State& state) {
    timeAfterLandforms(state, "landmark phases alone", [](GenContext& ctx) {
        skyIslandsPhase(ctx);
        skyCratersPhase(ctx);
        geodeSpiresPhase(ctx);
        spawnRotundaPhase(ctx);
        blackSanctuaryPhase(ctx);
        whiteSanctuaryPhase(ctx);
    });
}

}  // namespace

BENCHMARK(BM_LandmarkPhasesByKind)
    ->DenseRange(FOREST, OCEAN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// ---- the user construct phase: one 20 x 20 x 20 construct at rarity 10
#include <fcntl.h>
#include <unistd.h>

#include "world/gen/structures/user_constructs.h"

static void BM_UserConstructPhase(benchmark::State& state) {
    World w;
    ConstructDef def;
    def.name = "tower20";
    def.sizeX = def.sizeY = def.sizeZ = 20;
    def.blocks.assign(20 * 20 * 20, B_STONE_BRICKS);
    const std::string key = "bench/tower20.vcs";
    w.constructStore.install(key, &def);
    WorldConfig::ConstructPlacement p;
    p.name = key, p.rarity = 10, p.biome = 0;
    w.config.constructs = {p};
    auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
    // The phase's report lines go to standard error: kept out of the terminal.
    std::fflush(stderr);
    const int savedErr = dup(2), nul = open("/dev/null", O_WRONLY);
    dup2(nul, 2);
    int i = 0, hosts = 0;
    for (auto _ : state) {
        c->pos = {(i % 64) - 32, (i / 64) % 64 - 32};
        ++i;
        GenContext ctx(w, *c, GenNoise::forThisThread());
        columnPhases(w, *c, ctx);
        const auto t0 = std::chrono::steady_clock::now();
        userConstructsPhase(ctx);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        hosts = placeConstructHosts(ctx.canvas, p, def, ctx.noise, w.config);
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
    std::fflush(stderr);
    dup2(savedErr, 2);
    close(savedErr);
    close(nul);
    state.counters["hosts_per_chunk"] = hosts;
}
BENCHMARK(BM_UserConstructPhase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// ---- cost of the underground phases (8-14) on the same chunk sets: the cave
// phase alone (range 1 = 0) and all of them (range 1 = 1)
#include "world/gen/underground/underground.h"

namespace {

void BM_UndergroundPhasesByKind(benchmark::State& state) {
    if (state.range(1) != 0) timeAfterLandforms(state, "phases 8-14", undergroundPhases);
    else timeAfterLandforms(state, "cave phase", cavesPhase);
}

}  // namespace

BENCHMARK(BM_UndergroundPhasesByKind)
    ->ArgsProduct({{FOREST, JUNGLE, MOUNTAIN, MESA, BEACH, OCEAN}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// ---- cost of the dungeon phases (Dragon Citadel, Desert Pyramid): on the
// chunk sets (range 0 = kind), and on a chunk inside a pyramid and a chunk of
// a citadel (every cell a host, small biomes so deserts lie near the origin)
#include "world/gen/dungeons/citadel.h"
#include "world/gen/dungeons/pyramid.h"

namespace {

void dungeonPhases(GenContext& ctx) {
    dragonCitadelPhase(ctx);
    desertPyramidPhase(ctx);
}

void BM_DungeonPhasesByKind(benchmark::State& state) {
    timeAfterLandforms(state, "dungeon phases alone", dungeonPhases);
}

void BM_DungeonPhasesOnAStructure(benchmark::State& state) {
    const bool citadel = state.range(0) != 0;
    World w;
    w.config.biomeSize = 0.0f;
    w.config.pyramidRarity = 1;
    w.config.citadelRarity = 1;
    ChunkPos pos{0, 0};
    bool found = false;
    for (int i = -40; i <= 40 && !found; ++i)
        for (int j = -40; j <= 40 && !found; ++j) {
            PyramidSite p;
            CitadelSite s;
            if (citadel && citadelBuilt(i / 10, j / 10, GenNoise::forThisThread(), w.config, s)) {
                pos = {floorDiv(s.ox, 16), floorDiv(s.oz, 16)};
                found = true;
            } else if (!citadel && pyramidBuilt(i, j, GenNoise::forThisThread(), w.config, p)) {
                pos = {floorDiv(p.X, 16), floorDiv(p.Z, 16)};
                found = true;
            }
        }
    if (!found) {
        state.SkipWithError("no structure found");
        return;
    }
    state.SetLabel(citadel ? "citadel origin chunk" : "pyramid origin chunk");
    auto c = std::make_unique<Chunk>(pos);
    std::vector<double> ms;
    for (auto _ : state) {
        GenContext ctx(w, *c, GenNoise::forThisThread());
        columnPhases(w, *c, ctx);
        const auto t0 = std::chrono::steady_clock::now();
        dungeonPhases(ctx);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

}  // namespace

BENCHMARK(BM_DungeonPhasesByKind)->DenseRange(FOREST, OCEAN)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_DungeonPhasesOnAStructure)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// ---- the two ship phases (27-28): their window scans at default rarity on
// the chunk sets above, and an ocean chunk at rarity 1 (slices of every host)
#include "world/gen/ships/ships.h"

namespace {

void BM_ShipPhasesByKind(benchmark::State& state) {
    timeAfterLandforms(state, "ship phases", [](GenContext& ctx) {
        sunkenShipPhase(ctx);
        pirateShipPhase(ctx);
    });
}

void BM_ShipPhasesRarityOne(benchmark::State& state) {
    const bool pirate = state.range(0) != 0;
    state.SetLabel(pirate ? "ocean, pirate ships at rarity 1" : "ocean, wrecks at rarity 1");
    const std::vector<ChunkPos>& list = chunksOf(OCEAN);
    if (list.empty()) {
        state.SkipWithError("no ocean chunk on the grid");
        return;
    }
    World w;
    w.config.sunkenShipRarity = 1;
    w.config.pirateShipRarity = 1;
    auto c = std::make_unique<Chunk>(list[0]);
    GenContext ctx(w, *c, GenNoise::forThisThread());
    columnPhases(w, *c, ctx);
    for (auto _ : state) {
        if (pirate) pirateShipPhase(ctx);
        else sunkenShipPhase(ctx);
        ctx.chests.clear();
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
}

}  // namespace

BENCHMARK(BM_ShipPhasesByKind)->DenseRange(FOREST, OCEAN)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ShipPhasesRarityOne)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// ---- the starter-structure phases: starter house, villages, obelisks
#include "world/gen/structures/obelisks.h"
#include "world/gen/structures/starter_house.h"
#include "world/gen/column_probe.h"
#include "world/gen/gen_utils.h"
#include "world/gen/villages/village.h"

namespace {

void starterPhases(GenContext& ctx) {
    starterHousePhase(ctx);
    villagePhase(ctx);
    obeliskPhase(ctx);
}

void BM_StarterPhasesByKind(benchmark::State& state) {
    timeAfterLandforms(state, "starter-structure phases alone", starterPhases);
    // Tens of nanoseconds print as "60u" ms, easily read as 0.06 ms: give them in ns.
    if (state.counters.count("median_ms")) {
        state.counters["median_ns"] = state.counters["median_ms"].value * 1e6;
        state.counters["p95_ns"] = state.counters["p95_ms"].value * 1e6;
    }
}

// A fresh chunk at pos through the phases before the starter structures.
struct Landformed {
    std::unique_ptr<Chunk> c;
    std::unique_ptr<GenContext> ctx;
    Landformed(World& w, ChunkPos pos)
        : c(std::make_unique<Chunk>(pos)), ctx(std::make_unique<GenContext>(w, *c, GenNoise::forThisThread())) {
        columnPhases(w, *c, *ctx);
        vegetationPass(*ctx);
        erosionGullies(*ctx);
        landformPass(*ctx);
    }
};

// The starter phases on a fresh chunk at pos, their time the iteration's
// manual time; microseconds.
double starterPhasesAt(benchmark::State& state, World& w, ChunkPos pos) {
    Landformed l(w, pos);
    const auto t0 = std::chrono::steady_clock::now();
    starterPhases(*l.ctx);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    benchmark::DoNotOptimize(l.c->blocks[cellIndex(8, 100, 8)]);
    return s * 1e6;
}

// Seed 4 builds the village of cell (0, -1) at (514, -508): chunk (32, -32)
// holds its centre; chunk (37, -32) has the village in its window but lies
// beyond its reach. The chunk at the centre of a refused site pays for the
// site test and builds nothing. Manual time: the phases alone, per chunk.
void BM_VillagePhaseChunk(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    World w;
    w.config.seed = 4;
    ChunkPos where{32, -32};
    if (which == 1) where = {37, -32};
    if (which == 2) {
        bool found = false;
        for (int gx = -3; gx <= 3 && !found; ++gx)
            for (int gz = -3; gz <= 3 && !found; ++gz) {
                VillageSpot s;
                if (!villageCandidate(gx, gz, s) || villageBuilt(gx, gz, w, GenNoise::forThisThread(), s)) continue;
                where = {floorDiv(s.cx, 16), floorDiv(s.cz, 16)};
                found = true;
            }
        if (!found) {
            state.SkipWithError("no refused site near the origin");
            return;
        }
    }
    const char* const labels[] = {"inside the disc", "in the window, out of reach", "a refused site's centre"};
    state.SetLabel(labels[which]);
    std::vector<double> us;
    for (auto _ : state) us.push_back(starterPhasesAt(state, w, where));
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
}

// Every chunk the village of cell (-1, -1) reaches under seed 1 (a cottage,
// a forge, a hall, two watchtowers, the fishing hall, two barns), one a
// round: the starter phases' time per chunk, and the surface look-ups that
// go to the column probe (columns outside the chunk that the village does
// not level) besides the site test's five samples.
void BM_VillagePhaseEveryChunk(benchmark::State& state) {
    World w;
    w.config.seed = 1;
    VillageSpot s;
    if (!villageBuilt(-1, -1, w, GenNoise::forThisThread(), s)) {
        state.SkipWithError("no village in cell (-1, -1)");
        return;
    }
    std::vector<ChunkPos> chunks;
    for (int cx = floorDiv(s.cx - VILLAGE_REACH, 16); cx <= floorDiv(s.cx + VILLAGE_REACH, 16); ++cx)
        for (int cz = floorDiv(s.cz - VILLAGE_REACH, 16); cz <= floorDiv(s.cz + VILLAGE_REACH, 16); ++cz)
            chunks.push_back({cx, cz});
    int probes = 0, mostProbes = 0;
    for (const ChunkPos& p : chunks) {
        Landformed l(w, p);
        int n = 0;
        VillageEnv env;
        env.wl = l.ctx->wl;
        const WorldConfig cfg = w.config;
        env.groundAt = [&](int x, int z) {
            ++n;
            return probeColumn(l.ctx->noise, cfg, x, z).height - 1;
        };
        placeVillages(l.ctx->canvas, w, l.ctx->noise, env);
        probes += n;
        mostProbes = std::max(mostProbes, n);
    }
    std::vector<double> us;
    size_t i = 0;
    for (auto _ : state) us.push_back(starterPhasesAt(state, w, chunks[i++ % chunks.size()]));
    std::sort(us.begin(), us.end());
    state.SetLabel("every chunk of a village with every building");
    state.counters["chunks"] = static_cast<double>(chunks.size());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["max_us"] = us.back();
    state.counters["probes_per_chunk"] = static_cast<double>(probes) / static_cast<double>(chunks.size());
    state.counters["probes_max"] = mostProbes;
}

}  // namespace

BENCHMARK(BM_StarterPhasesByKind)->DenseRange(FOREST, OCEAN)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_VillagePhaseChunk)->DenseRange(0, 2)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VillagePhaseEveryChunk)->UseManualTime()->Iterations(162)->Unit(benchmark::kMicrosecond);

// ---- a Desert Pyramid's window: the pyramid phase (shell, the levels with
// their puzzle rooms, traps, loot and records) on each of the 25 chunks that
// build it, and the whole generation of those chunks (slider at its lowest)
namespace {

// Times, over and over, each of the 25 chunks of the 5 x 5 window around
// chunk (cx, cz): `phase` alone after the column phases, or (phase null) the
// whole generation of the chunk; median and maximum in counters.
void timeWindowChunks(benchmark::State& state, World& w, int cx, int cz, void (*phase)(GenContext&)) {
    auto c = std::make_unique<Chunk>(ChunkPos{cx, cz});
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        c->pos = {cx - 2 + k % 5, cz - 2 + (k / 5) % 5};
        ++k;
        if (!phase) {
            const auto t0 = std::chrono::steady_clock::now();
            w.generateChunk(*c);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        } else {
            GenContext ctx(w, *c, GenNoise::forThisThread());
            columnPhases(w, *c, ctx);
            const auto t0 = std::chrono::steady_clock::now();
            phase(ctx);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

void BM_PyramidWindowChunks(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    World w(WorldThreads::None);
    w.config.biomeSize = 0.0f;
    w.config.pyramidRarity = 20;
    PyramidSite s;
    bool found = false;
    for (int r = 0; r < 60 && !found; ++r)
        for (int i = -r; i <= r && !found; ++i)
            for (int j = -r; j <= r && !found; ++j)
                if (std::max(std::abs(i), std::abs(j)) == r && pyramidBuilt(i, j, GenNoise::forThisThread(), w.config, s))
                    found = true;
    if (!found) {
        state.SkipWithError("no pyramid found");
        return;
    }
    state.SetLabel(whole ? "whole generation per window chunk" : "pyramid phase per window chunk");
    timeWindowChunks(state, w, floorDiv(s.X, 16), floorDiv(s.Z, 16), whole ? nullptr : desertPyramidPhase);
}

}  // namespace

BENCHMARK(BM_PyramidWindowChunks)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// ---- the Tundra Catacomb phase: on the chunk sets (range 0 = kind), and on
// each of the 25 chunks of a catacomb's window (slider at its lowest)
#include "world/gen/dungeons/catacomb.h"

namespace {

void BM_CatacombPhaseByKind(benchmark::State& state) {
    timeAfterLandforms(state, "catacomb phase alone", tundraCatacombPhase);
}

void BM_CatacombWindowChunks(benchmark::State& state) {
    World w(WorldThreads::None);
    w.config.biomeSize = 0.0f;
    w.config.catacombRarity = 10;
    CatacombSite s;
    bool found = false;
    for (int r = 0; r < 80 && !found; ++r)
        for (int i = -r; i <= r && !found; ++i)
            for (int j = -r; j <= r && !found; ++j)
                if (std::max(std::abs(i), std::abs(j)) == r && catacombBuilt(i, j, GenNoise::forThisThread(), w.config, s))
                    found = true;
    if (!found) {
        state.SkipWithError("no catacomb found");
        return;
    }
    state.SetLabel("catacomb phase per window chunk");
    timeWindowChunks(state, w, s.ox, s.oz, tundraCatacombPhase);
}

}  // namespace

BENCHMARK(BM_CatacombPhaseByKind)->DenseRange(FOREST, OCEAN)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CatacombWindowChunks)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// ---- the tower phases (29-31): at default rarity on the chunk sets above,
// and one keep chunk at rarity 1 (paving, clearing, dungeon levels)
#include "world/gen/towers/guard_tower.h"
#include "world/gen/towers/lighthouse.h"
#include "world/gen/towers/rook_keep.h"

namespace {

void BM_TowerPhasesByKind(benchmark::State& state) {
    timeAfterLandforms(state, "tower phases", [](GenContext& ctx) {
        guardTowerPhase(ctx);
        rookKeepPhase(ctx);
        lighthousePhase(ctx);
    });
}

void BM_RookKeepChunk(benchmark::State& state) {
    World w;
    w.config.rookKeepRarity = 1;
    const int wl = guardedWaterLevel(w.config.waterLevel);
    ChunkPos host{0, 0};
    bool found = false;
    for (int cx = 1; cx < 40 && !found; ++cx) {
        uint32_t k2 = 0;
        const int H = probeColumn(w.config, cx * 16 + 8, 8).height;
        if (rookKeepSite(cx, 0, 1, k2) && rookKeepHeightAccepts(H, wl) && rookKeepFloors(k2, H).size() >= 2) {
            host = {cx, 0};
            found = true;
        }
    }
    if (!found) {
        state.SkipWithError("no keep chunk on the row");
        return;
    }
    state.SetLabel("keep chunk at rarity 1");
    auto c = std::make_unique<Chunk>(host);
    GenContext ctx(w, *c, GenNoise::forThisThread());
    columnPhases(w, *c, ctx);
    for (auto _ : state) {
        rookKeepPhase(ctx);
        ctx.chests.clear();
        benchmark::DoNotOptimize(c->blocks[cellIndex(8, 100, 8)]);
    }
}

}  // namespace

BENCHMARK(BM_TowerPhasesByKind)->DenseRange(FOREST, OCEAN)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_RookKeepChunk)->Unit(benchmark::kMillisecond)->MinTime(0.5);
