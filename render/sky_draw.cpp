// The sky behind every view: gradient, clouds and rainbows, then the sun, the
// moon and, at night, the stars; drawn first, with no depth test or writes.
#include <GL/glew.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "render/sky_objects.h"
#include "render/world_renderer.h"
#include "world/world.h"

void WorldRenderer::drawSkyObjects(const glm::mat4& view, const glm::mat4& proj, const SkyState& sky) {
    const float t = sky.timeOfDay;
    // The sine of the sun's angle is its height, which decides below whether stars are drawn.
    const float s = std::sin(sunAngle(t));

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (skyProgram && skyVAO) {
        const SkyUniforms& u = uniforms.sky;
        // Only the rotation is kept, so walking never shifts the sky.
        const glm::mat4 R = glm::mat4(glm::mat3(view));
        glUseProgram(skyProgram);
        glUniformMatrix4fv(u.uInvProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(proj)));
        glUniformMatrix4fv(u.uInvView, 1, GL_FALSE, glm::value_ptr(glm::inverse(R)));
        glUniform3f(u.uSunDir, sky.sunDir.x, sky.sunDir.y, sky.sunDir.z);
        glUniform3f(u.uSunColor, sky.sunColor.x, sky.sunColor.y, sky.sunColor.z);
        glUniform3f(u.uFogColor, sky.fogColor.x, sky.fogColor.y, sky.fogColor.z);
        // Relaxed order is enough, since just the number itself is wanted and no other data is
        // published with it.
        glUniform1f(u.uTime, s_waterTime.load(std::memory_order_relaxed));
        glUniform1i(u.uCloudsEnabled, g_cloudsEnabled ? 1 : 0);
        glUniform1f(u.uRainbowVolley, g_rainbowVolleyProgress);
        glUniform1f(u.uRainbowVolleyRot, g_rainbowVolleyRot);
        glUniform1f(u.uRainbowVolleyFade, g_rainbowVolleyFade);
        glUniform1f(u.uRainbowVolleySpiral, g_rainbowVolleySpiral);
        glBindVertexArray(skyVAO);
        // Six vertices make two triangles that carry the sky shader over the view.
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }

    if (billboardProgram && billboardVAO) {
        const BillboardUniforms& u = uniforms.billboard;
        glUseProgram(billboardProgram);
        glBindVertexArray(billboardVAO);
        // Sets the uniforms of the program in use and draws one square, so the billboard program
        // and its vertex array must be bound before the first call.
        auto disc = [&](const SkyDisc& d) {
            glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(skyDiscMVP(proj, view, d.dir, d.size)));
            glUniform3f(u.uColor, d.color.x, d.color.y, d.color.z);
            glUniform1f(u.uAlpha, d.alpha);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        };
        // Blending without a depth test makes draw order decide what lies on top: the moon covers
        // the sun, and stars cover both.
        disc(sunDisc(t));
        disc(moonDisc(t));
        const float v = starVisibility(s);
        if (v > 0.01f) {
            // Static so the storage is reused from frame to frame; buildStarField empties it
            // before filling. All views share it, so calls must not overlap.
            static std::vector<SkyDisc> stars;
            buildStarField(t, v, stars);
            for (const SkyDisc& star : stars) disc(star);
        }
    }

    glBindVertexArray(0);
    // Depth writes must be back on before the world is drawn, and glClear would also leave the
    // depth buffer untouched while they are off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}
