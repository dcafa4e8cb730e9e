// The frame's render steps: the view choice's three paths and the normal
// view's steps (their order is app/frame_loop.cpp's). All GL of the frame
// loop lives here.
#include <cmath>

#include <GL/glew.h>

#include "app/circuitry_views/install_circuitry_views.h"
#include "app/creatures/creature_steps.h"
#include "app/frame_steps.h"
#include "app/hud_pass.h"
#include "app/hud_strip.h"
#include "app/render_passes.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "body/camera.h"
#include "render/scene_target.h"
#include "world/world.h"

namespace {

// The normal view's scene below the full render scale; made on the first
// scaled frame and remade when the window's size changes.
SceneTarget s_scene;
// Of the normal view being drawn: the framebuffer bound before its scene,
// and whether the scene went to the scaled target.
GLint s_windowFramebuffer = 0;
bool s_sceneScaled = false;

}  // namespace

void renderFrameStart(FrameContext& f) { g_frameSteps.frameMatrices(f); }

void renderDroneView(FrameContext& f) { g_frameSteps.droneView(f); }

bool renderPlacedCameraView(FrameContext& f) { return g_frameSteps.placedCameraView(f); }

// Sky colour, or deep blue when the eye is in water.
static void clearNormalView(glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glm::vec3 c(0.0f);
    if (g_world) {
        c = g_world->sky.skyColor;
        if (g_camera) {
            const glm::vec3 eye = g_camera->eye();
            const BlockType b = g_world->getBlock(static_cast<int>(std::floor(eye.x)),
                                                  static_cast<int>(std::floor(eye.y)),
                                                  static_cast<int>(std::floor(eye.z)));
            if (b == B_WATER || b == B_SWAMP_WATER) c = glm::vec3(0.04f, 0.18f, 0.45f);
        }
    }
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Binds where the scene is drawn and returns its size: the scene target at the
// render scale, or the window itself at full scale (or when no target could
// be made). `window` receives the framebuffer bound before.
static glm::ivec2 beginScene(const FrameContext& f, GLint& window) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    const glm::ivec2 whole(f.width, f.height);
    if (f.width <= 0 || f.height <= 0) return whole;  // minimised: nothing to scale
    const glm::ivec2 size = sceneTargetSize(f.width, f.height, g_renderScale);
    if (size == whole) return size;
    resizeSceneTarget(s_scene, size.x, size.y);
    if (!s_scene.fbo) return whole;
    glBindFramebuffer(GL_FRAMEBUFFER, s_scene.fbo);
    return size;
}

void renderSceneStart(FrameContext& f) {
    // The passes keep the window's size in `f`: labels, picking and anything
    // projected to the screen work in window pixels whatever the scale; only
    // the viewport (and the framebuffer) is the scene's.
    s_windowFramebuffer = 0;
    const glm::ivec2 scene = beginScene(f, s_windowFramebuffer);
    s_sceneScaled = scene != glm::ivec2(f.width, f.height);
    clearNormalView(scene);
}

void renderSceneLights(FrameContext& f) {
    g_frameSteps.sceneLights(f);
}

void renderWorldPass(FrameContext& f) { g_frameSteps.worldPass(f); }

void renderCreaturesPass(FrameContext& f) { g_frameSteps.creaturesPass(f); }

void renderScreensPass(FrameContext& f) { g_frameSteps.screensPass(f); }

void renderScenePresent(FrameContext& f) {
    if (s_sceneScaled) presentSceneTarget(s_scene, static_cast<unsigned>(s_windowFramebuffer), f.width, f.height);
}

void renderHudStrip(FrameContext& f) {
    g_frameSteps.hudStrip(f);
}

void renderHudPass(FrameContext& f) {
    g_frameSteps.hudPass(f);
}

void releaseNormalViewTarget() { releaseSceneTarget(s_scene); }
