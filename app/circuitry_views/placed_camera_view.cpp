/*
 * Shows a named camera's picture over the whole window. The watched name leads to a key and the
 * key to a camera record, and either step can fail once a camera is gone. The matrices are worked
 * out from that record at each draw; the scene is drawn with them, then the flat frame and label
 * on top.
 */
#include "app/circuitry_views/placed_camera_view.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

#include "app/frame_view.h"
#include "app/overlay_flush.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/creature_renderer.h"
#include "render/world_renderer.h"
#include "ui/circuitry/placed_camera_frame.h"
#include "world/world.h"

PlacedCameraMatrices placedCameraMatrices(const CameraData& cam, float aspect) {
    PlacedCameraMatrices m;
    glm::vec3 d = cam.lookDir;
    // A zero direction would divide by zero when normalized and spread NaN through the matrices,
    // so it becomes +z; (0, 0, 5) becomes (0, 0, 1).
    d = glm::dot(d, d) > 0.0f ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, 1.0f);
    m.view = glm::lookAt(cam.worldPos, cam.worldPos + d, glm::vec3(0.0f, 1.0f, 0.0f));
    // The factor is pi / 180, since fov is in degrees: 60 becomes about 1.047 radians.
    m.proj = glm::perspective(cam.fov * 0.017453292f, aspect, FRAME_NEAR, FRAME_FAR);
    m.viewProj = m.proj * m.view;
    // The last column of the inverted view matrix is the eye's world position, equal to
    // cam.worldPos up to rounding.
    m.eye = glm::vec3(glm::inverse(m.view)[3]);
    return m;
}

const CameraData* watchedCamera(const Circuitry& c) {
    if (c.cameraViewName.empty()) return nullptr;
    const auto n = c.cameraNames.find(c.cameraViewName);
    if (n == c.cameraNames.end()) return nullptr;
    const auto cam = c.cameras.find(n->second);
    // Points into c.cameras, so use it at once and do not keep it: removing the record leaves it
    // dangling.
    return cam == c.cameras.end() ? nullptr : &cam->second;
}

void drawPlacedCameraView(const Circuitry& c, int width, int height) {
    const CameraData* cam = watchedCamera(c);
    // Returns before any GL call, so the window keeps its earlier contents when the camera is
    // gone.
    if (!cam) return;
    const PlacedCameraMatrices m = placedCameraMatrices(*cam, frameAspect(width, height));
    glViewport(0, 0, width, height);
    World* world = g_world;
    const glm::vec3 sky = world ? world->sky.skyColor : glm::vec3(0.0f);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (world && g_worldRenderer) {
        // Whatever block the player's eye is in: the camera sees its own sky.
        g_worldRenderer->drawSkyObjects(m.view, m.proj, world->sky);
        g_worldRenderer->render(*world, m.proj, m.view, m.eye, world->sky, creatureShadowCasters(g_creatureRenderer));
    }
    if (g_creatureRenderer) g_creatureRenderer->render(m.viewProj);

    std::vector<float> rects, glyphs;
    buildPlacedCameraFrame(width, height, c.cameraViewName, rects, glyphs);
    flushOverlay(rects, glyphs, width, height);
}

bool placedCameraViewOn() { return Circuitry::get().cameraViewOpen; }
// A separate question from placedCameraViewOn, because cameraViewOpen can still be true after the
// camera's record has gone.
bool placedCameraViewFound() { return watchedCamera(Circuitry::get()) != nullptr; }
void switchOffPlacedCameraView() { Circuitry::get().cameraViewOpen = false; }
void drawPlacedCameraViewOfFrame(FrameContext& f) { drawPlacedCameraView(Circuitry::get(), f.width, f.height); }
