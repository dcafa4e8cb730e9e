// The terrain seen from below the water plane, into the reflection texture
// the water program samples.
#include <GL/glew.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "render/chunk_upload_gl.h"
#include "render/reflection_camera.h"
#include "render/render_params.h"
#include "render/scene_uniforms.h"
#include "render/world_renderer.h"
#include "world/world.h"

// The target takes the size of the viewport that is current on entry. Opaque chunk meshes go in
// first, then whatever extra draws with the same matrix.
void WorldRenderer::renderReflectionPass(const World& world, const glm::mat4& proj, const glm::mat4& view,
                                         const glm::vec3& camPos, const SkyState& sky,
                                         std::function<void(const glm::mat4& reflMVP)> extra) {
    const float waterY = waterPlaneY(world.config);
    const MirrorCamera mc = mirroredCamera(view, camPos, waterY);
    // Set ahead of the early returns, so the member follows the camera even when nothing is drawn.
    reflMVP = proj * mc.view;
    if (blockProgram == 0) return;

    // The pass runs inside whatever target the view is drawn into (the window,
    // or the scene at a reduced render scale): binding and viewport come back.
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    // A viewport with a zero side keeps the present target.
    if (vp[2] > 0 && vp[3] > 0 && (vp[2] != reflWidth || vp[3] != reflHeight)) initReflectionFBO(vp[2], vp[3]);
    if (reflFBO == 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, reflFBO);
    glViewport(0, 0, reflWidth, reflHeight);
    glClearColor(sky.skyColor.r, sky.skyColor.g, sky.skyColor.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CLIP_DISTANCE0);

    const BlockUniforms& u = uniforms.block;
    glUseProgram(blockProgram);
    glUniformMatrix4fv(u.uMVP, 1, GL_FALSE, glm::value_ptr(reflMVP));
    // The vertex shader's dot product with this plane is y - waterY: with the water at 62.9, a
    // vertex at 64 gets 1.1 and stays, one at 62 gets -0.9 and is cut.
    glUniform4f(u.uClipPlane, 0.0f, 1.0f, 0.0f, -waterY);
    setSceneUniforms(u, sky, sky.ambient, fogParams(), mc.eye, waterY);
    glUniform1i(u.uPLCount, 0);
    glUniform2f(u.uVeilCenter, camPos.x, camPos.z);
    // The veil is centred on the real eye, not the mirrored one. At a render distance of 12 it
    // starts at 128 blocks and is complete 32 blocks later.
    glUniform1f(u.uVeilRadius, static_cast<float>(g_renderDist - 4) * 16.0f);
    setBlockSurfaceUniforms(u, *this);
    bindBlockTextures(*this);

    {
        // Floor before the cast keeps negative positions in the right chunk: x = -5 gives -1,
        // where truncation would give 0.
        const int64_t ccx = static_cast<int64_t>(std::floor(camPos.x / 16.0f));
        const int64_t ccz = static_cast<int64_t>(std::floor(camPos.z / 16.0f));
        const int64_t rd = g_renderDist;
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        for (const auto& kv : world.chunks) {
            const Chunk* c = kv.second;
            const ChunkMesh& m = c->opaqueMesh;
            if (!c->hasMesh.load() || m.count <= 0 || m.vao == 0) continue;
            const int64_t dx = kv.first.x - ccx, dz = kv.first.z - ccz;
            if (dx * dx + dz * dz > rd * rd) continue;
            drawChunkMesh(m, c->pos, u.uChunkOrigin);
        }
    }
    glBindVertexArray(0);
    // Off before extra runs: a program that writes no clip distance would be clipped
    // unpredictably.
    glDisable(GL_CLIP_DISTANCE0);
    if (extra) extra(reflMVP);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
    glViewport(vp[0], vp[1], vp[2], vp[3]);
}
