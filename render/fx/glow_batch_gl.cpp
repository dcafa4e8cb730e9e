// The frame's one additive draw of projectiles and confetti.
#include <GL/glew.h>

#include "render/fx/glow_batch.h"
#include "render/torch_flames.h"

void drawProjectilesAndConfetti(const glm::mat4& viewProj, const glm::mat4& view) {
    if ((g_projectiles.empty() && g_confetti.empty()) || !g_flushProjVerts) return;
    // Kept from frame to frame: a busy frame does not regrow it.
    static std::vector<float> batch;
    batch.reserve(1024);
    buildProjectileBatch(batch, g_projectiles, g_confetti, view);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // Tested against the world but not writing depth: a head's glow, body and
    // core lie in one plane, and with writes on the glow would hide the rest.
    // Adding light does not depend on order.
    glDepthMask(GL_FALSE);
    g_flushProjVerts(batch, viewProj);
    glDepthMask(GL_TRUE);
    batch.clear();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}
