#pragma once

#include <glm/vec3.hpp>

// The squared distance between two points, written out so every machine sums
// the three squares in the same order (the creatures' choices follow it).
inline float distanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
