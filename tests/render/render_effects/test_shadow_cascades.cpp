// The cascade matrices: slice ends, fit, texel snapping and when they stand still.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/shadow_cascades.h"

namespace {

const glm::mat4 PROJ = glm::perspective(glm::radians(80.0f), 16.0f / 9.0f, 0.1f, 1200.0f);
const glm::mat4 VIEW = glm::lookAt(glm::vec3(13.3f, 91.7f, -27.1f), glm::vec3(40.0f, 80.0f, 5.0f), glm::vec3(0, 1, 0));

// World corners of the camera's view between two distances.
std::vector<glm::vec3> sliceCorners(float nearD, float farD) {
    const glm::mat4 p = glm::perspective(glm::radians(80.0f), 16.0f / 9.0f, nearD, farD);
    const glm::mat4 inv = glm::inverse(p * VIEW);
    std::vector<glm::vec3> out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = inv * glm::vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        out.push_back(glm::vec3(c) / c.w);
    }
    return out;
}

}  // namespace

TEST(ShadowCascades, SlicesAreCoveredAndSnappedToWholeTexels) {
    for (int res : {512, 2048}) {
        glm::mat4 L[3];
        float splits[3] = {0, 0, 0};
        ASSERT_TRUE(computeShadowCascades(VIEW, PROJ, glm::vec3(0.4f, 0.7f, 0.3f), res, L, splits));
        EXPECT_EQ(splits[0], 20.0f);
        EXPECT_EQ(splits[1], 80.0f);
        EXPECT_EQ(splits[2], 350.0f);
        const float s = res / 2.0f;
        for (int i = 0; i < 3; ++i) {
            for (float t : {L[i][3][0] * s, L[i][3][1] * s}) EXPECT_NEAR(t, std::round(t), 2e-2f) << res << " " << i;
            // Every corner of the slice lands inside the light's box, depth included.
            for (const glm::vec3& c : sliceCorners(i == 0 ? 0.1f : CASCADE_FAR[i - 1], CASCADE_FAR[i])) {
                const glm::vec4 q = L[i] * glm::vec4(c, 1.0f);
                EXPECT_LE(std::fabs(q.x), 1.0f) << i;
                EXPECT_LE(std::fabs(q.y), 1.0f) << i;
                EXPECT_LE(std::fabs(q.z), 1.0f) << i;
            }
        }
        // Toward the sun is nearer in light depth.
        const glm::vec4 a = L[0] * glm::vec4(20, 80, 0, 1), b = L[0] * glm::vec4(glm::vec3(20, 80, 0) + glm::vec3(0.4f, 0.7f, 0.3f), 1);
        EXPECT_LT(b.z, a.z);
    }
}

TEST(ShadowCascades, SunBelowTheHorizonLimitKeepsTheLastMatrices) {
    struct Case {
        float sunY;
        bool renders;
    } cases[] = {{-0.05f, true}, {-0.0501f, false}, {-0.06f, false}, {-1.0f, false}, {NAN, false}};
    for (const Case& c : cases) {
        glm::mat4 L[3] = {glm::mat4(7.0f), glm::mat4(7.0f), glm::mat4(7.0f)};
        float splits[3] = {-1, -1, -1};
        EXPECT_EQ(computeShadowCascades(VIEW, PROJ, glm::vec3(0.6f, c.sunY, 0.2f), 1024, L, splits), c.renders) << c.sunY;
        if (!c.renders) {
            for (const glm::mat4& m : L) EXPECT_EQ(m, glm::mat4(7.0f));
            EXPECT_EQ(splits[2], -1.0f);
        }
    }
}

TEST(ShadowCascades, BrokenInputsChangeNothing) {
    glm::mat4 flat = PROJ;
    flat[0][0] = 0.0f;  // no aspect
    glm::mat4 L[3] = {glm::mat4(3.0f), glm::mat4(3.0f), glm::mat4(3.0f)};
    float splits[3] = {1, 2, 3};
    EXPECT_FALSE(computeShadowCascades(VIEW, flat, glm::vec3(0, 1, 0), 512, L, splits));
    EXPECT_FALSE(computeShadowCascades(VIEW, PROJ, glm::vec3(0.0f), 512, L, splits));
    EXPECT_FALSE(computeShadowCascades(VIEW, PROJ, glm::vec3(0, 1, 0), 0, L, splits));
    EXPECT_EQ(L[1], glm::mat4(3.0f));
    EXPECT_EQ(splits[0], 1.0f);
}

TEST(ShadowCascades, UpVectorAvoidsLookingAlongIt) {
    EXPECT_EQ(shadowUpVector(glm::vec3(0.0f, 1.0f, 0.0f)), glm::vec3(1, 0, 0));
    EXPECT_EQ(shadowUpVector(glm::vec3(0.141f, 0.99f, 0.0f)), glm::vec3(1, 0, 0));
    EXPECT_EQ(shadowUpVector(glm::vec3(0.0f, -0.995f, 0.1f)), glm::vec3(1, 0, 0));
    EXPECT_EQ(shadowUpVector(glm::vec3(0.147f, 0.989f, 0.0f)), glm::vec3(0, 1, 0));
    // Straight overhead still gives usable matrices.
    glm::mat4 L[3];
    float splits[3];
    ASSERT_TRUE(computeShadowCascades(VIEW, PROJ, glm::vec3(0, 1, 0), 512, L, splits));
    for (const glm::mat4& m : L)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
}

// A camera view that hands its combined matrix as the projection and the
// identity as the view gets cascades all the same: those of a camera at the
// origin looking down -z whose lens is that matrix's [0][0] and [1][1].
TEST(ShadowCascades, CombinedMatrixAsProjection) {
    const glm::mat4 combined = PROJ * VIEW;
    const glm::vec3 sun(0.3f, 0.8f, 0.1f);
    glm::mat4 L[3];
    float splits[3];
    ASSERT_TRUE(computeShadowCascades(glm::mat4(1.0f), combined, sun, 1024, L, splits));
    EXPECT_EQ(splits[0], 20.0f);
    EXPECT_EQ(splits[1], 80.0f);
    EXPECT_EQ(splits[2], 350.0f);

    // The same lens as a plain perspective (near 0.1, far 1200): equal matrices.
    glm::mat4 lens(0.0f);
    lens[0][0] = combined[0][0];
    lens[1][1] = combined[1][1];
    lens[2][2] = -1200.1f / 1199.9f;
    lens[2][3] = -1.0f;
    lens[3][2] = -240.0f / 1199.9f;
    glm::mat4 E[3];
    float eSplits[3];
    ASSERT_TRUE(computeShadowCascades(glm::mat4(1.0f), lens, sun, 1024, E, eSplits));
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(L[i][c][r], E[i][c][r], 1e-5f) << i << " [" << c << "][" << r << "]";

    // And they differ from the separate camera's, which stands elsewhere.
    glm::mat4 S[3];
    ASSERT_TRUE(computeShadowCascades(VIEW, PROJ, sun, 1024, S, eSplits));
    EXPECT_GT(std::fabs(S[0][3][0] - L[0][3][0]) + std::fabs(S[0][3][1] - L[0][3][1]), 0.01f);

    // Every corner of each slice of that origin camera lies inside its box.
    const float fx = combined[0][0], fy = combined[1][1];
    for (int i = 0; i < 3; ++i) {
        const float nearD = i == 0 ? 0.1f : CASCADE_FAR[i - 1], farD = CASCADE_FAR[i];
        for (float d : {nearD, farD})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    const glm::vec4 q = L[i] * glm::vec4(sx * d / fx, sy * d / fy, -d, 1.0f);
                    EXPECT_LE(std::fabs(q.x), 1.0f) << i;
                    EXPECT_LE(std::fabs(q.y), 1.0f) << i;
                    EXPECT_LE(std::fabs(q.z), 1.0f) << i;
                }
    }
}
