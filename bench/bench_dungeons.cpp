// Dungeon rooms at run time: main-thread time of World::tickFloodRooms per
// frame while an 11 x 11 x 6 flood room fills (one layer a frame) and in the
// frame that drains it, opens the exit and places the reward.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "world/world.h"

namespace {

Chunk* loadAirChunk(World& w, int cx, int cz) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = new Chunk({cx, cz});
    c->generated.store(true);
    c->genDone.store(true);
    w.chunks[{cx, cz}] = c;
    return c;
}

void BM_FloodRoomFrames(benchmark::State& state) {
    const bool drain = state.range(0) != 0;
    World w(WorldThreads::None);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) loadAirChunk(w, cx, cz);
    // The room straddles the border of chunks (0, 0) and (1, 0), as a
    // pyramid's room may.
    DungeonFloodRoom room;
    room.trigger = {15, 60, 7};
    room.roomMin = {10, 61, 2};
    room.roomMax = {20, 66, 12};
    room.exit = {15, 61, 12};
    room.chest = {15, 62, 3};
    room.tier = 1;
    const glm::vec3 plate(15.5f, 61.0f, 7.5f), top(12.5f, 66.0f, 4.5f);
    std::vector<double> ms;
    uint64_t key = 0;
    auto timed = [&](glm::vec3 at, float dt, bool keep) {
        const auto t0 = std::chrono::steady_clock::now();
        w.tickFloodRooms(at, dt);
        if (keep) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    for (auto _ : state) {
        state.PauseTiming();
        w.floodRooms.clear();
        w.registerFloodRoom(++key, room);
        w.tickFloodRooms(plate, 0.0f);  // arms and shuts the exit
        state.ResumeTiming();
        // Six frames, one new layer each, then the frame at the top that
        // drains, opens and pays (the water is gone for the next round).
        for (int f = 0; f < 6; ++f) timed(plate, f == 0 ? 0.0f : 1.5f, !drain);
        timed(top, 1.5f, drain);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_frame_ms"] = ms[ms.size() / 2];
    state.counters["max_frame_ms"] = ms.back();
    state.SetLabel(drain ? "drain frame" : "filling frames");
}

}  // namespace

BENCHMARK(BM_FloodRoomFrames)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
