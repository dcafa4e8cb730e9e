/*
 * Derives clip planes from a view-projection matrix and tests boxes against them, so that
 * drawGrass can skip chunks that are out of view.
 */
#include "render/frustum.h"

namespace {
// glm indexes columns first, so a row is gathered across the four columns.
glm::vec4 row(const glm::mat4& m, int r) { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }
}  // namespace

Frustum frustumFromMatrix(const glm::mat4& viewProj) {
    const glm::vec4 r0 = row(viewProj, 0), r1 = row(viewProj, 1), r2 = row(viewProj, 2), r3 = row(viewProj, 3);
    Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
    for (glm::vec4& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        // A plane without a normal stays unscaled, which avoids dividing by zero.
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool boxOutsideFrustum(const Frustum& f, const glm::vec3& lo, const glm::vec3& hi) {
    for (const glm::vec4& p : f.planes) {
        // For a normal of (-1, 0, 0) this picks lo.x, hi.y and hi.z.
        const glm::vec3 v(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.0f) return true;
    }
    return false;
}
