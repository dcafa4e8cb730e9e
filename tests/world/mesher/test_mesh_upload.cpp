// Upload selection, per-frame budgets and the start-up burst, through the GL seam.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/graphics_settings.h"
#include "world/chunk_vertex.h"
#include "render/mesh_upload.h"
#include "render/world_renderer.h"
#include "support/world_fixture.h"

namespace {

// Drives WorldRenderer::uploadPendingChunks without GL and checks which chunks it uploads, how
// many in one call, and when the start-up burst ends. The tests mark chunks as ready or already
// meshed by hand, call it, then read the mesh counts and flags it leaves. Hooks stand in for the
// uploads: they count calls, set the index count and empty the vertex list. The burst state and
// the render distance are globals, so SetUp and TearDown reset the first and TearDown restores the
// second. noBurst records the current render distance, so a test that changes the distance must do
// so before calling it.
struct UploadFixture : ::testing::Test {
    World w{WorldThreads::None};
    WorldRenderer wr;  // no GL: the uploads go through the hooks below
    int uploads = 0, lodUploads = 0;
    // Read when the fixture is constructed, before a test body can change the distance.
    int savedRenderDist = g_renderDist;

    void SetUp() override {
        meshUploadState() = MeshUploadState{};
        w.glHooks.upload = [this](ChunkMesh& m, MeshWords& v) {
            // The name is given only on the first upload, so a test can tell that a later, empty
            // upload kept it.
            if (!m.vao) m.vao = m.vbo = 1;
            // One quad gives a count of 6 and two give 12, the numbers the tests below expect.
            m.count = static_cast<int32_t>(v.size() / QUAD_WORDS * QUAD_INDICES);
            // The list ends up empty, so a later upload carries only what a test puts in
            // afterwards.
            v.clear();
            ++uploads;
        };
        w.glHooks.uploadLod = [this](ChunkMesh& m, MeshWords& v) {
            if (!m.vao) m.vao = m.vbo = 1;
            m.count = static_cast<int32_t>(v.size() / QUAD_WORDS * QUAD_INDICES);
            v.clear();
            ++lodUploads;
        };
    }
    void TearDown() override {
        g_renderDist = savedRenderDist;
        meshUploadState() = MeshUploadState{};
    }
    // Burst already decided off for the current render distance.
    void noBurst() {
        // The stored distance has to equal g_renderDist, because a difference makes the next
        // upload call start the burst again.
        auto& s = meshUploadState();
        s.started = true;
        s.lastRenderDist = g_renderDist;
        s.initialSpawnBurst = false;
    }
    // Fills the lists with dummy words, as the hooks look only at their length. Vertices and ready
    // flag are set together under meshMutex. The water, transparent and lava lists are not
    // touched.
    static void makeReady(Chunk* c, bool full, bool lod, int opaqueQuads = 1) {
        std::lock_guard<std::mutex> lk(c->meshMutex);
        if (full) {
            c->opaqueVerts.assign(static_cast<size_t>(QUAD_WORDS * opaqueQuads), 1u);
            c->meshReady = true;
        }
        if (lod) {
            c->lodVerts.assign(QUAD_WORDS, 1u);
            c->lodReady = true;
        }
    }
};

// 20 chunks in a row along +x, chunk i at squared distance i².
TEST_F(UploadFixture, NearestChunksGoUpWithinTheBudget) {
    for (bool burst : {false, true}) {
        SCOPED_TRACE(burst ? "burst" : "steady");
        World fresh{WorldThreads::None};
        // The copied hooks still point at this fixture, so uploads from the fresh world land in
        // the same counters.
        fresh.glHooks = w.glHooks;
        meshUploadState() = MeshUploadState{};
        if (!burst) noBurst();
        const int n = burst ? 100 : 20;
        // The farthest chunk is added first, so uploading in order of insertion would fail the
        // checks below.
        for (int i = 0; i < n; ++i) makeReady(addChunk(fresh, n - 1 - i, 0), true, false);
        uploads = 0;
        wr.uploadPendingChunks(fresh);
        const int expected = burst ? BURST_FULL_UPLOADS : FULL_UPLOADS_PER_FRAME;
        // A full upload calls the hook once for each of the four near lists, even the empty ones.
        // Only the opaque list has a quad here, yet each chunk counts four.
        EXPECT_EQ(uploads, 4 * expected);
        for (int x = 0; x < n; ++x) {
            Chunk* c = fresh.chunks.at({x, 0});
            EXPECT_EQ(c->hasMesh.load(), x < expected) << x;
            EXPECT_EQ(c->opaqueMesh.count, x < expected ? 6 : 0) << x;
            // A chunk beyond the budget keeps its ready flag, and with it its place for a later
            // frame.
            EXPECT_EQ(c->readyFlag(c->meshReady), x >= expected) << x;
        }
    }
}

TEST_F(UploadFixture, ChunkGetsFullAndLodUploadsInOneFrameWhileBudgetsLast) {
    noBurst();
    // With the far chunk below, seven full uploads must fit into one frame, so the full budget has
    // to be at least 7. The far-mesh budget must not exceed 6, the number of far meshes made
    // ready.
    for (int i = 0; i < 6; ++i) makeReady(addChunk(w, i, 0), true, true);
    Chunk* far = addChunk(w, 40, 40);  // beyond any render distance: still uploaded
    makeReady(far, true, false);
    wr.uploadPendingChunks(w);
    EXPECT_EQ(lodUploads, LOD_UPLOADS_PER_FRAME);
    for (int i = 0; i < 6; ++i) {
        Chunk* c = w.chunks.at({i, 0});
        EXPECT_EQ(c->opaqueMesh.count, 6);
        EXPECT_EQ(c->lodMesh.count, i < LOD_UPLOADS_PER_FRAME ? 6 : 0) << i;
    }
    EXPECT_EQ(far->opaqueMesh.count, 6);
    EXPECT_TRUE(w.visibleListsDirty.load());
}

TEST_F(UploadFixture, EmptyListsClearTheirSlotsAndKeepNames) {
    noBurst();
    Chunk* c = addChunk(w, 0, 0);
    {
        std::lock_guard<std::mutex> lk(c->meshMutex);
        c->opaqueVerts.assign(QUAD_WORDS, 1u);
        c->waterVerts.assign(2 * QUAD_WORDS, 1u);
        c->meshReady = true;
    }
    wr.uploadPendingChunks(w);
    ASSERT_EQ(c->waterMesh.count, 12);
    {
        // The first upload emptied the water list and nothing refills it, so this second mesh has
        // no water.
        std::lock_guard<std::mutex> lk(c->meshMutex);
        c->opaqueVerts.assign(QUAD_WORDS, 1u);
        c->meshReady = true;
        c->lodReady = true;  // empty far list
    }
    c->fullMeshQueued.store(true);
    wr.uploadPendingChunks(w);
    // The empty list still goes through the hook, which sets the count to 0; otherwise the old
    // water would go on being drawn.
    EXPECT_EQ(c->waterMesh.count, 0);
    EXPECT_EQ(c->waterMesh.vao, 1u);
    EXPECT_EQ(c->lodMesh.count, 0);
    EXPECT_FALSE(c->fullMeshQueued.load());
    EXPECT_TRUE(c->hasMesh.load());
}

// An edited chunk's far mesh predates the edit: the full upload retires it.
TEST_F(UploadFixture, FullUploadOfEditedChunkRetiresItsFarMesh) {
    noBurst();
    Chunk* plain = addChunk(w, 0, 0);
    Chunk* edited = addChunk(w, 1, 0);
    for (Chunk* c : {plain, edited}) {
        makeReady(c, false, true);
    }
    wr.uploadPendingChunks(w);
    ASSERT_EQ(edited->lodMesh.count, 6);
    // Set only after the far meshes are up, so that the next full upload is the one that meets an
    // edited chunk.
    edited->modified.store(true);
    for (Chunk* c : {plain, edited}) makeReady(c, true, false);
    wr.uploadPendingChunks(w);
    EXPECT_EQ(plain->lodMesh.count, 6);
    EXPECT_EQ(edited->lodMesh.count, 0);
}

struct BurstCase {
    int inRange;
    int meshed;
    bool burstAfter;
};

TEST_F(UploadFixture, BurstEndsAboveEightyNinePercent) {
    // At 100 chunks, 89 meshed keep the burst on and 90 end it; 9 of 10 end it too. With no chunk
    // in range it stays on, so an empty world does not count as finished.
    const BurstCase cases[] = {{10, 9, false}, {100, 89, true}, {100, 90, false}, {0, 0, true}, {5, 4, true}};
    for (const BurstCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.meshed << "/" << k.inRange);
        World fresh{WorldThreads::None};
        meshUploadState() = MeshUploadState{};
        g_renderDist = 13;  // the 10 x 10 block of chunks lies within it (9² + 9² ≤ 13²)
        for (int i = 0; i < k.inRange; ++i) {
            Chunk* c = addChunk(fresh, i % 10, i / 10);
            if (i < k.meshed) {
                // The flag alone would not do: at age 0 a mesh whose counts are all zero is not
                // taken as meshed.
                c->hasMesh.store(true);
                c->opaqueMesh.count = 6;
            }
        }
        // Out of range and meshed: ignored by the test.
        addChunk(fresh, 100, 100)->hasMesh.store(true);
        wr.uploadPendingChunks(fresh);
        EXPECT_EQ(meshUploadState().initialSpawnBurst, k.burstAfter);
    }
}

TEST_F(UploadFixture, MeshWithoutVerticesCountsOnlyOnceAged) {
    g_renderDist = 4;
    Chunk* c = addChunk(w, 0, 0);
    c->hasMesh.store(true);  // all counts 0, age 0: not meshed yet
    wr.uploadPendingChunks(w);
    EXPECT_TRUE(meshUploadState().initialSpawnBurst);
    // Once the chunk has aged, its empty mesh is accepted, so a chunk with nothing to draw cannot
    // hold the burst open for good.
    c->age = 0.5f;
    wr.uploadPendingChunks(w);
    EXPECT_FALSE(meshUploadState().initialSpawnBurst);
}

TEST_F(UploadFixture, RenderDistanceChangeRestartsBurst) {
    // Set before noBurst, which records 8 as the last distance seen; the first upload call then
    // finds no change and leaves the burst off.
    g_renderDist = 8;
    noBurst();
    Chunk* c = addChunk(w, 0, 0);
    wr.uploadPendingChunks(w);
    EXPECT_FALSE(meshUploadState().initialSpawnBurst);
    g_renderDist = 12;  // the only chunk in range has no mesh: burst stays on
    wr.uploadPendingChunks(w);
    EXPECT_TRUE(meshUploadState().initialSpawnBurst);
    // With the flag and a non-zero count, the only chunk in range is meshed, 1 of 1, and the burst
    // ends without another change of distance.
    c->hasMesh.store(true);
    c->opaqueMesh.count = 6;
    wr.uploadPendingChunks(w);
    EXPECT_FALSE(meshUploadState().initialSpawnBurst);
    g_renderDist = 8;  // back again: on once more, ended by the next test
    c->hasMesh.store(false);
    wr.uploadPendingChunks(w);
    EXPECT_TRUE(meshUploadState().initialSpawnBurst);
}

}  // namespace
