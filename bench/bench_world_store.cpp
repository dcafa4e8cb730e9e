// Cost of one block query against the chunk store, alone and with four threads
// taking the same chunk lock. Queries hit random cells of a 5 x 5 chunk area.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <mutex>

#include "tests/support/world_fixture.h"  // addChunk: an empty chunk marked generated
#include "world/world.h"

namespace {

constexpr int kRadius = 2;  // chunks -2..2 on both axes
constexpr int kCoords = 4096;

struct Cell {
    int x, y, z;
};

// Stone up to y 60, a water layer, some logs and ladders, air above: both
// answers of isSolid occur.
struct BenchWorld {
    World world;
    std::array<Cell, kCoords> cells{};

    BenchWorld() {
        for (int cx = -kRadius; cx <= kRadius; ++cx)
            for (int cz = -kRadius; cz <= kRadius; ++cz) {
                Chunk* c = addChunk(world, cx, cz);
                for (int lx = 0; lx < CHUNK_W; ++lx)
                    for (int lz = 0; lz < CHUNK_W; ++lz) {
                        for (int y = 0; y <= 60; ++y) c->set(cellIndex(lx, y, lz), B_STONE);
                        for (int y = 61; y <= 64; ++y) c->set(cellIndex(lx, y, lz), B_WATER);
                        if ((lx + lz) % 5 == 0)
                            for (int y = 65; y <= 70; ++y) c->set(cellIndex(lx, y, lz), B_WOOD);
                        if ((lx * 3 + lz) % 7 == 0) c->set(cellIndex(lx, 65, lz), B_LADDER);
                    }
            }
        // Fixed pseudo-random cells, the same on every run.
        uint32_t s = 12345u;
        auto next = [&s](uint32_t n) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int>((s >> 8) % n);
        };
        const int span = (2 * kRadius + 1) * CHUNK_W;
        for (Cell& c : cells) {
            c.x = next(span) - kRadius * CHUNK_W;
            c.z = next(span) - kRadius * CHUNK_W;
            c.y = next(CHUNK_H);
        }
    }
};

BenchWorld& benchWorld() {
    static BenchWorld bw;  // built once, before any timed loop
    return bw;
}

void BM_GetBlock(benchmark::State& state) {
    BenchWorld& bw = benchWorld();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        const Cell& c = bw.cells[i++ & (kCoords - 1)];
        benchmark::DoNotOptimize(bw.world.getBlock(c.x, c.y, c.z));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IsSolid(benchmark::State& state) {
    BenchWorld& bw = benchWorld();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        const Cell& c = bw.cells[i++ & (kCoords - 1)];
        benchmark::DoNotOptimize(bw.world.isSolid(c.x, c.y, c.z));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_GetBlock)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_IsSolid)->Threads(1)->Threads(4)->UseRealTime();
