// The frame a spell's comet lands: the crystal crater of a size-3 comet
// (R = 9, 6,859 cells) on generated land, with the re-meshing of every
// touched chunk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <mutex>
#include <vector>

#include "core/game_globals.h"
#include "environment/combat/spell_effects.h"
#include "world/decor_instances.h"
#include "world/chunk.h"
#include "world/world.h"

namespace {

constexpr int BOX = 12;  // the crater's reach and a margin, each way

// Generated terrain around the first probed chunk whose middle is lowland
// grass (the origin of the default seed is sea); returns the surface cell there.
glm::ivec3 generatedLand(World& world) {
    for (int r = 1; r < 40; ++r)
        for (int a = 0; a < 8; ++a) {
            const int cx = static_cast<int>(std::lround(r * 6 * std::cos(a * 0.785))),
                      cz = static_cast<int>(std::lround(r * 6 * std::sin(a * 0.785)));
            world.ensureChunkGenerated(cx, cz);
            int y = 0;
            // Lowland grass, so the whole crater lies inside the world.
            if (!isGreenClumpBlock(world.getSurfaceBlock(cx * 16 + 8, cz * 16 + 8, &y)) || y < 40 || y > 200) continue;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dz = -2; dz <= 2; ++dz) world.ensureChunkGenerated(cx + dx, cz + dz);
            return {cx * 16 + 8, y, cz * 16 + 8};
        }
    return {8, 64, 8};
}

// The cells the crater may change, read once and written back between runs.
struct Snapshot {
    glm::ivec3 lo;
    std::vector<BlockType> cells;
    void take(World& world, glm::ivec3 c) {
        lo = c - glm::ivec3(BOX);
        cells.clear();
        for (int x = -BOX; x <= BOX; ++x)
            for (int y = -BOX; y <= BOX; ++y)
                for (int z = -BOX; z <= BOX; ++z) cells.push_back(world.getBlock(c.x + x, c.y + y, c.z + z));
    }
    void restore(World& world) const {
        size_t i = 0;
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        for (int x = 0; x <= 2 * BOX; ++x)
            for (int y = 0; y <= 2 * BOX; ++y)
                for (int z = 0; z <= 2 * BOX; ++z, ++i) {
                    int cx, cz, lx, lz;
                    worldToChunk(lo.x + x, lo.z + z, cx, cz, lx, lz);
                    if (Chunk* c = world.findChunkLocked(cx, cz)) c->set(cellIndex(lx, lo.y + y, lz), cells[i]);
                }
    }
};

void BM_SpellCometFrame(benchmark::State& state) {
    World world(WorldThreads::None);
    const glm::ivec3 land = generatedLand(world);
    Snapshot before;
    before.take(world, land);
    int meshes = 0;
    world.onMeshBuilt = [&](Chunk&, bool) { ++meshes; };
    g_world = &world;
    const glm::vec3 impact = glm::vec3(land) + glm::vec3(0.5f);
    for (auto _ : state) {
        state.PauseTiming();
        before.restore(world);
        g_pendingCometDamage.clear();
        g_pendingCometDamage.push_back({impact, 3.0f, 1.49f});
        state.ResumeTiming();
        stepSpellEffects(1.0f / 60.0f);
    }
    g_world = nullptr;
    state.counters["meshes"] = benchmark::Counter(meshes, benchmark::Counter::kAvgIterations);
    state.counters["surface_y"] = land.y;
}
BENCHMARK(BM_SpellCometFrame)->Unit(benchmark::kMillisecond);

}  // namespace
