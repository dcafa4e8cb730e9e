#include "app/circuitry_views/drone_view.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <functional>

#include "npc/spawn/world_events.h"
#include "app/frame_view.h"
#include "app/overlay_flush.h"
#include "circuitry/cinema_clips.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "kit/overlay.h"
#include "render/creatures/creature_renderer.h"
#include "render/world_renderer.h"
#include "world/world.h"

std::vector<uint8_t> readFramebufferRGB(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    GLint align = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &align);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, align);
    return pixels;
}

std::string droneReadoutLine(int64_t elapsedMs, float speed) {
    const long long s = elapsedMs > 0 ? elapsedMs / 1000 : 0;
    char line[64];
    std::snprintf(line, sizeof line, "[o REC  %02lld:%02lld]   SPD: %.1f m/s", s / 60, s % 60, static_cast<double>(speed));
    return line;
}

void drawDroneView(CineCamData& d, int width, int height, float dt) {
    const glm::vec3 eye = d.position + glm::vec3(0.0f, 0.3f, 0.0f);
    const glm::vec3 look(std::cos(d.pitch) * std::sin(d.yaw), std::sin(d.pitch), std::cos(d.pitch) * std::cos(d.yaw));
    const glm::mat4 view = glm::lookAt(eye, eye + look, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 proj = frameProjection(frameAspect(width, height));
    const glm::mat4 viewProj = proj * view;
    glViewport(0, 0, width, height);

    World* world = g_world;
    glm::vec3 clear = world ? world->sky.skyColor : glm::vec3(0.0f);
    if (g_bloodMoonActive) {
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
            const int index = d.frames++;
            if (d.writer) d.writer->push(readFramebufferRGB(width, height), clipFramePath(d.clipFolder, index), width, height);
        }
    } else {
        g_ccFrameTimer += dt;
    }

    std::vector<float> rects, glyphs;
    const float cx = static_cast<float>(width) * 0.5f, H = static_cast<float>(height);
    pm_pushRect(rects, cx - 156.0f, H - 40.0f, 320.0f, 36.0f, 0.0f, 0.0f, 0.0f, 0.65f);
    pm_pushText(glyphs, droneReadoutLine(wallClockMs() - d.launchTime, glm::length(d.velocity)).c_str(), cx - 150.0f,
                H - 34.0f, 1.0f, 1.0f, 0.2f, 0.2f, 1.0f);
    pm_pushText(glyphs, "WASD=fly  Space=up  Shift=down  ESC=land", cx - 150.0f, H - 20.0f, 0.85f, 0.8f, 0.8f, 0.8f,
                1.0f);
    flushOverlay(rects, glyphs, width, height);
}
