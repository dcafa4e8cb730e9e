// The mirrored camera below the water plane.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/reflection_camera.h"

namespace {
const float WATER_Y = 96.9f;
glm::vec3 ndc(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 q = m * glm::vec4(p, 1.0f);
    return glm::vec3(q) / q.w;
}
}  // namespace

TEST(MirrorCamera, EyeForwardAndUpAreMirrored) {
    const glm::vec3 eye(5.0f, 110.0f, -3.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(40.0f, 97.0f, 20.0f), glm::vec3(0, 1, 0));
    const MirrorCamera m = mirroredCamera(view, eye, WATER_Y);
    EXPECT_FLOAT_EQ(m.eye.y, 2.0f * WATER_Y - 110.0f);
    EXPECT_EQ(m.eye.x, 5.0f);
    const glm::vec3 f = glm::normalize(glm::vec3(40.0f, 97.0f, 20.0f) - eye);
    EXPECT_NEAR(m.forward.x, f.x, 1e-5f);
    EXPECT_NEAR(m.forward.y, -f.y, 1e-5f);
    EXPECT_GE(m.up.y, 0.0f);
    // A point of the water surface is seen by both cameras in the same
    // column, the mirror image upside down.
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), 1.6f, 0.1f, 1200.0f);
    for (const glm::vec3 p : {glm::vec3(30.0f, WATER_Y, 12.0f), glm::vec3(18.0f, WATER_Y, 30.0f)}) {
        const glm::vec3 a = ndc(proj * view, p), b = ndc(proj * m.view, p);
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, -b.y, 1e-3f);
    }
}

TEST(MirrorCamera, EdgeCases) {
    // An eye on the plane stays where it is.
    const glm::vec3 onPlane(1.0f, WATER_Y, 2.0f);
    EXPECT_EQ(mirroredCamera(glm::lookAt(onPlane, onPlane + glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), onPlane, WATER_Y).eye,
              onPlane);
    // Looking straight down: the mirror camera looks straight up from below.
    const glm::vec3 eye(0.0f, 120.0f, 0.0f);
    const MirrorCamera m = mirroredCamera(glm::lookAt(eye, eye - glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)), eye, WATER_Y);
    EXPECT_NEAR(m.forward.y, 1.0f, 1e-6f);
    EXPECT_LT(m.eye.y, WATER_Y);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m.view[c][r]));
}
