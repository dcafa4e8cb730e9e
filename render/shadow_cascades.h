#pragma once
#include <glm/glm.hpp>

// The sun's three shadow cascades, worked out on the CPU: one orthographic
// light camera fitted around each slice of the view (0.1-20, 20-80, 80-350).

constexpr float CASCADE_FAR[3] = {20.0f, 80.0f, 350.0f};
// Below this sun height nothing is rendered and the last matrices stand.
constexpr float SHADOW_MIN_SUN_Y = -0.05f;

// Up vector of the light camera: +X when the sun is within 0.99 of straight
// up or down (a look-at along +Y would be degenerate), else +Y.
glm::vec3 shadowUpVector(const glm::vec3& sunDirNormalised);

// Fills the three light matrices (projection x view, texel-snapped for a map
// of shadowRes texels) and the slice ends. Returns false and writes nothing
// when the sun is below SHADOW_MIN_SUN_Y, the sun direction is zero, or the
// camera projection has no usable field of view or aspect.
bool computeShadowCascades(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& sunDir, int shadowRes,
                           glm::mat4 lightMatrices[3], float splits[3]);
