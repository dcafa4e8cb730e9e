// The terrain of one view: deferred deletions, visible lists, then the opaque,
// transparent, far-distance, water and lava meshes.
#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "render/cave_ambient.h"
#include "render/chunk_upload_gl.h"
#include "render/gl_delete_queue.h"
#include "render/render_params.h"
#include "render/scene_uniforms.h"
#include "render/world_renderer.h"
#include "world/world.h"

namespace {

// slot picks which of a chunk's meshes is drawn, so one loop serves every list. The program that
// originLocation belongs to must be in use.
void drawList(const std::vector<Chunk*>& list, ChunkMesh Chunk::*slot, int32_t originLocation) {
    for (Chunk* c : list) drawChunkMesh(c->*slot, c->pos, originLocation);
}

}  // namespace

WorldRenderer* g_worldRenderer = nullptr;

void WorldRenderer::useBlockProgram(const glm::mat4& viewProj, const glm::mat4& view, const glm::vec3& camPos,
                                    const SkyState& sky, float ambient, const FogParams& fog, float waterY) {
    const BlockUniforms& u = uniforms.block;
    glUseProgram(blockProgram);
    // Read as a plane this is y + 99999, which is positive for all terrain, so nothing is cut
    // away.
    glUniform4f(u.uClipPlane, 0.0f, 1.0f, 0.0f, 99999.0f);
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(viewProj));
    setSceneUniforms(u, sky, ambient, fog, camPos, waterY);
    glUniform2f(u.uVeilCenter, camPos.x, camPos.z);
    glUniform1f(u.uVeilRadius, veilRadius(g_renderDist, g_lodEnabled));
    glUniform1i(u.uParallax, g_parallax ? 1 : 0);
    glUniform1f(u.uParallaxScale, g_parallaxStrength);
    setUniformVec3(u.uViewDir, viewForward(view));
    // Positions and colours are paired by index, so the shorter list decides, with 64 as the
    // ceiling: 70 positions and 66 colours give 64 lights. At zero the uploads are skipped, as
    // element 0 would not exist.
    const int lights = static_cast<int>(std::min({lightPositions.size(), lightColors.size(), size_t{64}}));
    glUniform1i(u.uPLCount, lights);
    if (lights > 0) {
        glUniform3fv(u.uPLPos, lights, glm::value_ptr(lightPositions[0]));
        glUniform3fv(u.uPLColor, lights, glm::value_ptr(lightColors[0]));
    }
    setBlockSurfaceUniforms(u, *this);
}

void WorldRenderer::useWaterProgram(const glm::mat4& viewProj, const glm::vec3& camPos, const SkyState& sky,
                                    const FogParams& fog, float waterY, int viewportW, int viewportH) {
    const WaterUniforms& u = uniforms.water;
    glUseProgram(waterProgram);
    glUniform1i(u.uTex, 0);
    // The reflection goes to unit 1, then unit 0 is made active again so that later binds land
    // there. uTex reads unit 0, which must already hold its texture, since nothing is bound to it
    // here.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, reflTex);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u.uReflTex, 1);
    glUniform2f(u.uScreenSize, static_cast<float>(viewportW), static_cast<float>(viewportH));
    glUniformMatrix4fv(u.uReflMVP, 1, GL_FALSE, glm::value_ptr(reflMVP));
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(u.uTime, s_waterTime.load(std::memory_order_relaxed));
    setSceneUniforms(u, sky, sky.ambient, fog, camPos, waterY);
    glUniform4f(u.uWaterTint, 0.4f, 0.7f, 1.0f, 0.6f);
    glUniform1i(u.uWaterDetail, g_waterDetail);
    glUniform1i(u.uLessWaves, g_lessWaves ? 1 : 0);
    glUniform4f(u.uClipPlane, 0.0f, 1.0f, 0.0f, 99999.0f);
}

void WorldRenderer::useLavaProgram(const glm::mat4& viewProj, const glm::vec3& camPos, const SkyState& sky,
                                   const FogParams& fog, float waterY) {
    const LavaUniforms& u = uniforms.lava;
    glUseProgram(lavaProgram);
    glUniform1i(u.uTex, 0);
    glUniform4f(u.uTint, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(viewProj));
    setSceneUniforms(u, sky, sky.ambient, fog, camPos, waterY);
}

void WorldRenderer::render(World& world, const glm::mat4& proj, const glm::mat4& view, const glm::vec3& camPos,
                           const SkyState& skyIn,
                           std::function<void(const glm::mat4& lightMVP, int cascade)> shadowCasters) {
    // A copy, so that a change to the caller's object during the shadow callback cannot make the
    // later passes disagree.
    const SkyState sky = skyIn;
    glDisable(GL_CLIP_DISTANCE0);
    flushRetiredChunkGL(world.glDeleteQueue, glDeleteOps());

    const glm::mat4 viewProj = proj * view;
    // New or departed meshes may bring or take grass clumps.
    if (updateVisibleLists(world, viewProj, camPos)) decor.meshesChanged = true;

    // Read before the shadow pass, because its width and height set the viewport again afterwards
    // and also give the water shader its screen size.
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (g_shadowsEnabled) {
        renderShadowPass(view, proj, sky, shadowCasters);
        glViewport(0, 0, vp[2], vp[3]);
    }

    const FogParams fog = fogParams();
    const float waterY = waterPlaneY(world.config);
    // Only the block program gets this adjusted value; water and lava use sky.ambient as it is.
    const float ambient = caveAmbientState().next(world, camPos, sky.ambient);

    if (blockProgram) useBlockProgram(viewProj, view, camPos, sky, ambient, fog, waterY);
    bindBlockTextures(*this);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    if (blockProgram) {
        const int32_t origin = uniforms.block.uChunkOrigin;
        // Blocks are drawn first with depth writes on, so that the water and lava drawn later can
        // be hidden behind them.
        drawList(visibleOpaque, &Chunk::opaqueMesh, origin);
        drawList(visibleTransparent, &Chunk::transparentMesh, origin);
        if (!visibleLod.empty()) {
            // Far meshes get a fog band of their own: with fog.end = 200 it runs from 130 to 184.
            // The normal band is put back while the block program is still in use, since glUniform
            // writes to the current program.
            glUniform1f(uniforms.block.uFogStart, 0.65f * fog.end);
            glUniform1f(uniforms.block.uFogEnd, 0.92f * fog.end);
            drawList(visibleLod, &Chunk::lodMesh, origin);
            glUniform1f(uniforms.block.uFogStart, fog.start);
            glUniform1f(uniforms.block.uFogEnd, fog.end);
        }
        glBindVertexArray(0);
    }

    // Without depth writes, a blended surface does not hide another one drawn after it, though
    // both can still be tested against the blocks.
    glDepthMask(GL_FALSE);
    if (waterProgram && !visibleWater.empty()) {
        useWaterProgram(viewProj, camPos, sky, fog, waterY, vp[2], vp[3]);
        drawList(visibleWater, &Chunk::waterMesh, uniforms.water.uChunkOrigin);
    }
    if (lavaProgram && !visibleLava.empty()) {
        useLavaProgram(viewProj, camPos, sky, fog, waterY);
        drawList(visibleLava, &Chunk::lavaMesh, uniforms.lava.uChunkOrigin);
    }

    // Left as the passes after this one expect.
    glBindVertexArray(0);
    // If the block program failed to build, this is 0 and simply leaves no program in use.
    glUseProgram(blockProgram);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Each leaves the state above as it found it.
    updateGrassInstances(world, camPos);
    drawGrass(world, viewProj, camPos);
    updateFireFlameInstances(world, camPos);
    drawFireFlames(viewProj, camPos);
}
