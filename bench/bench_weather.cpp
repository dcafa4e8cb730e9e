// The weather and the calendar per frame on a loaded flat fixture in a
// blizzard in mid-winter, with the player standing still.
#include <benchmark/benchmark.h>

#include "environment/weather/block_access.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"
#include "world/world.h"

namespace {

// The same reads and the same edit routine, but the accepted snow is written
// without re-meshing, so a frame measures the weather's own work.
struct NoMeshAccess : WorldBlockAccess {
    using WorldBlockAccess::WorldBlockAccess;
    std::vector<EditVerdict> edit(const EditRequest&, const std::vector<CellEdit>& edits) override {
        std::vector<EditVerdict> v;
        for (const CellEdit& e : edits) {
            int cx, cz, lx, lz;
            worldToChunk(e.cell.x, e.cell.z, cx, cz, lx, lz);
            std::lock_guard<std::mutex> lk(world.chunkMutex);
            if (Chunk* c = world.findChunkLocked(cx, cz)) c->set(cellIndex(lx, e.cell.y, lz), e.block);
            v.push_back(EditVerdict::Accepted);
        }
        return v;
    }
};

struct Scene {
    World world{WorldThreads::None};
    Scene() {
        for (int cx = -3; cx <= 3; ++cx)
            for (int cz = -3; cz <= 3; ++cz) {
                Chunk* c = new Chunk({cx, cz});
                for (int lx = 0; lx < 16; ++lx)
                    for (int lz = 0; lz < 16; ++lz)
                        for (int y = 0; y <= 64; ++y) c->set(cellIndex(lx, y, lz), y == 64 ? B_DIRT : B_STONE);
                c->generated.store(true);
                c->genDone.store(true);
                world.chunks[{cx, cz}] = c;
            }
        reseedWeatherRng(42);
        WeatherSystem& ws = *WeatherSystem::get();
        ws = WeatherSystem{};
        ws.fillPools();
        ws.forceWeather(WT_BLIZZARD);
        ws.playerPos = glm::vec3(0.5f, 65.0f, 0.5f);
        SeasonSystem& cal = *SeasonSystem::get();
        cal = SeasonSystem{};
        cal.day = 300;
        cal.season = 3;
        cal.snowAccum = 200.0f;
    }
};

void BM_WeatherUpdate(benchmark::State& state) {
    Scene scene;
    WorldBlockAccess access(scene.world);
    WeatherSystem& ws = *WeatherSystem::get();
    for (auto _ : state) {
        ws.weatherTimer = 0.0f;
        ws.updateOver(1.0f / 60.0f, &access, glm::vec3(0, 1, 0));
    }
}
BENCHMARK(BM_WeatherUpdate)->Unit(benchmark::kMicrosecond);

// With the calendar's snow edits: placement every 0.25 s of frames at 60 per second.
void BM_WeatherAndSnowEdits(benchmark::State& state) {
    Scene scene;
    NoMeshAccess access(scene.world);
    WeatherSystem& ws = *WeatherSystem::get();
    SeasonSystem& cal = *SeasonSystem::get();
    int frame = 0;
    for (auto _ : state) {
        ws.weatherTimer = 0.0f;
        ws.updateOver(1.0f / 60.0f, &access, glm::vec3(0, 1, 0));
        cal.updateOver(1.0f / 60.0f, &access, &ws, 0.5f, 65.0f, 0.5f);
        // Keep the ground bare so every placement step finds work.
        if (++frame % 600 == 0) {
            state.PauseTiming();
            for (const glm::ivec3& c : cal.placedSnow) access.edit({}, {{c, B_AIR}});
            cal.placedSnow.clear();
            state.ResumeTiming();
        }
    }
    state.counters["snow"] = static_cast<double>(cal.placedSnow.size());
}
BENCHMARK(BM_WeatherAndSnowEdits)->Unit(benchmark::kMicrosecond);

// Writes a cell with no meshing, for putting the ground back between runs.
void raw(World& world, int x, int y, int z, BlockType b) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    std::lock_guard<std::mutex> lk(world.chunkMutex);
    if (Chunk* c = world.findChunkLocked(cx, cz)) c->set(cellIndex(lx, y, lz), b);
}

// Grass over stone on chunks -r..r, with a tree (log column, leaf crown) every
// `treeStep` blocks; 0: no trees.
void grassland(World& world, int r, int treeStep) {
    for (int cx = -r; cx <= r; ++cx)
        for (int cz = -r; cz <= r; ++cz) {
            Chunk* c = new Chunk({cx, cz});
            for (int lx = 0; lx < 16; ++lx)
                for (int lz = 0; lz < 16; ++lz) {
                    for (int y = 0; y <= 64; ++y) c->set(cellIndex(lx, y, lz), y == 64 ? B_GRASS : B_STONE);
                    if (treeStep == 0 || lx % treeStep != 2 || lz % treeStep != 2) continue;
                    for (int y = 65; y <= 69; ++y) c->set(cellIndex(lx, y, lz), B_WOOD);
                    for (int dx = -2; dx <= 2; ++dx)
                        for (int dz = -2; dz <= 2; ++dz)
                            for (int y = 68; y <= 71; ++y) {
                                const int x = lx + dx, z = lz + dz;
                                if (x < 0 || x > 15 || z < 0 || z > 15 || (dx == 0 && dz == 0 && y < 70)) continue;
                                c->set(cellIndex(x, y, z), B_LEAVES);
                            }
                }
            c->generated.store(true);
            c->genDone.store(true);
            world.chunks[{cx, cz}] = c;
        }
}

// A storm with three tornados over a burning forest: the weather's own work
// per frame (edits written without re-meshing).
void BM_StormUpdate(benchmark::State& state) {
    World world(WorldThreads::None);
    grassland(world, 4, 6);
    NoMeshAccess access(world);
    reseedWeatherRng(42);
    WeatherSystem& ws = *WeatherSystem::get();
    ws = WeatherSystem{};
    ws.fillPools();
    ws.forceWeather(WT_STORMY);
    ws.playerPos = glm::vec3(0.5f, 65.0f, 0.5f);
    auto keepUp = [&] {
        for (int i = 0; ws.tornados.size() < 3; ++i) {
            ws.spawnTornado(glm::vec3(-20.0f + 20.0f * static_cast<float>(ws.tornados.size()), 64.0f, -20.0f));
            ws.tornados.back().age = 0.3f * ws.tornados.back().life;  // full strength
            ws.tornados.back().speed = 0.5f;
        }
        for (int x = -40; x <= 40 && ws.fireCells.size() < 200; x += 6)
            for (int z = -40; z <= 40; z += 6) ws.igniteBlockTimed(x, 71, z, &access, 40.0f);
    };
    keepUp();
    int frame = 0;
    for (auto _ : state) {
        ws.weatherTimer = 0.0f;
        ws.updateOver(1.0f / 60.0f, &access, glm::vec3(0, 1, 0));
        if (++frame % 60 == 0) {
            state.PauseTiming();
            keepUp();
            state.ResumeTiming();
        }
    }
    state.counters["fires"] = static_cast<double>(ws.fireCells.size());
    state.counters["carried"] = static_cast<double>(ws.tornadoTaken - ws.tornadoPlaced - ws.tornadoLost);
}
BENCHMARK(BM_StormUpdate)->Unit(benchmark::kMicrosecond);

// Meshed grassland whose middle is put back before every run; counts mesh builds.
struct RemeshScene {
    World world{WorldThreads::None};
    WorldBlockAccess access{world};
    WeatherSystem& ws = *WeatherSystem::get();
    int meshes = 0, half;
    explicit RemeshScene(int r) : half(10 * r) {
        grassland(world, r, 0);
        ws = WeatherSystem{};
        reseedWeatherRng(42);
        world.onMeshBuilt = [this](Chunk&, bool) { ++meshes; };
    }
    void restore() {
        for (int x = -half; x <= half; ++x)
            for (int z = -half; z <= half; ++z)
                for (int y = 50; y <= 80; ++y) raw(world, x, y, z, y == 64 ? B_GRASS : y < 64 ? B_STONE : B_AIR);
    }
    void count(benchmark::State& state) {
        state.counters["meshes"] = benchmark::Counter(meshes, benchmark::Counter::kAvgIterations);
    }
};

// The frame a size-3 comet lands: crater, rubble and the re-meshing of every touched chunk.
void BM_CometImpactFrame(benchmark::State& state) {
    RemeshScene sc(2);
    for (auto _ : state) {
        state.PauseTiming();
        sc.restore();
        sc.ws.comets.clear();
        sc.ws.spawnComet(glm::vec3(0.5f, 64.5f, 0.5f), 3.0f);
        sc.ws.comets[0].pos = glm::vec3(0.5f, 65.6f, 0.5f);
        state.ResumeTiming();
        EditBatchScope batch(&sc.access);
        sc.ws.updateComets(1.0f / 60.0f, &sc.access);
    }
    sc.count(state);
}
BENCHMARK(BM_CometImpactFrame)->Unit(benchmark::kMillisecond);

// One second (60 frames) of a full-strength tornado tearing up grass, re-meshing included.
void BM_TornadoSecond(benchmark::State& state) {
    RemeshScene sc(3);
    for (auto _ : state) {
        state.PauseTiming();
        sc.restore();
        sc.ws.tornados.clear();
        sc.ws.spawnTornado(glm::vec3(0.5f, 64.0f, 0.5f));
        sc.ws.tornados[0].age = 0.3f * sc.ws.tornados[0].life;
        sc.ws.tornados[0].speed = 0.5f;
        state.ResumeTiming();
        for (int f = 0; f < 60; ++f) {
            EditBatchScope batch(&sc.access);
            sc.ws.updateTornados(1.0f / 60.0f, &sc.access);
        }
    }
    state.counters["taken"] =
        benchmark::Counter(static_cast<double>(sc.ws.tornadoTaken), benchmark::Counter::kAvgIterations);
    sc.count(state);
}
BENCHMARK(BM_TornadoSecond)->Unit(benchmark::kMillisecond);

}  // namespace
