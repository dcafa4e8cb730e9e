// Chunk meshing speed: near mesh and far-distance mesh of the centre chunk of a
// 3 x 3 block, on generated terrain and on hand-made layered terrain with caves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

#include "greedy_peer.h"
#include "world/mesh/block_opacity.h"
#include "world/mesh/mesh_context.h"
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

// ---- The cube faces alone, beside a plain binary greedy mesher of the same cells ----

// The thread's mesh context with the generated chunk and its neighbours
// classified, as a build has them before its passes (single-threaded: the
// chunks are not claimed).
MeshContext* classifiedContext(GeneratedScene& g) {
    MeshContext& m = threadMeshContext();
    Chunk& c = *g.centre;
    std::lock_guard<std::mutex> lk(g.w.chunkMutex);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) m.nb[dx + 1][dz + 1] = g.w.chunks.at({c.pos.x + dx, c.pos.z + dz});
    classifyCells(m, c);
    return &m;
}

// Reading the chunk and its border cells into the masks every pass reads.
void BM_MeshClassify(benchmark::State& state) {
    GeneratedScene* g = sceneFor(state);
    if (!g) return;
    MeshContext& m = *classifiedContext(*g);
    for (auto _ : state) {
        classifyCells(m, *g->centre);
        benchmark::ClobberMemory();
    }
}

// The cube-face pass of a build: culling, corner shade, merging and the
// vertices of the merged faces. With `write` false, everything but the
// vertices: the difference is what writing them costs.
void runCubeFaces(benchmark::State& state, bool write) {
    GeneratedScene* g = sceneFor(state);
    if (!g) return;
    MeshContext& m = *classifiedContext(*g);
    size_t quads = 0;
    for (auto _ : state) {
        if (write) {
            m.verts.clear();
            meshCubeFaces(m, 0);
            quads = m.verts.size() / QUAD_WORDS;
        } else {
            quads = mergeCubeFaces(m);
        }
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(quads);
}
void BM_CubeFaces(benchmark::State& state) { runCubeFaces(state, true); }
void BM_CubeFacesNoWrite(benchmark::State& state) { runCubeFaces(state, false); }

// The yardstick: the cells the game draws as cubes, culled by those that hide
// faces, as the game's own classes say.
greedy_peer::Cells peerCells(GeneratedScene& g) {
    static uint8_t classes[BUILTIN_BLOCK_KINDS];
    for (int k = 0; k < BUILTIN_BLOCK_KINDS; ++k) {
        const uint8_t f = kindFlags(static_cast<BlockType>(k));
        classes[k] = static_cast<uint8_t>(((f & KF_OPAQUE) ? greedy_peer::HIDES : 0) | ((f & KF_CUBE) ? greedy_peer::CUBE : 0));
    }
    const Chunk& c = *g.centre;
    auto blocks = [&](int dx, int dz) { return g.w.chunks.at({c.pos.x + dx, c.pos.z + dz})->blocks; };
    greedy_peer::Cells cells;
    cells.own = c.blocks;
    cells.posX = blocks(1, 0), cells.negX = blocks(-1, 0), cells.posZ = blocks(0, 1), cells.negZ = blocks(0, -1);
    cells.classes = classes;
    cells.kinds = BUILTIN_BLOCK_KINDS;
    return cells;
}

// The peer from the chunk's cells to its quads (with `masks` false, from its
// masks built once: its counterpart of BM_CubeFacesNoWrite).
void runGreedyPeer(benchmark::State& state, bool masks) {
    GeneratedScene* g = sceneFor(state);
    if (!g) return;
    const greedy_peer::Cells cells = peerCells(*g);
    auto peer = std::make_unique<greedy_peer::Mesher>();
    peer->buildMasks(cells);
    size_t quads = 0, faceCells = 0;
    for (auto _ : state) {
        quads = masks ? peer->mesh(cells) : peer->mergeFaces();
        benchmark::DoNotOptimize(peer->quads());
        benchmark::ClobberMemory();
    }
    for (size_t i = 0; i < quads; ++i) faceCells += static_cast<size_t>(peer->quads()[i].rows() * peer->quads()[i].runLen());
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["face_cells"] = static_cast<double>(faceCells);
}
void BM_GreedyPeer(benchmark::State& state) { runGreedyPeer(state, true); }
void BM_GreedyPeerMerge(benchmark::State& state) { runGreedyPeer(state, false); }

// The mesher's figures beside the peer's, each pass timed in turn within every
// iteration, so that a change of load on a shared machine falls on both alike
// (timed in benchmarks of their own, minutes apart, the ratios drift with the
// load): the whole build over the peer from the cells, and the cube faces
// over the peer's merge from its masks. Each ratio is given of the totals
// and of the fastest passes (those least disturbed by other work).
void BM_MeshVsPeer(benchmark::State& state) {
    GeneratedScene* g = sceneFor(state);
    if (!g) return;
    Chunk& c = *g->centre;
    const greedy_peer::Cells cells = peerCells(*g);
    auto peer = std::make_unique<greedy_peer::Mesher>();
    using Clock = std::chrono::steady_clock;
    struct Pass {
        double total = 0, fastest = 1e30;
    };
    Pass build, peerAll, cubes, peerMerge;
    auto timed = [](Pass& pass, auto&& work) {
        const auto t0 = Clock::now();
        work();
        benchmark::ClobberMemory();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        pass.total += us;
        pass.fastest = std::min(pass.fastest, us);
    };
    for (auto _ : state) {
        c.tryClaim();
        timed(build, [&] { g->w.buildMesh(c); });
        c.release();
        timed(peerAll, [&] { benchmark::DoNotOptimize(peer->mesh(cells)); });
        MeshContext& m = *classifiedContext(*g);
        timed(cubes, [&] {
            m.verts.clear();
            meshCubeFaces(m, 0);
        });
        peer->buildMasks(cells);
        timed(peerMerge, [&] { benchmark::DoNotOptimize(peer->mergeFaces()); });
    }
    state.counters["build_us"] = build.total / static_cast<double>(state.iterations());
    state.counters["peer_us"] = peerAll.total / static_cast<double>(state.iterations());
    state.counters["cubes_us"] = cubes.total / static_cast<double>(state.iterations());
    state.counters["peer_merge_us"] = peerMerge.total / static_cast<double>(state.iterations());
    state.counters["build_per_peer"] = build.total / peerAll.total;
    state.counters["cubes_per_merge"] = cubes.total / peerMerge.total;
    state.counters["build_per_peer_min"] = build.fastest / peerAll.fastest;
    state.counters["cubes_per_merge_min"] = cubes.fastest / peerMerge.fastest;
}

// 0 plains, 1 mountains, 2 ocean, 3 forest.
BENCHMARK(BM_BuildMeshGenerated)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_MeshClassify)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_CubeFaces)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_CubeFacesNoWrite)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_GreedyPeer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_GreedyPeerMerge)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_MeshVsPeer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeshOutputStores)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_BuildMeshUploadGenerated)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_BuildMeshLODGenerated)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildMesh)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildMeshLOD)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
