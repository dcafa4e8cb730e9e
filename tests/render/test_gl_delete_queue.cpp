#include <gtest/gtest.h>

#include <set>

#include "core/graphics_settings.h"
#include "render/gl_delete_queue.h"
#include "support/world_fixture.h"

namespace {
struct Recorder {
    int finishes = 0;
    std::multiset<uint32_t> arrays, buffers;
    GLDeleteOps ops() {
        GLDeleteOps o;
        o.finish = [this] { ++finishes; };
        o.deleteVertexArrays = [this](int n, const uint32_t* p) { arrays.insert(p, p + n); };
        o.deleteBuffers = [this](int n, const uint32_t* p) { buffers.insert(p, p + n); };
        return o;
    }
};

// Gives every slot of a chunk its own names: vertex arrays 1..5, buffers 11..15, compute buffers 21..23.
void nameSlots(Chunk* c) {
    ChunkMesh* meshes[5] = {&c->opaqueMesh, &c->waterMesh, &c->transparentMesh, &c->lavaMesh, &c->lodMesh};
    for (int i = 0; i < 5; ++i) meshes[i]->vao = 1 + i, meshes[i]->vbo = 11 + i;
    for (int i = 0; i < 3; ++i) c->gpuBuffers[i] = 21 + i;
}
}  // namespace

// The road of an unloaded chunk's names: one record, then one finish and
// every name deleted as what it is.
TEST(GLDeleteQueue, UnloadedChunkIsDeletedAfterOneFinish) {
    const int savedRd = g_renderDist;
    const bool savedLod = g_lodEnabled;
    g_renderDist = 2;
    g_lodEnabled = false;
    World w(WorldThreads::None);
    nameSlots(addChunk(w, 30, 0));
    w.update({8.0f, 80.0f, 8.0f}, 0.0f);
    ASSERT_EQ(w.glDeleteQueue.size(), 1u);

    Recorder r;
    flushRetiredChunkGL(w.glDeleteQueue, r.ops());
    EXPECT_EQ(r.finishes, 1);
    EXPECT_EQ(r.arrays, (std::multiset<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.buffers, (std::multiset<uint32_t>{11, 12, 13, 14, 15, 21, 22, 23}));
    EXPECT_TRUE(w.glDeleteQueue.empty());

    // The next frame has nothing queued: no finish at all.
    flushRetiredChunkGL(w.glDeleteQueue, r.ops());
    EXPECT_EQ(r.finishes, 1);
    g_renderDist = savedRd;
    g_lodEnabled = savedLod;
}

TEST(GLDeleteQueue, ManyRecordsShareOneFinishAndZeroNamesAreSkipped) {
    std::vector<RetiredChunkGL> q(3);
    for (auto& rec : q) std::fill(rec.names, rec.names + 13, 0u);
    q[0].names[0] = 7;   // an opaque vertex array
    q[1].names[9] = 8;   // a far-mesh buffer
    q[2].names[12] = 9;  // a compute buffer
    Recorder r;
    flushRetiredChunkGL(q, r.ops());
    EXPECT_EQ(r.finishes, 1);
    EXPECT_EQ(r.arrays, (std::multiset<uint32_t>{7}));
    EXPECT_EQ(r.buffers, (std::multiset<uint32_t>{8, 9}));
    EXPECT_TRUE(q.empty());
}
