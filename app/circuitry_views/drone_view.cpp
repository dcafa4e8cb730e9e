/*
 * Draws the frame from a flying drone and feeds its recording. The scene is drawn first, a due
 * frame is then read back and pushed to the writer, and the read-out goes on last so that it stays
 * out of the clip. The capture timer is the global g_ccFrameTimer, shared by all flights.
 */
#include "app/circuitry_views/drone_view.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

#include "npc/spawn/world_events.h"
#include "app/frame_view.h"
#include "app/overlay_flush.h"
#include "circuitry/cinema_clips.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/creature_renderer.h"
#include "render/world_renderer.h"
#include "ui/circuitry/drone_readout.h"
#include "world/world.h"

std::vector<uint8_t> readFramebufferRGB(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    GLint align = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &align);
    // With an alignment of 4, GL pads each row to a multiple of 4 bytes: a 641-pixel row is 1923
    // bytes but would take 1924, and the buffer has no room for the padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, align);
    return pixels;
}

void drawDroneView(CineCamData& d, int width, int height, float dt) {
    const glm::vec3 eye = d.position + glm::vec3(0.0f, 0.3f, 0.0f);
    // A unit vector; yaw 0 and pitch 0 give (0, 0, 1), the same forward as in droneFlightStep.
    // Pitch must stay short of 90 degrees, or look would line up with the up vector and lookAt
    // could not find a sideways axis.
    const glm::vec3 look(std::cos(d.pitch) * std::sin(d.yaw), std::sin(d.pitch), std::cos(d.pitch) * std::cos(d.yaw));
    const glm::mat4 view = glm::lookAt(eye, eye + look, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 proj = frameProjection(frameAspect(width, height));
    const glm::mat4 viewProj = proj * view;
    glViewport(0, 0, width, height);

    World* world = g_world;
    glm::vec3 clear = world ? world->sky.skyColor : glm::vec3(0.0f);
    if (g_bloodMoonActive) {
        // The sine moves k between 0.65 * 0.70 = 0.455 and 0.65 * 1.0 = 0.65, so the red pulses
        // about every 4.8 s and at least 35% of the sky colour remains.
        const float k = 0.65f * (0.85f + 0.15f * std::sin(1.3f * g_gameTime));
        clear = (1.0f - k) * clear + k * glm::vec3(0.35f, 0.02f, 0.02f);
    }
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (world && g_worldRenderer) {
        g_worldRenderer->drawSkyObjects(view, proj, world->sky);
        g_worldRenderer->render(*world, proj, view, eye, world->sky, creatureShadowCasters(g_creatureRenderer));
    }
    if (CreatureRenderer* creatures = g_creatureRenderer) {
        creatures->render(viewProj);
        creatures->renderQuadcopter(viewProj, d.position - glm::vec3(0.0f, 0.15f, 0.0f), d.yaw, d.rotorAngle);
    }

    // One read-back a capture; the row flip and the file wait for the writer thread.
    if (d.recording) {
        if (droneCaptureDue(g_ccFrameTimer, dt)) {
            // The old count is the index, so the first file is frame_0000 and d.frames equals the
            // number of captures, which landDrone passes to the encoder.
            const int index = d.frames++;
            if (d.writer) d.writer->push(readFramebufferRGB(width, height), clipFramePath(d.clipFolder, index), width, height);
        }
    } else {
        g_ccFrameTimer += dt;
    }

    std::vector<float> rects, glyphs;
    buildDroneReadout(width, height, wallClockMs() - d.launchTime, glm::length(d.velocity), rects, glyphs);
    flushOverlay(rects, glyphs, width, height);
}
