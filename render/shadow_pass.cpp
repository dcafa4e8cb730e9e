// The sun's depth into the three cascade layers: opaque chunk meshes, then
// whatever the caller casts (creatures and the player).
#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include "core/graphics_settings.h"
#include "render/chunk_upload_gl.h"
#include "render/shadow_cascades.h"
#include "render/world_renderer.h"
#include "world/world.h"

void WorldRenderer::renderShadowPass(const glm::mat4& view, const glm::mat4& proj, const SkyState& sky,
                             std::function<void(const glm::mat4& lightMVP, int cascade)> shadowCasters) {
    if (shadowFBO == 0 || shadowProgram == 0) return;
    const int res = g_shadowRes > 0 ? g_shadowRes : 512;
    if (!computeShadowCascades(view, proj, sky.sunDir, res, lightSpaceMatrices, cascadeSplits)) return;

    // The pass runs inside whatever target the view is drawn into (the
    // window, or a camera's picture): that binding comes back afterwards.
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    glUseProgram(shadowProgram);
    glViewport(0, 0, res, res);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFBO);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    // Faces turned away from the sun write the depth: no acne on lit faces.
    glCullFace(GL_FRONT);
    for (int i = 0; i < 3; ++i) {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTex, 0, i);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(uniforms.shadow.uLightMVP, 1, GL_FALSE, glm::value_ptr(lightSpaceMatrices[i]));
        for (Chunk* c : visibleOpaque) drawChunkMesh(c->opaqueMesh, c->pos, uniforms.shadow.uChunkOrigin);
        if (shadowCasters) {
            shadowCasters(lightSpaceMatrices[i], i);
            // The casters use programs of their own; the next layer needs ours back.
            glUseProgram(shadowProgram);
        }
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}
