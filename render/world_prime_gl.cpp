// The terrain draws' machine code built before a world is shown.
#include <GL/glew.h>

#include "render/chunk_upload_gl.h"
#include "render/render_params.h"
#include "render/scene_uniforms.h"
#include "render/world_renderer.h"
#include "world/chunk_vertex.h"
#include "world/world.h"

void WorldRenderer::primeTerrainDraws(const World& world, const glm::mat4& proj, const glm::mat4& view,
                                      const glm::vec3& camPos, const SkyState& sky) {
    if (!blockProgram) return;
    const glm::mat4 viewProj = proj * view;
    const FogParams fog = fogParams();
    const float waterY = waterPlaneY(world.config);
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);

    useBlockProgram(viewProj, view, camPos, sky, sky.ambient, fog, waterY);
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

    // Water and lava meshes share the layout; render draws them after the
    // blocks without depth writes. A first lake or lava pool in sight then
    // costs a world's first frame nothing more than the blocks do.
    glDepthMask(GL_FALSE);
    if (waterProgram) {
        useWaterProgram(viewProj, camPos, sky, fog, waterY, vp[2], vp[3]);
        drawChunkMesh(quad, ChunkPos{0, 0}, uniforms.water.uChunkOrigin);
    }
    if (lavaProgram) {
        useLavaProgram(viewProj, camPos, sky, fog, waterY);
        drawChunkMesh(quad, ChunkPos{0, 0}, uniforms.lava.uChunkOrigin);
    }

    glBindVertexArray(0);
    glDeleteBuffers(1, &quad.vbo);
    glDeleteVertexArrays(1, &quad.vao);

    // Left as render leaves it.
    glUseProgram(blockProgram);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
