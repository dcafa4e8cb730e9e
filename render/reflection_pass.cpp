// The terrain seen from below the water plane, into the reflection texture
// the water program samples.
#include <GL/glew.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "render/reflection_camera.h"
#include "render/render_params.h"
#include "ui/graphics_settings.h"
#include "world/world.h"

namespace {
void setVec3(GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
}  // namespace

void World::renderReflectionPass(const glm::mat4& proj, const glm::mat4& view, const glm::vec3& camPos,
                                 const SkyState& sky, std::function<void(const glm::mat4& reflMVP)> extra) {
    const float waterY = waterPlaneY(config);
    const MirrorCamera mc = mirroredCamera(view, camPos, waterY);
    reflMVP = proj * mc.view;
    if (blockProgram == 0) return;

    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] > 0 && vp[3] > 0 && (vp[2] != reflWidth || vp[3] != reflHeight)) initReflectionFBO(vp[2], vp[3]);
    if (reflFBO == 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, reflFBO);
    glViewport(0, 0, reflWidth, reflHeight);
    glClearColor(sky.skyColor.r, sky.skyColor.g, sky.skyColor.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CLIP_DISTANCE0);

    const FogParams fog = fogParams();
    const BlockUniforms& u = uniforms.block;
    glUseProgram(blockProgram);
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(reflMVP));
    glUniform4f(u.uClipPlane, 0.0f, 1.0f, 0.0f, -waterY);
    setVec3(u.uSunDir, sky.sunDir);
    setVec3(u.uSunColor, sky.sunColor);
    glUniform1f(u.uAmbient, sky.ambient);
    setVec3(u.uFogColor, sky.fogColor);
    glUniform1f(u.uFogStart, fog.start);
    glUniform1f(u.uFogEnd, fog.end);
    glUniform1f(u.uFogDensity, fog.density);
    glUniform1i(u.uFogEnabled, g_fogEnabled ? 1 : 0);
    setVec3(u.uCamPos, mc.eye);
    glUniform1f(u.uWaterY, waterY);
    glUniform1i(u.uPLCount, 0);
    glUniform4f(u.uWaterTint, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform2f(u.uVeilCenter, camPos.x, camPos.z);
    glUniform1f(u.uVeilRadius, static_cast<float>(g_renderDist - 4) * 16.0f);
    setVec3(u.uSeasonTint, seasonTint(currentSeason()));
    glUniformMatrix4fv(u.uLightSpace, 3, GL_FALSE, glm::value_ptr(lightSpaceMatrices[0]));
    glUniform1fv(u.uCascadeSplits, 3, cascadeSplits);
    glUniform1f(u.uShadowSharpness, g_shadowSharpness);
    glUniform1f(u.uShadowIntensity, effectiveShadowIntensity());
    glUniform1f(u.uShadowRes, static_cast<float>(g_shadowRes));
    glUniform1i(u.uTex, 0);
    glUniform1i(u.uShadowMap, 1);
    glUniform1i(u.uNormalTex, 2);
    glUniform1i(u.uSpecTex, 3);
    glUniform1f(u.uNormalStrength, effectiveNormalStrength());
    glUniform1f(u.uSpecStrength, effectiveSpecularStrength());
    glUniform1i(u.uVulkanMode, g_vulkanShaders ? 1 : 0);
    glUniform1f(u.uGameTime, s_waterTime.load(std::memory_order_relaxed));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowTex);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, normalAtlasTex);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, specAtlasTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTex);

    {
        const int64_t ccx = static_cast<int64_t>(std::floor(camPos.x / 16.0f));
        const int64_t ccz = static_cast<int64_t>(std::floor(camPos.z / 16.0f));
        const int64_t rd = g_renderDist;
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (const auto& kv : chunks) {
            const Chunk* c = kv.second;
            const ChunkMesh& m = c->opaqueMesh;
            if (!c->hasMesh.load() || m.count <= 0 || m.vao == 0) continue;
            const int64_t dx = kv.first.x - ccx, dz = kv.first.z - ccz;
            if (dx * dx + dz * dz > rd * rd) continue;
            glBindVertexArray(m.vao);
            glDrawArrays(GL_TRIANGLES, 0, m.count);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_CLIP_DISTANCE0);
    if (extra) extra(reflMVP);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(vp[0], vp[1], vp[2], vp[3]);
}
