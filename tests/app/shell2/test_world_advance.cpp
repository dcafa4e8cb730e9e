// The world's frame step: the tick queues the finished meshes and the game's
// world renderer hands them over in the same step.
#include <gtest/gtest.h>

#include "app/frame_steps.h"
#include "body/camera.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "render/mesh_upload.h"
#include "render/world_renderer.h"
#include "support/world_fixture.h"
#include "world/chunk_vertex.h"

namespace {

// A chunk of (0, 0) meshed on this thread, its lists waiting for the hand-over.
Chunk* meshedWaiting(World& w, int x) {
    poke(w, x, 60, 3, B_STONE);
    Chunk* c = addChunk(w, 0, 0);
    EXPECT_TRUE(c->tryClaim());
    w.buildMesh(*c);
    c->release();
    EXPECT_TRUE(c->readyFlag(c->meshReady));
    return c;
}

}  // namespace

TEST(WorldAdvanceStep, TheRendererTakesTheMeshesTheTickLeft) {
    World* savedWorld = g_world;
    WorldRenderer* savedRenderer = g_worldRenderer;
    Camera* savedCamera = g_camera;
    World w(WorldThreads::None);
    WorldRenderer wr;  // no GL: the hand-over keeps the counts
    Camera cam;
    cam.position = {8.0f, 80.0f, 8.0f};
    g_world = &w;
    g_camera = &cam;
    meshUploadState() = MeshUploadState{};
    FrameContext f;

    // The tick alone leaves them queued.
    g_worldRenderer = nullptr;
    Chunk* c = meshedWaiting(w, 3);
    stepWorldAdvance(f);
    EXPECT_TRUE(c->readyFlag(c->meshReady));
    EXPECT_FALSE(c->hasMesh.load());

    // With the game's renderer published, the same step hands them over.
    g_worldRenderer = &wr;
    stepWorldAdvance(f);
    EXPECT_FALSE(c->readyFlag(c->meshReady));
    EXPECT_TRUE(c->hasMesh.load());
    EXPECT_EQ(c->opaqueMesh.count, 6 * QUAD_INDICES);

    g_world = savedWorld;
    g_worldRenderer = savedRenderer;
    g_camera = savedCamera;
    meshUploadState() = MeshUploadState{};
}
