// The frame a spell's comet lands: the crystal crater of a size-3 comet
// (6,859 cells) over grass and stone, with the re-meshing of every touched chunk.
#include <benchmark/benchmark.h>

#include <mutex>

#include "core/game_globals.h"
#include "input/combat/spell_effects.h"
#include "world/chunk.h"
#include "world/world.h"

namespace {

void ground(World& world, int r) {
    for (int cx = -r; cx <= r; ++cx)
        for (int cz = -r; cz <= r; ++cz) {
            Chunk* c = new Chunk({cx, cz});
            for (int lx = 0; lx < 16; ++lx)
                for (int lz = 0; lz < 16; ++lz)
                    for (int y = 0; y <= 64; ++y)
                        c->set(cellIndex(lx, y, lz), y == 64 ? B_GRASS : y > 60 ? B_DIRT : B_STONE);
            c->generated.store(true);
            c->genDone.store(true);
            world.chunks[{cx, cz}] = c;
        }
}

void restore(World& world) {
    for (int x = -12; x <= 12; ++x)
        for (int z = -12; z <= 12; ++z)
            for (int y = 50; y <= 70; ++y) {
                int cx, cz, lx, lz;
                worldToChunk(x, z, cx, cz, lx, lz);
                std::lock_guard<std::mutex> lk(world.chunkMutex);
                if (Chunk* c = world.findChunkLocked(cx, cz))
                    c->set(cellIndex(lx, y, lz), y == 64 ? B_GRASS : y > 64 ? B_AIR : y > 60 ? B_DIRT : B_STONE);
            }
}

void BM_SpellCometFrame(benchmark::State& state) {
    World world(WorldThreads::None);
    ground(world, 2);
    int meshes = 0;
    world.onMeshBuilt = [&](Chunk&, bool) { ++meshes; };
    g_world = &world;
    for (auto _ : state) {
        state.PauseTiming();
        restore(world);
        g_pendingCometDamage.clear();
        g_pendingCometDamage.push_back({glm::vec3(0.5f, 64.5f, 0.5f), 3.0f, 1.49f});
        state.ResumeTiming();
        stepSpellEffects(1.0f / 60.0f);
    }
    g_world = nullptr;
    state.counters["meshes"] = benchmark::Counter(meshes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpellCometFrame)->Unit(benchmark::kMillisecond);

}  // namespace
