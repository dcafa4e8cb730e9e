#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "core/graphics_settings.h"
#include "render/frustum.h"
#include "render/world_renderer.h"
#include "support/world_fixture.h"

namespace {

// Graphics settings are process-wide: each test puts them back.
struct VisibleLists : ::testing::Test {
    int savedDist = g_renderDist;
    bool savedLod = g_lodEnabled, savedFrustum = g_frustumEnabled;
    World w{WorldThreads::None};
    WorldRenderer wr;
    void TearDown() override {
        g_renderDist = savedDist;
        g_lodEnabled = savedLod;
        g_frustumEnabled = savedFrustum;
    }
    // A meshed chunk with the given slot vertex counts (opaque, water, transparent, lava, lod).
    Chunk* meshed(int cx, int cz, int op, int wa, int tr, int la, int lod) { return meshedIn(w, cx, cz, op, wa, tr, la, lod); }
    static Chunk* meshedIn(World& world, int cx, int cz, int op, int wa, int tr, int la, int lod) {
        Chunk* c = addChunk(world, cx, cz);
        c->opaqueMesh.count = op, c->waterMesh.count = wa, c->transparentMesh.count = tr;
        c->lavaMesh.count = la, c->lodMesh.count = lod;
        c->hasMesh.store(true);
        return c;
    }
    static bool has(const std::vector<Chunk*>& v, Chunk* c) { return std::find(v.begin(), v.end(), c) != v.end(); }
    std::string lists(Chunk* c) { return listsIn(wr, c); }
    static std::string listsIn(const WorldRenderer& renderer, Chunk* c) {
        std::string s;
        if (has(renderer.visibleOpaque, c)) s += "O";
        if (has(renderer.visibleWater, c)) s += "W";
        if (has(renderer.visibleTransparent, c)) s += "T";
        if (has(renderer.visibleLava, c)) s += "L";
        if (has(renderer.visibleLod, c)) s += "F";
        return s;
    }
};

const glm::mat4 IDENT(1.0f);

}  // namespace

TEST_F(VisibleLists, ChunksGoToTheListsOfTheirRangeAndMeshes) {
    struct Row {
        int cx;  // chunk x; the camera is in chunk (0, 0), render distance 4
        bool lod;
        int op, wa, tr, la, far;
        const char* want;
    };
    const Row rows[] = {
        {4, false, 6, 6, 6, 6, 6, "OWTL"},  // d^2 == rd^2: in range, full meshes, lava too
        {4, true, 0, 0, 0, 0, 6, "F"},      // in range with only a far mesh
        {4, false, 0, 0, 0, 0, 6, ""},      // ... which is not drawn while far meshes are off
        {5, true, 6, 6, 6, 6, 6, "F"},      // one step beyond: its far mesh alone
        {5, false, 6, 6, 6, 6, 6, ""},      // far meshes off: not drawn at all
        {5, true, 6, 6, 6, 6, 0, "OWT"},    // beyond, no far mesh: full meshes but no lava
        {3, true, 6, 0, 0, 0, 6, "O"},      // in range: the far mesh is left out when a full one exists
        {2, false, 0, 0, 0, 0, 0, ""},      // meshed but empty
    };
    g_renderDist = 4;
    for (const Row& r : rows) {
        World row(WorldThreads::None);
        WorldRenderer rowRenderer;
        g_lodEnabled = r.lod;
        Chunk* c = meshedIn(row, r.cx, 0, r.op, r.wa, r.tr, r.la, r.far);
        ASSERT_TRUE(rowRenderer.updateVisibleLists(row, IDENT, {8.0f, 70.0f, 8.0f}));
        EXPECT_EQ(listsIn(rowRenderer, c), r.want) << "chunk x " << r.cx << " lod " << r.lod;
    }
}

TEST_F(VisibleLists, ChunkWithoutMeshFlagIsNeverListed) {
    g_renderDist = 8;
    Chunk* c = meshed(0, 0, 6, 0, 0, 0, 0);
    c->hasMesh.store(false);
    wr.updateVisibleLists(w, IDENT, {8, 70, 8});
    EXPECT_TRUE(wr.visibleOpaque.empty());
}

TEST_F(VisibleLists, RebuiltOnlyWhenSomethingChanged) {
    g_renderDist = 8;
    g_frustumEnabled = false;
    Chunk* a = meshed(0, 0, 6, 0, 0, 0, 0);
    EXPECT_TRUE(wr.updateVisibleLists(w, IDENT, {8, 70, 8}));
    EXPECT_FALSE(w.visibleListsDirty.load());
    EXPECT_FALSE(wr.updateVisibleLists(w, IDENT, {12, 70, 3}));  // same camera chunk, nothing new

    // A new mesh arrives: the upload marks the lists dirty.
    Chunk* b = meshed(1, 0, 6, 0, 0, 0, 0);
    EXPECT_FALSE(has(wr.visibleOpaque, b));
    w.visibleListsDirty.store(true);
    EXPECT_TRUE(wr.updateVisibleLists(w, IDENT, {8, 70, 8}));
    EXPECT_TRUE(has(wr.visibleOpaque, b) && has(wr.visibleOpaque, a));

    // Crossing into another chunk rebuilds; negative positions round down.
    EXPECT_TRUE(wr.updateVisibleLists(w, IDENT, {-0.5f, 70, 8}));
    EXPECT_EQ(wr.visibleListsCenter.x, -1);
    EXPECT_EQ(wr.visibleListsCenter.z, 0);

    // Frustum culling rebuilds every frame.
    g_frustumEnabled = true;
    const glm::mat4 vp = glm::perspective(glm::radians(80.0f), 16.0f / 9.0f, 0.1f, 1200.0f);
    EXPECT_TRUE(wr.updateVisibleLists(w, vp, {-0.5f, 70, 8}));
    EXPECT_TRUE(wr.updateVisibleLists(w, vp, {-0.5f, 70, 8}));
}

// Freed chunks must leave the lists before the next frame draws them.
TEST_F(VisibleLists, WorldResetMarksTheListsDirty) {
    g_renderDist = 8;
    meshed(0, 0, 6, 0, 0, 0, 0);
    wr.updateVisibleLists(w, IDENT, {8, 70, 8});
    ASSERT_EQ(wr.visibleOpaque.size(), 1u);
    w.resetChunks();
    EXPECT_TRUE(w.visibleListsDirty.load());
    EXPECT_TRUE(wr.updateVisibleLists(w, IDENT, {8, 70, 8}));
    EXPECT_TRUE(wr.visibleOpaque.empty());
    w.stopWorkers();
}

// The GL names of the chunks dropped by a reset, and of those unloaded before
// it and still waiting for a frame, are deleted by the reset itself: the next
// frame may draw another world, or never come (the way back to the title screens).
TEST_F(VisibleLists, WorldResetDeletesEveryDroppedChunksNames) {
    std::vector<uint32_t> deleted;
    w.glHooks.deleteNames = [&](const uint32_t* names, int count) {
        for (int i = 0; i < count; ++i)
            if (names[i] != 0) deleted.push_back(names[i]);
    };
    Chunk* live = meshed(0, 0, 6, 0, 0, 0, 0);
    live->opaqueMesh.vao = 11;
    live->opaqueMesh.vbo = 12;
    RetiredChunkGL unloaded{};
    unloaded.names[0] = 21;
    unloaded.names[1] = 22;
    w.glDeleteQueue.push_back(unloaded);
    WorldConfig other = w.config;
    other.seed += 1;
    w.resetChunks(&other);
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<uint32_t>{11, 12, 21, 22}));
    EXPECT_TRUE(w.glDeleteQueue.empty());
    w.stopWorkers();
}

TEST_F(VisibleLists, FrustumKeepsWhatIsInFrontAndWhatStraddles) {
    g_renderDist = 16;
    g_frustumEnabled = true;
    // Camera at the origin's chunk looking down +x.
    const glm::vec3 eye(8.0f, 70.0f, 8.0f);
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    const glm::mat4 vp = glm::perspective(glm::radians(80.0f), 16.0f / 9.0f, 0.1f, 1200.0f) * view;
    Chunk* ahead = meshed(3, 0, 6, 0, 0, 0, 0);
    Chunk* behind = meshed(-3, 0, 6, 0, 0, 0, 0);
    Chunk* own = meshed(0, 0, 6, 0, 0, 0, 0);  // the camera stands inside it
    wr.updateVisibleLists(w, vp, eye);
    EXPECT_EQ(lists(ahead), "O");
    EXPECT_EQ(lists(behind), "");
    EXPECT_EQ(lists(own), "O");

    // Turning round without moving brings the other one in.
    const glm::mat4 back = glm::perspective(glm::radians(80.0f), 16.0f / 9.0f, 0.1f, 1200.0f) *
                           glm::lookAt(eye, eye - glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    wr.updateVisibleLists(w, back, eye);
    EXPECT_EQ(lists(ahead), "");
    EXPECT_EQ(lists(behind), "O");
}

TEST(Frustum, PlanesAreNormalisedAndBoxesTested) {
    const glm::mat4 vp = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f);
    const Frustum f = frustumFromMatrix(vp);
    for (const glm::vec4& p : f.planes) EXPECT_NEAR(glm::length(glm::vec3(p)), 1.0f, 1e-5f);
    EXPECT_FALSE(boxOutsideFrustum(f, {-1, -1, -1}, {1, 1, 1}));
    EXPECT_FALSE(boxOutsideFrustum(f, {9, 0, 0}, {12, 1, 1}));   // straddles x = 10
    EXPECT_TRUE(boxOutsideFrustum(f, {10.5f, 0, 0}, {12, 1, 1}));
    EXPECT_TRUE(boxOutsideFrustum(f, {0, -30, 0}, {1, -11, 1}));
}
