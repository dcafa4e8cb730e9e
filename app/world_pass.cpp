// The world pass's GL: reflection, sky, world, weather, underwater overlay.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/frame_view.h"
#include "app/render_resources.h"
#include "app/weather_wiring.h"
#include "app/world_pass.h"
#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "core/lanterns.h"
#include "npc/npc_services.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/creature_hooks.h"
#include "render/torch_flames.h"
#include "render/world_renderer.h"


namespace {

// Lives from frame to frame, since the time and eye of the last reflection must outlast a single
// call of drawWorldPass.
ReflectionThrottle s_reflection;

// Blends a colour over the whole window with the tint program; leaves
// blending on, the depth test off and the quad bound. False when the program
// did not build (nothing changed then).
bool tintWindow(const glm::vec4& colour) {
    const UnderwaterGL& uw = g_underwaterGL;
    if (!uw.tintProgram || !uw.vao) return false;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(uw.vao);
    glUseProgram(uw.tintProgram);
    glUniform4f(glGetUniformLocation(uw.tintProgram, "uColor"), colour.r, colour.g, colour.b, colour.a);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    return true;
}

}  // namespace

// Puts back the state tintWindow leaves behind; when that drew nothing it changed nothing either,
// hence the early return.
void drawScreenTint(const glm::vec4& colour) {
    if (!tintWindow(colour)) return;
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void drawUnderwaterOverlay(const SkyState& sky, const FrameView& fv) {
    const UnderwaterGL& uw = g_underwaterGL;
    // At alpha 0.35 the picture keeps 65 percent of itself: a white pixel's red becomes 0.04 *
    // 0.35 + 0.65 = 0.664. If the tint program is missing the shafts are skipped too, as they rely
    // on the quad and blending set up here.
    if (!tintWindow({0.04f, 0.18f, 0.5f, 0.35f})) return;
    if (uw.shaftProgram) {
        // Additive blending: the shafts can only brighten the tinted picture, never darken it.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        const ShaftSource src = lightShaftSource(sky.sunDir, fv.eye, fv.viewProj);
        glUseProgram(uw.shaftProgram);
        glUniform1f(glGetUniformLocation(uw.shaftProgram, "uTime"), static_cast<float>(glfwGetTime()));
        // The pixels being drawn: the window's, or the scene's below full render scale.
        GLint vp[4] = {0, 0, fv.width, fv.height};
        glGetIntegerv(GL_VIEWPORT, vp);
        glUniform2f(glGetUniformLocation(uw.shaftProgram, "uScreenSize"), static_cast<float>(vp[2]),
                    static_cast<float>(vp[3]));
        glUniform2f(glGetUniformLocation(uw.shaftProgram, "uSunScreen"), src.screen.x, src.screen.y);
        glUniform1f(glGetUniformLocation(uw.shaftProgram, "uSunElev"), src.elevation);
        // The quad is still bound from tintWindow, so the same six vertices serve the shaft
        // program.
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void drawWorldPass(World& world, WorldRenderer& renderer, CreatureRenderer* creatures, const FrameView& fv, float dt,
                   int viewMode, const int worn[4]) {
    // This call changes the throttle: it adds dt and restarts the count when due. It must
    // therefore run exactly once a frame, under water as well.
    if (reflectionDue(s_reflection, fv.eye, dt, fv.underwater, g_reflEnabled, g_lessWaves)) {
        const bool above = eyeAboveWater(fv.eye, world.config.waterLevel);
        const ArmorVisuals armor = reflectedArmor(worn);
        renderer.renderReflectionPass(world, fv.proj, fv.view, fv.eye, world.sky, [&](const glm::mat4& mirrored) {
            if (!creatures) return;
            // The creature renderer gets the sun before the avatar is drawn, so the reflected
            // figure is lit by the current sky.
            takeSun(*creatures, world.sky);
            if (reflectAvatar(above, viewMode)) drawReflectedAvatar(*creatures, mirrored, armor);
        });
    }
    if (!fv.underwater) renderer.drawSkyObjects(fv.view, fv.proj, world.sky);
    renderer.render(world, fv.proj, fv.view, fv.eye, world.sky, creatureShadowCasters(creatures));
    drawWeatherPass(fv.viewProj, fv.view);
    // Comes after the world and the weather so that the blue lies over both.
    if (fv.underwater) drawUnderwaterOverlay(world.sky, fv);
    // Handed over again outside the reflection, because that callback does not run on frames where
    // no reflection is due.
    if (creatures) takeSun(*creatures, world.sky);
    // Built anew each frame, so a bearer who is gone drops out. Without NPCs the list stays empty,
    // and the lanterns are still collected from it.
    std::vector<LanternBearer> bearers;
    if (g_npcs) appendLanternBearers(*g_npcs, bearers);
    collectLanterns(bearers, g_lanterns);
}
