// The compute mesher on a real 4.5 context: its faces against the CPU
// mesher's, the per-frame budget, and the override that keeps the CPU path.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <thread>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "effects_scene.h"
#include "world/chunk_vertex.h"
#include "render/compute_mesher.h"
#include "render/world_renderer.h"
#include "support/gl_test_context.h"

namespace {

class ComputeMesherGL : public GLSuite<64, 64> {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        unsetenv("DM_CPU_MESH");
    }
};

constexpr size_t CHUNK_VERTEX_FLOATS = 11;  // a decoded vertex (see asFloats)

using UnitFace = std::tuple<int, int, int, int>;  // cell x, y, z and normal id

// The unit faces a vertex list covers (six vertices a quad).
std::set<UnitFace> unitFaces(const std::vector<float>& v) {
    std::set<UnitFace> out;
    const size_t quad = 6 * CHUNK_VERTEX_FLOATS;
    for (size_t q = 0; q + quad <= v.size(); q += quad) {
        float mn[3], mx[3];
        for (int a = 0; a < 3; ++a) mn[a] = std::numeric_limits<float>::max(), mx[a] = -mn[a];
        for (int k = 0; k < 6; ++k)
            for (int a = 0; a < 3; ++a) {
                mn[a] = std::min(mn[a], v[q + k * CHUNK_VERTEX_FLOATS + a]);
                mx[a] = std::max(mx[a], v[q + k * CHUNK_VERTEX_FLOATS + a]);
            }
        const int n = static_cast<int>(v[q + 6]);
        const int axis = n < 2 ? 1 : (n < 4 ? 0 : 2);
        const bool positive = n == 0 || n == 2 || n == 5;
        const int plane = static_cast<int>(std::lround(mn[axis]));
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) lo[a] = static_cast<int>(std::lround(mn[a])), hi[a] = static_cast<int>(std::lround(mx[a]));
        lo[axis] = positive ? plane - 1 : plane;
        hi[axis] = lo[axis] + 1;
        for (int x = lo[0]; x < hi[0]; ++x)
            for (int y = lo[1]; y < hi[1]; ++y)
                for (int z = lo[2]; z < hi[2]; ++z) out.insert({x, y, z, n});
    }
    return out;
}

// Decoded vertex lists in the layout the checks read: six vertices a quad
// of 11 floats (position, uv, shade, normal id, tile bounds), chunk (0, 0).
std::vector<float> asFloats(const uint32_t* words, size_t count) {
    std::vector<float> out;
    for (const ChunkVertex& v : decodeChunkTriangles(words, count, 0, 0)) {
        const float f[CHUNK_VERTEX_FLOATS] = {v.x, v.y, v.z, v.u, v.v, v.shade, v.normal,
                                              v.tile.u0, v.tile.v0, v.tile.u1, v.tile.v1};
        out.insert(out.end(), f, f + CHUNK_VERTEX_FLOATS);
    }
    return out;
}

// The uploaded mesh (six indices a quad, four vertices of packed words).
std::vector<float> readMesh(const ChunkMesh& m) {
    std::vector<uint32_t> w(static_cast<size_t>(m.count) / QUAD_INDICES * QUAD_WORDS);
    if (w.empty()) return {};
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(w.size() * sizeof(uint32_t)), w.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return asFloats(w.data(), w.size());
}

// Meshes chunk (0, 0) on the GPU, then again on the CPU; returns both lists.
void bothMeshes(World& w, WorldRenderer& wr, std::vector<float>& gpu, std::vector<float>& cpu) {
    Chunk* c = w.chunks.at({0, 0});
    ASSERT_FALSE(c->hasMesh.load());
    w.gpuMeshQueue.push_back({0, 0});
    ASSERT_EQ(wr.meshQueuedChunksOnGPU(w), 1);
    ASSERT_TRUE(c->hasMesh.load());
    gpu = readMesh(c->opaqueMesh);
    ASSERT_TRUE(c->tryClaim());
    w.buildMesh(*c);
    c->release();
    std::lock_guard<std::mutex> lk(c->meshMutex);
    cpu = asFloats(c->opaqueVerts.data(), c->opaqueVerts.size());
}

uint32_t mix(uint32_t a) {
    a ^= a >> 16;
    a *= 0x7feb352du;
    a ^= a >> 15;
    return a;
}

}  // namespace

TEST_F(ComputeMesherGL, SingleBlockSixFacesAndCornerShade) {
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    ASSERT_TRUE(w.gpuMeshActive.load());
    poke(w, 5, 70, 9, B_STONE);
    poke(w, 6, 71, 9, B_DIRT);   // two edge cells of the top face's corner (6, 71, 9)
    poke(w, 5, 71, 8, B_DIRT);
    Chunk* c = w.chunks.at({0, 0});
    w.gpuMeshQueue.push_back({0, 0});
    ASSERT_EQ(wr.meshQueuedChunksOnGPU(w), 1);
    const std::vector<float> v = readMesh(c->opaqueMesh);
    int topCorners = 0;
    for (size_t i = 0; i < v.size(); i += CHUNK_VERTEX_FLOATS) {
        const float* p = &v[i];
        if (p[6] != 0.0f || p[1] != 71.0f || p[0] < 5.0f || p[0] > 6.0f || p[2] < 9.0f || p[2] > 10.0f) continue;
        if (p[0] == 6.0f && p[2] == 9.0f) EXPECT_EQ(p[5], 0.0f) << "two solid edge cells close the corner";
        else if (p[0] == 5.0f && p[2] == 10.0f) EXPECT_EQ(p[5], 1.0f);
        EXPECT_EQ(p[7], 0.0f);  // the whole atlas as tile bounds
        EXPECT_EQ(p[10], 1.0f);
        ++topCorners;
    }
    EXPECT_EQ(topCorners, 6);
    EXPECT_EQ(w.chunks.at({0, 0})->opaqueMesh.count % QUAD_INDICES, 0);

    // Alone, a block has six faces, 36 vertices, and its top is unshaded.
    World lone(WorldThreads::None);
    WorldRenderer loneRenderer;
    loneRenderer.initGL(lone);
    poke(lone, 3, 40, 3, B_STONE);
    lone.gpuMeshQueue.push_back({0, 0});
    ASSERT_EQ(loneRenderer.meshQueuedChunksOnGPU(lone), 1);
    const std::vector<float> one = readMesh(lone.chunks.at({0, 0})->opaqueMesh);
    ASSERT_EQ(one.size(), size_t(36 * CHUNK_VERTEX_FLOATS));
    for (size_t i = 0; i < one.size(); i += CHUNK_VERTEX_FLOATS)
        if (one[i + 6] == 0.0f) EXPECT_EQ(one[i + 5], 1.0f);
    EXPECT_EQ(unitFaces(one).size(), 6u);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    loneRenderer.cleanupGL(lone);
    wr.cleanupGL(w);
}

// For chunks of plain cubes the GPU faces cover the very unit faces the CPU
// mesher covers, border faces against loaded neighbours included.
TEST_F(ComputeMesherGL, SameVisibleFacesAsTheCpuMesher) {
    const BlockType kinds[] = {B_STONE, B_DIRT, B_BRICKS, B_COBBLESTONE, B_OAK_PLANKS};
    for (int scene = 0; scene < 3; ++scene) {
        World w(WorldThreads::None);
        WorldRenderer wr;
        wr.initGL(w);
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) {
                const bool own = x >= 0 && x < 16 && z >= 0 && z < 16;
                if (scene == 0) {
                    // Scattered cubes.
                    for (int y = 60; y < 76; ++y)
                        if (mix(x * 7919 + y * 131 + z * 31 + 1) % 100 < 30) poke(w, x, y, z, kinds[mix(x + y + z) % 5]);
                } else {
                    // Terrain: uneven ground with holes and overhangs.
                    const int h = 64 + static_cast<int>(4.0 * std::sin(x * 0.4) + 3.0 * std::cos(z * 0.3));
                    for (int y = 50; y <= h; ++y)
                        if (mix(x * 31 + y * 17 + z * 13) % 9 != 0) poke(w, x, y, z, y == h ? B_DIRT : B_STONE);
                    if (mix(x * 3 + z) % 5 == 0) poke(w, x, h + 3, z, B_BRICKS);
                }
                // Glass and a plant at the neighbours' borders keep the faces behind them.
                if (scene == 2 && !own && mix(x * 11 + z * 5) % 3 == 0) poke(w, x, 70, z, mix(x + z) % 2 ? B_GLASS : B_TALL_GRASS);
            }
        ASSERT_TRUE(chunkFitsComputeMesher(*w.chunks.at({0, 0})));
        std::vector<float> gpu, cpu;
        bothMeshes(w, wr, gpu, cpu);
        const std::set<UnitFace> g = unitFaces(gpu), c = unitFaces(cpu);
        EXPECT_GT(g.size(), 100u) << scene;
        EXPECT_EQ(g.size() * 6 * CHUNK_VERTEX_FLOATS, gpu.size()) << "no face twice";
        std::vector<UnitFace> onlyGpu, onlyCpu;
        std::set_difference(g.begin(), g.end(), c.begin(), c.end(), std::back_inserter(onlyGpu));
        std::set_difference(c.begin(), c.end(), g.begin(), g.end(), std::back_inserter(onlyCpu));
        EXPECT_TRUE(onlyGpu.empty() && onlyCpu.empty()) << "scene " << scene << ": " << onlyGpu.size() << " faces only on the GPU, "
                                                        << onlyCpu.size() << " only on the CPU";
        EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
        wr.cleanupGL(w);
    }
}

// A face's picture lies the same way round whichever mesher built the chunk:
// every corner of every face takes the atlas point the CPU mesher gives it.
TEST_F(ComputeMesherGL, TexturesLieAsTheCpuMesherLaysThem) {
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    const BlockType kinds[] = {B_GRASS, B_WOOD, B_FURNACE, B_BRICKS};
    for (int i = 0; i < 4; ++i) poke(w, 2 + 3 * i, 40, 7, kinds[i]);  // apart: the CPU merges nothing
    std::vector<float> gpu, cpu;
    bothMeshes(w, wr, gpu, cpu);
    using Key = std::tuple<int, float, float, float>;  // normal, corner
    std::map<Key, std::pair<float, float>> cpuUV;
    for (size_t i = 0; i < cpu.size(); i += CHUNK_VERTEX_FLOATS)
        cpuUV.emplace(Key{static_cast<int>(cpu[i + 6]), cpu[i], cpu[i + 1], cpu[i + 2]}, std::make_pair(cpu[i + 3], cpu[i + 4]));
    ASSERT_EQ(gpu.size(), size_t(4 * 36 * CHUNK_VERTEX_FLOATS));
    for (size_t i = 0; i < gpu.size(); i += CHUNK_VERTEX_FLOATS) {
        const Key k{static_cast<int>(gpu[i + 6]), gpu[i], gpu[i + 1], gpu[i + 2]};
        const auto it = cpuUV.find(k);
        ASSERT_NE(it, cpuUV.end());
        // Equal up to rounding: a texel is more than 1e-4 across.
        EXPECT_NEAR(it->second.first, gpu[i + 3], 1e-6f) << "u, normal " << gpu[i + 6] << " at " << gpu[i] << "," << gpu[i + 1] << "," << gpu[i + 2];
        EXPECT_NEAR(it->second.second, gpu[i + 4], 1e-6f) << "v, normal " << gpu[i + 6] << " at " << gpu[i] << "," << gpu[i + 1] << "," << gpu[i + 2];
    }
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

TEST_F(ComputeMesherGL, FourNeverMeshedChunksAFrame) {
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    for (int i = 0; i < 7; ++i) poke(w, 16 * i + 3, 50, 3, B_STONE);
    meshAndUpload(w, 0, 0);  // already has a mesh: skipped, not counted
    const int before = w.chunks.at({0, 0})->opaqueMesh.count;
    for (int i = 0; i < 7; ++i) w.gpuMeshQueue.push_back({i, 0});
    EXPECT_EQ(wr.meshQueuedChunksOnGPU(w), 4);
    EXPECT_EQ(wr.meshQueuedChunksOnGPU(w), 2);
    EXPECT_EQ(wr.meshQueuedChunksOnGPU(w), 0);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(w.chunks.at({i, 0})->opaqueMesh.count, 36) << i;
    EXPECT_EQ(w.chunks.at({0, 0})->opaqueMesh.count, before);
    // A chunk held by another thread waits in the queue instead of being lost.
    poke(w, 16 * 9 + 3, 50, 3, B_STONE);
    Chunk* busy = w.chunks.at({9, 0});
    ASSERT_TRUE(busy->tryClaim());
    w.gpuMeshQueue.push_back({9, 0});
    EXPECT_EQ(wr.meshQueuedChunksOnGPU(w), 0);
    busy->release();
    EXPECT_EQ(wr.meshQueuedChunksOnGPU(w), 1);
    EXPECT_TRUE(busy->hasMesh.load());
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// The generation workers' first mesh: a chunk of plain cubes goes to the GPU,
// anything else (and everything with the override) to the CPU mesher.
TEST_F(ComputeMesherGL, FirstMeshesAndTheCpuOverride) {
    for (bool forced : {false, true}) {
        if (forced) setenv("DM_CPU_MESH", "1", 1);
        World w(WorldThreads::None);
        WorldRenderer wr;
        ::testing::internal::CaptureStderr();
        wr.initGL(w);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(w.gpuMeshActive.load(), !forced);
        EXPECT_NE(err.find(forced ? "[GPU Mesh] DM_CPU_MESH is set, using CPU mesh path\n"
                                  : "[GPU Mesh] GL 4.5 \xE2\x80\x94 compute mesh path active\n"),
                  std::string::npos)
            << err;
        poke(w, 3, 50, 3, B_STONE);   // plain cubes
        poke(w, 19, 50, 3, B_GLASS);  // see-through
        w.queueForGeneration({{0, 0}, {1, 0}});
        while (w.serveNextGenEntry()) {
        }
        Chunk* cubes = w.chunks.at({0, 0});
        Chunk* glass = w.chunks.at({1, 0});
        EXPECT_TRUE(glass->readyFlag(glass->meshReady));
        EXPECT_EQ(cubes->readyFlag(cubes->meshReady), forced);
        EXPECT_EQ(w.gpuMeshQueue.size(), forced ? 0u : 1u);
        wr.uploadPendingChunks(w);
        EXPECT_TRUE(cubes->hasMesh.load());
        EXPECT_EQ(cubes->opaqueMesh.count, 36);
        EXPECT_TRUE(glass->hasMesh.load());
        EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
        wr.cleanupGL(w);
        EXPECT_FALSE(w.gpuMeshActive.load());
        unsetenv("DM_CPU_MESH");
    }
}

// With the compute mesher up the CPU mesh workers keep running, also after a
// restart of the worker threads (a world reset), and serve remesh requests.
TEST_F(ComputeMesherGL, MeshWorkersKeepServing) {
    World w;  // with its worker threads
    WorldRenderer wr;
    const size_t workers = w.meshThreads.size();
    ASSERT_GT(workers, 0u);
    wr.initGL(w);
    ASSERT_TRUE(w.gpuMeshActive.load());
    EXPECT_EQ(w.meshThreads.size(), workers);
    w.stopWorkers();
    w.startWorkers();
    EXPECT_EQ(w.meshThreads.size(), workers);
    // Remesh requests are served.
    Chunk* c = addChunk(w, 40, 40);
    c->set(cellIndex(3, 50, 3), B_GLASS);
    {
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        w.urgentRemeshQueue.push_back({40, 40});
    }
    w.remeshCv.notify_all();
    for (int i = 0; i < 400 && !c->readyFlag(c->meshReady); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(c->readyFlag(c->meshReady));
    w.stopWorkers();
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}
