/*
 * Fits one orthographic light camera around each of three depth slices of the view. Unusable input
 * is refused first; then each slice's corners are unprojected to world space, enclosed in a
 * sphere, viewed from the sun's side and snapped to the texel grid. Results gather in a local
 * array and reach the caller only when all three slices succeed, so a failure leaves the previous
 * matrices intact.
 */
#include "render/shadow_cascades.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

glm::vec3 shadowUpVector(const glm::vec3& d) {
    return std::fabs(d.y) >= 0.99f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}

namespace {

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Moves the light camera by whole texels only, so the shadow edges of still
// terrain do not crawl while the player walks.
void snapToTexels(glm::mat4& L, int shadowRes) {
    // Clip space is 2 wide, so half the resolution is the texels per unit. With 1024 texels an
    // offset of 0.1003 is 51.35 texels and moves back to 51. Shifting the translation column is
    // enough because an orthographic matrix keeps w at 1.
    const float s = static_cast<float>(shadowRes) * 0.5f;
    const float tx = L[3][0] * s, ty = L[3][1] * s;
    L[3][0] += (std::round(tx) - tx) / s;  // std::round: halves away from zero
    L[3][1] += (std::round(ty) - ty) / s;
}

}  // namespace

bool computeShadowCascades(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& sunDir, int shadowRes,
                           glm::mat4 lightMatrices[3], float splits[3]) {
    if (!(sunDir.y >= SHADOW_MIN_SUN_Y)) return false;  // NaN too
    const float len = glm::length(sunDir);
    if (!(len > 0.0f) || !std::isfinite(len)) return false;
    // A zero or broken field of view or aspect gives no slice to fit.
    if (!(std::fabs(proj[0][0]) > 1e-6f) || !(std::fabs(proj[1][1]) > 1e-6f) || !finite(proj) || !finite(view))
        return false;
    if (shadowRes <= 0) return false;

    const glm::vec3 d = sunDir / len;
    const glm::vec3 up = shadowUpVector(d);
    glm::mat4 out[3];
    for (int i = 0; i < 3; ++i) {
        const float farD = CASCADE_FAR[i];
        const float nearD = i == 0 ? 0.1f : CASCADE_FAR[i - 1];
        glm::mat4 p(0.0f);
        // The camera's field of view and aspect are kept; only the near and far planes are
        // replaced by those of the slice.
        p[0][0] = proj[0][0];
        p[1][1] = proj[1][1];
        p[2][2] = (farD + nearD) / (nearD - farD);
        p[2][3] = -1.0f;
        p[3][2] = 2.0f * farD * nearD / (nearD - farD);
        const glm::mat4 inv = glm::inverse(p * view);
        glm::vec3 corners[8];
        int n = 0;
        for (int x = -1; x <= 1; x += 2)
            for (int y = -1; y <= 1; y += 2)
                for (int z = -1; z <= 1; z += 2) {
                    const glm::vec4 w = inv * glm::vec4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1.0f);
                    // The inverse projection leaves a w other than 1, so the divide is needed to
                    // get world positions.
                    corners[n++] = glm::vec3(w) / w.w;
                }
        glm::vec3 centre(0.0f);
        for (const glm::vec3& c : corners) centre += c;
        centre /= 8.0f;
        float r = 0.0f;
        for (const glm::vec3& c : corners) r = std::fmax(r, glm::length(c - centre));
        // Rounding up to sixteenths hides float noise that would change the texel size between
        // frames: 10.01 becomes 10.0625.
        r = std::ceil(16.0f * r) / 16.0f;
        if (!std::isfinite(r) || !std::isfinite(centre.x + centre.y + centre.z)) return false;
        const glm::mat4 lightView = glm::lookAt(centre + 2.0f * r * d, centre, up);
        // The eye stands 2r from the centre, so the depth range reaches 2r to either side and
        // includes casters between the sun and the slice. The 1.08 leaves a margin at the edges.
        const glm::mat4 lightProj = glm::ortho(-1.08f * r, 1.08f * r, -1.08f * r, 1.08f * r, 0.0f, 4.0f * r);
        out[i] = lightProj * lightView;
        snapToTexels(out[i], shadowRes);
    }
    for (int i = 0; i < 3; ++i) {
        lightMatrices[i] = out[i];
        splits[i] = CASCADE_FAR[i];
    }
    return true;
}
