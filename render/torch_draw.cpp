// Torch sticks and flames through the shell's coloured-triangle batch.
#include <GL/glew.h>

#include "render/torch_flames.h"
#include "world/world.h"

std::function<void(std::vector<float>& verts, const glm::mat4& mvp)> g_flushProjVerts;

void renderTorches(const glm::mat4& viewProj, const glm::mat4& view, const glm::vec3& camPos, float time) {
    // Both the world and the shell's flush callback must be set before anything can be drawn.
    if (!g_world || !g_flushProjVerts) return;
    const std::vector<glm::ivec3> torches = findTorches(*g_world, camPos);
    TorchBatches b;
    b.stick.reserve(512);
    b.glow.reserve(1024);
    for (const glm::ivec3& t : torches) appendTorch(b, t, view, time);

    // With culling off, triangles show from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (!b.stick.empty()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        g_flushProjVerts(b.stick, viewProj);
    }
    if (!b.glow.empty()) {
        // Glow adds to what is already drawn, so overlapping flames need no sorting; writing depth
        // would let one flame hide another behind it.
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_ONE, GL_ONE);
        g_flushProjVerts(b.glow, viewProj);
        glDepthMask(GL_TRUE);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}
