/*
 * Uploads the CPU-side lighting, fog, shadow and surface values to whichever program is in use.
 * The three scene overloads pass through one template, so the block, water and lava programs get
 * the same values in the same way. The block program also needs its surface uniforms and its
 * textures, and these two steps must agree on the texture units.
 */
#include "render/scene_uniforms.h"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "render/world_renderer.h"

namespace {
// Works for any uniform struct that has these member names. A uniform added here must therefore
// exist in all three structs.
template <typename U>
void setScene(const U& u, const SkyState& sky, float ambient, const FogParams& fog, const glm::vec3& camPos,
              float waterY) {
    setUniformVec3(u.uSunDir, sky.sunDir);
    setUniformVec3(u.uSunColor, sky.sunColor);
    glUniform1f(u.uAmbient, ambient);
    setUniformVec3(u.uFogColor, sky.fogColor);
    glUniform1f(u.uFogStart, fog.start);
    glUniform1f(u.uFogEnd, fog.end);
    glUniform1f(u.uFogDensity, fog.density);
    glUniform1i(u.uFogEnabled, g_fogEnabled ? 1 : 0);
    setUniformVec3(u.uCamPos, camPos);
    glUniform1f(u.uWaterY, waterY);
}
}  // namespace

void setUniformVec3(int32_t location, const glm::vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

void setSceneUniforms(const BlockUniforms& u, const SkyState& sky, float ambient, const FogParams& fog,
                      const glm::vec3& camPos, float waterY) {
    setScene(u, sky, ambient, fog, camPos, waterY);
}
void setSceneUniforms(const WaterUniforms& u, const SkyState& sky, float ambient, const FogParams& fog,
                      const glm::vec3& camPos, float waterY) {
    setScene(u, sky, ambient, fog, camPos, waterY);
}
void setSceneUniforms(const LavaUniforms& u, const SkyState& sky, float ambient, const FogParams& fog,
                      const glm::vec3& camPos, float waterY) {
    setScene(u, sky, ambient, fog, camPos, waterY);
}

void setBlockSurfaceUniforms(const BlockUniforms& u, const WorldRenderer& w) {
    // Three matrices are read from the first one's address, so they must lie next to each other in
    // memory, matching uLightSpace[3] in the shader.
    glUniformMatrix4fv(u.uLightSpace, 3, GL_FALSE, glm::value_ptr(w.lightSpaceMatrices[0]));
    glUniform1fv(u.uCascadeSplits, 3, w.cascadeSplits);
    glUniform1f(u.uShadowSharpness, g_shadowSharpness);
    glUniform1f(u.uShadowIntensity, effectiveShadowIntensity());
    glUniform1f(u.uShadowRes, static_cast<float>(g_shadowRes));
    // Samplers hold unit numbers, not texture names: these four must match the units used in
    // bindBlockTextures.
    glUniform1i(u.uTex, 0);
    glUniform1i(u.uShadowMap, 1);
    glUniform1i(u.uNormalTex, 2);
    glUniform1i(u.uSpecTex, 3);
    glUniform1f(u.uNormalStrength, effectiveNormalStrength());
    glUniform1f(u.uSpecStrength, effectiveSpecularStrength());
    glUniform1i(u.uVulkanMode, g_vulkanShaders ? 1 : 0);
    // Relaxed is enough because only the number itself is used; no other data is read on the
    // strength of it.
    glUniform1f(u.uGameTime, s_waterTime.load(std::memory_order_relaxed));
    setUniformVec3(u.uSeasonTint, seasonTint(currentSeason()));
    // White leaves the colour unchanged, and the alpha of 1 is the block shader's starting opacity
    // before the edge veil.
    glUniform4f(u.uWaterTint, 1.0f, 1.0f, 1.0f, 1.0f);
}

void bindBlockTextures(const WorldRenderer& w) {
    glActiveTexture(GL_TEXTURE1);
    // The shadow map is an array texture with one layer per cascade, hence the different target.
    glBindTexture(GL_TEXTURE_2D_ARRAY, w.shadowTex);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, w.normalAtlasTex);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, w.specAtlasTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, w.atlasTex);
}
