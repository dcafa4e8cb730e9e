// Projectiles, their trails and confetti as camera-facing glow squares.
#include "render/fx/glow_batch.h"

void pushProjBillboard(std::vector<float>& verts, glm::vec3 pos, float size, float r, float g, float b,
                       float brightness, const glm::mat4& view) {
    // The rows of the view matrix's rotation part are the camera's axes in world space; they have
    // unit length as long as the view carries no scale.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    const glm::vec3 A = pos - right * size - up * size, B = pos + right * size - up * size,
                    C = pos + right * size + up * size, D = pos - right * size + up * size;
    const size_t at = verts.size();
    // Grown once for the whole square, then filled through a raw pointer, which stays valid
    // because nothing resizes the list again before the loop ends.
    verts.resize(at + GLOW_QUAD_FLOATS);
    float* o = verts.data() + at;
    // The two triangles are A B C and A C D, sharing the diagonal A to C.
    for (const glm::vec3* c : {&A, &B, &C, &A, &C, &D}) {
        *o++ = c->x, *o++ = c->y, *o++ = c->z;
        *o++ = r, *o++ = g, *o++ = b, *o++ = brightness;
    }
}

void buildProjectileBatch(std::vector<float>& out, const std::vector<Projectile>& projectiles,
                          const std::vector<ConfettiParticle>& confetti, const glm::mat4& view) {
    size_t quads = confetti.size();
    // A live projectile needs one square per trail point plus three for its head: 5 trail points
    // make 8. Dead ones count zero, matching the skip below.
    for (const Projectile& p : projectiles) quads += p.alive ? p.trail.size() + 3 : 0;
    out.reserve(out.size() + quads * GLOW_QUAD_FLOATS);
    for (const Projectile& p : projectiles) {
        if (!p.alive) continue;
        // Trail brightness is proportional to the remaining life: 0.35 gives 1.2 and 0.175 gives
        // 0.6.
        for (const TrailPoint& t : p.trail)
            pushProjBillboard(out, t.pos, t.size, t.r, t.g, t.b, 1.2f * t.life / 0.35f, view);
        const ProjTypeLook& look = projTypeLook(p.type);
        const glm::vec3 c = look.color, dim = look.color * 0.6f;
        pushProjBillboard(out, p.pos, look.glowSize, dim.r, dim.g, dim.b, 0.7f, view);
        pushProjBillboard(out, p.pos, look.bodySize, c.r, c.g, c.b, 1.6f, view);
        pushProjBillboard(out, p.pos, 0.45f * look.bodySize, 1.0f, 1.0f, 1.0f, 2.2f, view);
    }
    for (const ConfettiParticle& c : confetti) {
        // A particle without a lifetime gets brightness 0 instead of a division by zero; one at
        // half its life gets 0.7.
        const float fade = c.maxLife > 0.0f ? c.life / c.maxLife : 0.0f;
        pushProjBillboard(out, c.pos, c.size, c.r, c.g, c.b, 1.4f * fade, view);
    }
}
