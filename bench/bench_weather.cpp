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

}  // namespace
