// Meshing on worker threads while the main thread uploads: the hand-over never
// shows an empty mesh for a chunk that has geometry.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "mesh_scene.h"
#include "render/mesh_upload.h"
#include "render/world_renderer.h"

namespace {

TEST(MeshConcurrency, UploadNeverSeesAnEmptyMeshWhileNeighboursAreMeshed) {
    MeshScene s;
    WorldRenderer wr;
    for (int x = -4; x < 20; ++x)
        for (int z = -4; z < 20; ++z) s.set(x, 60, z, B_STONE);
    meshUploadState() = MeshUploadState{};
    std::atomic<int> uploads{0};
    s.w.glHooks.upload = [&](ChunkMesh& m, MeshWords& v) {
        m.count = static_cast<int32_t>(v.size() / QUAD_WORDS * QUAD_INDICES);
        v.clear();
        uploads.fetch_add(1, std::memory_order_relaxed);
    };

    std::atomic<bool> stop{false};
    // Two workers: the chunk itself and its +X neighbour, which claim each other.
    auto worker = [&](int cx) {
        Chunk* c = s.chunk(cx, 0);
        for (int i = 0; i < 300; ++i) {
            while (!c->tryClaim()) std::this_thread::yield();
            s.w.buildMesh(*c);
            c->release();
        }
    };
    std::thread a(worker, 0), b(worker, 1);
    std::thread done([&] {
        a.join();
        b.join();
        stop.store(true);
    });
    Chunk* c = s.chunk(0, 0);
    int observedEmpty = 0, frames = 0;
    while (!stop.load()) {
        wr.uploadPendingChunks(s.w);
        ++frames;
        if (c->hasMesh.load() && c->opaqueMesh.count == 0) ++observedEmpty;
    }
    done.join();
    wr.uploadPendingChunks(s.w);
    EXPECT_GT(uploads.load(), 0);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(observedEmpty, 0);
    EXPECT_GT(c->opaqueMesh.count, 0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) EXPECT_FALSE(s.chunk(dx, dz)->busy.load());
    meshUploadState() = MeshUploadState{};
}

}  // namespace
