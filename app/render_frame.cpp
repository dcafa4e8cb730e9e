// The frame's render steps: the view choice's three paths and the normal
// view's passes in their fixed order. All GL of the frame loop lives here.
#include <cmath>

#include <GL/glew.h>

#include "app/frame_steps.h"
#include "app/notices.h"
#include "core/frame_hooks.h"
#include "core/game_globals.h"
#include "input/body/camera.h"
#include "world/world.h"

void renderFrameStart(FrameContext& f) { callHook(g_frameHooks.frameMatrices, f); }

void renderDroneView(FrameContext& f) { callHook(g_frameHooks.droneView, f); }

bool renderPlacedCameraView(FrameContext& f) {
    return g_frameHooks.placedCameraView && g_frameHooks.placedCameraView(f);
}

// Sky colour, or deep blue when the eye is in water.
static void clearNormalView(const FrameContext& f) {
    glViewport(0, 0, f.width, f.height);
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

void renderNormalView(FrameContext& f) {
    clearNormalView(f);
    callHook(g_frameHooks.sceneLights, f);
    callHook(g_frameHooks.worldPass, f);
    callHook(g_frameHooks.creaturesPass, f);
    callHook(g_frameHooks.screensPass, f);
    callHook(g_frameHooks.hudStrip, f);
    if (g_frameHooks.hudPass) {
        g_frameHooks.hudPass(f);
    } else {
        drawQuestNotifications(f.width, f.height, f.dt);
    }
}
