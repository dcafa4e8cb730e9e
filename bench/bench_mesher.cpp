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

size_t pendingFloats(Chunk& c, bool lod) {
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
    const size_t floats = pendingFloats(c, lod);
    state.counters["vertices"] = static_cast<double>(floats / (lod ? LOD_VERTEX_FLOATS : CHUNK_VERTEX_FLOATS));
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
    state.counters["vertices"] = static_cast<double>(pendingFloats(c, lod) / (lod ? LOD_VERTEX_FLOATS : CHUNK_VERTEX_FLOATS));
    if (!lod) {
        std::lock_guard<std::mutex> lk(c.meshMutex);
        state.counters["water"] = static_cast<double>(c.waterVerts.size() / CHUNK_VERTEX_FLOATS);
        state.counters["lava"] = static_cast<double>(c.lavaVerts.size() / CHUNK_VERTEX_FLOATS);
        // Room the chunk's waiting lists hold beyond their floats (KB).
        size_t spare = 0;
        for (const MeshFloats* l : {&c.opaqueVerts, &c.waterVerts, &c.lavaVerts, &c.transparentVerts})
            spare += l->capacity() - l->size();
        state.counters["spare_kb"] = static_cast<double>(spare * sizeof(float)) / 1024.0;
        // What a chunk's mesh costs in memory: each quad is six vertices.
        const size_t floats = c.opaqueVerts.size() + c.waterVerts.size() + c.transparentVerts.size() + c.lavaVerts.size();
        state.counters["bytes_per_quad"] = static_cast<double>(6 * CHUNK_VERTEX_FLOATS * sizeof(float));
        state.counters["chunk_kb"] = static_cast<double>(floats * sizeof(float)) / 1024.0;
    }
}

void BM_BuildMeshGenerated(benchmark::State& state) { runGenerated(state, false); }

// The least a build of a chunk can cost: storing as many floats as its lists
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
    const size_t floats = pendingFloats(c, false);
    MeshFloats buffers[2];
    for (MeshFloats& b : buffers) b.resize(floats);
    float v = 0.0f;
    size_t turn = 0;
    for (auto _ : state) {
        MeshFloats& b = buffers[turn++ & 1];
        std::fill(b.begin(), b.end(), v);
        v += 1.0f;
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.counters["output_kb"] = static_cast<double>(floats * sizeof(float)) / 1024.0;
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
