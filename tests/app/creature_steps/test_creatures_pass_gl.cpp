// The 3D creatures pass against a real context: with a record of every kind
// present, the steps draw in their fixed order and leave the GL state as the
// next pass expects it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/creatures/creatures_pass.h"
#include "app/frame_view.h"
#include "app/render_resources.h"
#include "app/creatures/creatures_pass_records.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/vehicles.h"
#include "npc/guide/navi.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "render/creatures/creature_renderer.h"
#include "support/gl_test_context.h"
#include "support/world_fixture.h"
#include "render/creatures/avatar/skin_image.h"
#include "render/navi/navi_renderer.h"

namespace {

constexpr int S = 96;

// An empty subclass, which gives these tests a suite name of their own.
class CreaturesPassGL : public GLSuite<S, S> {};

TEST_F(CreaturesPassGL, EveryStepInOrderAndTheStateLeftAsFound) {
    NPCManager m;
    CreatureRenderer draw{m};
    draw.initGL();
    Navi navi;
    NaviRenderer naviRenderer{navi};
    naviRenderer.initGL();
    createProjectileBillboards();
    // The path names no skin file, so the test does not depend on what is installed on the
    // machine.
    createSkinTexture("/nonexistent/skin.dat");
    World world(WorldThreads::None);
    addChunk(world, 0, 0);
    Camera camera;
    camera.position = glm::vec3(0.5f, 60.0f, 8.0f);
    // In view mode 0, first person, the player's own body is left out and the playerBody step
    // would be missing.
    camera.viewMode = 1;
    // The globals are about to point at locals of this test, so the old values are kept and put
    // back before those locals go.
    World* savedWorld = g_world;
    Camera* savedCamera = g_camera;
    g_world = &world;
    g_camera = &camera;

    // One record of every kind in view of a camera looking at the origin.
    NPC wolf;
    wolf.kind = MobKind::Wolf;
    wolf.pos = glm::vec3(0.0f, 60.0f, 0.0f);
    m.admit(wolf);
    m.spawnHitSparks(glm::vec3(0.0f, 61.0f, 0.0f), 1.0f, 0.5f, 0.2f, 4);
    m.spawnDmgNumber(glm::vec3(0.0f, 62.0f, 0.0f), 7.0f);
    {
        // The list is filled under its mutex, and the inner block releases it before the pass
        // runs.
        std::lock_guard<std::mutex> lk(world.islandMutex);
        SkyIsland is;
        is.pos = glm::vec3(2.0f, 80.0f, 0.0f);
        is.tetherEnd = glm::vec3(0.0f, -18.0f, 0.0f);
        world.skyIslands.push_back(is);
    }
    DioramaData d;
    d.ghosts.push_back({glm::vec3(0.0f), 0.0f, 0, 0});
    // Ghosts fade out at both ends of their cycle, near 0 and 8 s; 4 s is well inside the visible
    // part.
    d.replayTime = 4.0f;
    world.dioramas[glm::ivec3(1, 59, 0)] = d;
    FallingBlock fb;
    fb.pos = glm::vec3(-1.0f, 61.0f, 0.0f);
    fb.block = B_SAND;
    world.fallingBlocks.push_back(fb);
    {
        std::lock_guard<std::mutex> lk(world.registrationMutex);
        MirrorPuzzle mp;
        // The segment is 4 blocks long; one of zero length would be skipped and leave no beam to
        // draw.
        mp.beam.push_back({glm::vec3(-2.0f, 60.5f, 0.0f), glm::vec3(2.0f, 60.5f, 0.0f)});
        world.mirrorPuzzles[1] = mp;
    }
    Projectile p;
    p.pos = glm::vec3(0.0f, 61.0f, 1.0f);
    g_projectiles.push_back(p);
    RemotePlayerView remote;
    remote.eyes = glm::vec3(1.5f, 61.62f, 0.0f);
    // With the clock below fixed at 11, this player was last heard of 1 s ago and is still shown.
    remote.lastUpdate = 10.0;
    g_creaturesPassRecords.steadyNow = [] { return 11.0; };
    // Hands over a pointer to the local record, so the later change of its update time reaches the
    // second pass without setting the hook again.
    g_creaturesPassRecords.remotePlayers = [&remote](std::vector<RemotePlayerView*>& out) { out.push_back(&remote); };
    g_creaturesPassRecords.hoverBlocks = [](std::vector<HoverBlockView>& out) {
        HoverBlockView h;
        h.pos = glm::vec3(0.0f, 62.0f, 0.0f);
        // Faster than 10 blocks/s, so the block is drawn with its full lean of 0.4 rad.
        h.vel = glm::vec3(12.0f, 0.0f, 0.0f);
        out.push_back(h);
    };
    g_creaturesPassRecords.fishingLine = [](FishingLineView& f) {
        f.bobber = glm::vec3(0.0f, 60.0f, 2.0f);
        // Returning true reports that there is a line to draw.
        return true;
    };
    g_creaturesPassRecords.drone = [](DroneView& v) {
        v.pos = glm::vec3(0.0f, 63.0f, 0.0f);
        return true;
    };
    const SurfboardState savedSurf = g_surf;
    g_surf.placed = true;
    g_surf.position = glm::vec3(0.0f, 60.0f, -1.0f);

    std::vector<std::string> steps;
    g_creaturesPassTrace = [&steps](const char* s) { steps.emplace_back(s); };
    FrameView v;
    v.width = v.height = S;
    v.proj = glm::perspective(glm::radians(80.0f), 1.0f, 0.1f, 1200.0f);
    v.view = glm::lookAt(camera.position, glm::vec3(0.0f, 60.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    v.viewProj = v.proj * v.view;
    v.eye = camera.position;
    // A messy state going in: blending on, culling off, no depth test.
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCreaturesPass(draw, &naviRenderer, v, 0.016f, 1.0);

    // The whole list is compared, so a missing, extra or swapped step fails the test.
    const std::vector<std::string> expected = {
        "creatures", "particles",  "damageNumbers", "tethers",      "dioramaGhosts", "hoverBlocks",
        "fallingBlocks", "guide",  "torches",       "projectiles",  "fishingLine",   "remotePlayer",
        "drone",     "vehicles",   "mirrorBeams",   "playerBody"};
    EXPECT_EQ(steps, expected);
    // These three are the opposite of what was set before the call, so the pass must have set them
    // itself.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    for (const std::string& e : gl.takeErrors()) ADD_FAILURE() << "GL error: " << e;

    // Silent for over 5 s: the remote player is left out.
    remote.lastUpdate = 5.9;
    // The silence is now 11.0 - 5.9 = 5.1 s, over the limit. The trace is emptied so that the
    // count covers the second pass alone.
    steps.clear();
    drawCreaturesPass(draw, &naviRenderer, v, 0.016f, 1.0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "remotePlayer"), 0);

    // The trace and the record hooks refer to locals by reference, so both are cleared before the
    // test returns.
    g_creaturesPassTrace = nullptr;
    g_creaturesPassRecords = CreaturesPassRecords{};
    g_projectiles.clear();
    g_surf = savedSurf;
    g_world = savedWorld;
    g_camera = savedCamera;
    glDeleteTextures(1, &g_skinTex);
    // Set to 0 so that later code does not use the name of a deleted texture.
    g_skinTex = 0;
    releaseRenderResources();
    naviRenderer.releaseGL();
    draw.releaseGL();
}

}  // namespace
