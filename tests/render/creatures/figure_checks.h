#pragma once
// Small checks shared by the player-figure tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

// The turn about x of a box's own y axis: Rx(a) maps (0, 1, 0) to (0, cos a, sin a).
inline float pitchOf(const glm::vec3& ey) { return std::atan2(ey.z, ey.y); }

inline void expectFigureNear(glm::vec3 a, glm::vec3 b, const std::string& what, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}
