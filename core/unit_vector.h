#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// A unit vector, or `fallback` when v is too short to have a direction (a
// knock-back from a creature standing in the player, a frame along a zero
// heading).
inline glm::vec3 unitOr(glm::vec3 v, glm::vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}
