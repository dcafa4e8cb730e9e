// Cost of one block query against the chunk store, alone and with four threads
// reading at once, beside a read of the same cells from a flat array. Queries hit random cells of a 5 x 5 chunk area.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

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
    // The same cells copied into one flat array, chunk after chunk: the floor
    // that a block read through the store is measured against.
    std::vector<BlockType> flat;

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
        const int side = 2 * kRadius + 1;
        flat.resize(static_cast<size_t>(side * side) * CHUNK_CELLS);
        for (int cx = -kRadius; cx <= kRadius; ++cx)
            for (int cz = -kRadius; cz <= kRadius; ++cz) {
                std::lock_guard<std::mutex> lk(world.chunkMutex);
                const Chunk* c = world.findChunkLocked(cx, cz);
                const size_t base = static_cast<size_t>((cx + kRadius) * side + cz + kRadius) * CHUNK_CELLS;
                for (int i = 0; i < CHUNK_CELLS; ++i) flat[base + i] = c->get(i);
            }
    }
    BlockType flatRead(int x, int y, int z) const {
        const int side = 2 * kRadius + 1;
        const int cx = (x >> 4) + kRadius, cz = (z >> 4) + kRadius;
        return flat[static_cast<size_t>(cx * side + cz) * CHUNK_CELLS + cellIndex(x & 15, y, z & 15)];
    }
};

// Hands the answer over in a register, so the read it comes from happens.
// DoNotOptimize(const&) may instead take a plain load's memory operand and
// never load it: the flat read below then timed only its address arithmetic.
template <class T> inline void keep(T v) { asm volatile("" : : "r"(v)); }

BenchWorld& benchWorld() {
    static BenchWorld bw;  // built once, before any timed loop
    return bw;
}

void BM_GetBlock(benchmark::State& state) {
    BenchWorld& bw = benchWorld();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        const Cell& c = bw.cells[i++ & (kCoords - 1)];
        keep(bw.world.getBlock(c.x, c.y, c.z));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same cells read from the flat copy: the floor for BM_GetBlock.
void BM_FlatArrayRead(benchmark::State& state) {
    BenchWorld& bw = benchWorld();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        const Cell& c = bw.cells[i++ & (kCoords - 1)];
        keep(bw.flatRead(c.x, c.y, c.z));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IsSolid(benchmark::State& state) {
    BenchWorld& bw = benchWorld();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    for (auto _ : state) {
        const Cell& c = bw.cells[i++ & (kCoords - 1)];
        keep(bw.world.isSolid(c.x, c.y, c.z));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_GetBlock)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_FlatArrayRead)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_IsSolid)->Threads(1)->Threads(4)->UseRealTime();
