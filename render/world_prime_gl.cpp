// The block draw's machine code built before a world is shown.
#include <GL/glew.h>

#include "render/chunk_upload_gl.h"
#include "render/render_params.h"
#include "render/scene_uniforms.h"
#include "render/world_renderer.h"
#include "world/chunk_vertex.h"
#include "world/world.h"

void WorldRenderer::primeBlockDraw(const World& world, const glm::mat4& proj, const glm::mat4& view,
                                   const glm::vec3& camPos, const SkyState& sky) {
    if (!blockProgram) return;
    useBlockProgram(proj * view, view, camPos, sky, sky.ambient, fogParams(), waterPlaneY(world.config));
    bindBlockTextures(*this);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);

    // One quad of zero words: its four corners at the chunk's origin corner,
    // two triangles with no area. Uploaded as every chunk mesh is, so the
    // vertex fetch is the one the terrain draws through.
    MeshWords words(QUAD_WORDS, 0u);
    ChunkMesh quad;
    uploadMeshToVAO(quad.vao, quad.vbo, words, quad.count, quadIndices);
    drawChunkMesh(quad, ChunkPos{0, 0}, uniforms.block.uChunkOrigin);
    glBindVertexArray(0);
    glDeleteBuffers(1, &quad.vbo);
    glDeleteVertexArrays(1, &quad.vao);

    // Left as render leaves it.
    glUseProgram(blockProgram);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
