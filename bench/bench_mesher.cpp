// Chunk meshing speed: near mesh and far-distance mesh of the centre chunk of a
// 3 x 3 block, on generated terrain and on hand-made layered terrain with caves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "world/chunk_vertex.h"
#include "tests/support/mesh_scenes.h"
#include "world/mesh_handover.h"
#include "world/world.h"

namespace {

using namespace mesh_scenes;

size_t pendingWords(Chunk& c, bool lod) {
    std::lock_guard<std::mutex> lk(c.meshMutex);
    if (lod) return c.lodVerts.size();
    return c.opaqueVerts.size() + c.waterVerts.size() + c.transparentVerts.size() + c.lavaVerts.size();
}

void runMesh(benchmark::State& state, Land land, bool lod) {
    Scene s(land);
    Chunk& c = *s.centre;
    c.tryClaim();
    for (auto _ : state) {
        if (lod) s.w.buildMeshLOD(c);
        else s.w.buildMesh(c);
        benchmark::ClobberMemory();
    }
    c.release();
    state.counters["vertices"] = static_cast<double>(pendingWords(c, lod) / CHUNK_VERTEX_WORDS);
}

void BM_BuildMesh(benchmark::State& state) { runMesh(state, static_cast<Land>(state.range(0)), false); }
void BM_BuildMeshLOD(benchmark::State& state) { runMesh(state, static_cast<Land>(state.range(0)), true); }

// The generated terrain the benchmark's argument names; null (and the run
// skipped) when none was found.
GeneratedScene* sceneFor(benchmark::State& state) {
    GeneratedScene* g = generatedScene(static_cast<int>(state.range(0)));
    if (!g) state.SkipWithError("no such terrain found near the origin");
    return g;
}

// With `upload`, each build is also taken by the upload, as in play (no window,
// so only the counts are kept and the lists are freed): no list comes back.
void runGenerated(benchmark::State& state, bool lod, bool upload = false) {
    GeneratedScene* g = sceneFor(state);
    if (!g) return;
    Chunk& c = *g->centre;
    c.tryClaim();
    for (auto _ : state) {
        if (lod) g->w.buildMeshLOD(c);
        else g->w.buildMesh(c);
        if (upload) uploadFullMesh(g->w, c);
        benchmark::ClobberMemory();
    }
    c.release();
    if (upload) return;
    state.counters["vertices"] = static_cast<double>(pendingWords(c, lod) / CHUNK_VERTEX_WORDS);
    if (!lod) {
        std::lock_guard<std::mutex> lk(c.meshMutex);
        state.counters["water"] = static_cast<double>(c.waterVerts.size() / CHUNK_VERTEX_WORDS);
        state.counters["lava"] = static_cast<double>(c.lavaVerts.size() / CHUNK_VERTEX_WORDS);
        // Room the chunk's waiting lists hold beyond their words (KB).
        size_t spare = 0;
        for (const MeshWords* l : {&c.opaqueVerts, &c.waterVerts, &c.lavaVerts, &c.transparentVerts})
            spare += l->capacity() - l->size();
        state.counters["spare_kb"] = static_cast<double>(spare * sizeof(uint32_t)) / 1024.0;
        // What a chunk's mesh costs in memory: each quad is four vertices (the
        // index buffer is one for all chunks).
        const size_t words = c.opaqueVerts.size() + c.waterVerts.size() + c.transparentVerts.size() + c.lavaVerts.size();
        state.counters["bytes_per_quad"] = static_cast<double>(QUAD_WORDS * sizeof(uint32_t));
        state.counters["chunk_kb"] = static_cast<double>(words * sizeof(uint32_t)) / 1024.0;
    }
}

void BM_BuildMeshGenerated(benchmark::State& state) { runGenerated(state, false); }

// The least a build of a chunk can cost: storing as many words as its lists
// hold, into two buffers in turn as builds do (the chunk keeps one), with
// nothing worked out. Set beside BM_BuildMeshGenerated, it shows how much of a
// build is spent on output alone.
void BM_MeshOutputStores(benchmark::State& state) {
    GeneratedScene* g = sceneFor(state);
    if (!g) return;
    Chunk& c = *g->centre;
    c.tryClaim();
    g->w.buildMesh(c);
    c.release();
    const size_t words = pendingWords(c, false);
    MeshWords buffers[2];
    for (MeshWords& b : buffers) b.resize(words);
    uint32_t v = 0;
    size_t turn = 0;
    for (auto _ : state) {
        MeshWords& b = buffers[turn++ & 1];
        std::fill(b.begin(), b.end(), v);
        ++v;
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.counters["output_kb"] = static_cast<double>(words * sizeof(uint32_t)) / 1024.0;
}
void BM_BuildMeshUploadGenerated(benchmark::State& state) { runGenerated(state, false, true); }

// The fastest of the repetitions: the figure least disturbed by other work on the machine.
double fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
void BM_BuildMeshLODGenerated(benchmark::State& state) { runGenerated(state, true); }

// 0 plains, 1 mountains, 2 ocean, 3 forest.
BENCHMARK(BM_BuildMeshGenerated)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_MeshOutputStores)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_BuildMeshUploadGenerated)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_BuildMeshLODGenerated)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildMesh)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildMeshLOD)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
