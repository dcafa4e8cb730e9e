/*
 * Checks the CPU-built vertex arrays of the grass clump and the flame through counts and value
 * ranges, then pins the clump's first triangle float by float. The two constant quads are checked
 * by relations between their floats.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/instanced_meshes.h"

namespace {
struct Span {
    // Starts inverted, so the first add sets both ends.
    float lo = 1e9f, hi = -1e9f;
    void add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};
}  // namespace

TEST(InstancedMeshes, ClumpAndFlameShapes) {
    struct Row {
        const char* name;
        std::vector<float> mesh;
        size_t vertices;
        float top;
    };
    const Row rows[] = {{"grass", buildGrassClumpMesh(), 54, 1.0f}, {"flame", buildFlameMesh(), 120, 1.8f}};
    for (const Row& r : rows) {
        // Fatal on purpose: the loop below reads up to i + 5 and needs whole vertices.
        ASSERT_EQ(r.mesh.size(), r.vertices * BLADE_VERTEX_FLOATS) << r.name;
        Span y, u, v, t;
        for (size_t i = 0; i < r.mesh.size(); i += BLADE_VERTEX_FLOATS) {
            y.add(r.mesh[i + 1]), u.add(r.mesh[i + 3]), v.add(r.mesh[i + 4]), t.add(r.mesh[i + 5]);
            // The tolerance admits rounded constants, such as 0.33 beside 0.333.
            EXPECT_NEAR(r.mesh[i + 5], r.mesh[i + 4], 0.01f) << r.name;  // t follows the height fraction
        }
        EXPECT_FLOAT_EQ(y.lo, 0.0f) << r.name;
        // The flame is 1.8 tall yet its v still ends at 1, so v is a fraction of the height, not
        // the height.
        EXPECT_NEAR(y.hi, r.top, 1e-5f) << r.name;
        EXPECT_FLOAT_EQ(u.lo, 0.0f);
        EXPECT_FLOAT_EQ(u.hi, 1.0f);
        EXPECT_FLOAT_EQ(v.lo, 0.0f);
        EXPECT_FLOAT_EQ(v.hi, 1.0f);
    }
}

TEST(InstancedMeshes, FirstBladeOfTheClump) {
    const std::vector<float> m = buildGrassClumpMesh();
    // Blade 0 (angle 0): foot at (0.08, 0), spanning along (0, -1); first triangle L0, R0, L1.
    const float L0[6] = {0.08f, 0.0f, -0.13f, 0.0f, 0.0f, 0.0f};
    const float R0[6] = {0.08f, 0.0f, 0.13f, 1.0f, 0.0f, 0.0f};
    // The blade tapers: its half-width drops from 0.13 to 0.10 here.
    const float L1[6] = {0.08f, 0.333f, -0.10f, 0.0f, 0.333f, 0.33f};
    const float* want[3] = {L0, R0, L1};
    for (int vtx = 0; vtx < 3; ++vtx)
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(m[vtx * 6 + k], want[vtx][k], 1e-5f) << vtx << " " << k;
}

TEST(InstancedMeshes, FixedQuads) {
    // Disc quad: two triangles of the unit square around the centre, uv 0..1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(DISC_QUAD[i * 5 + 3], DISC_QUAD[i * 5] + 0.5f);
        EXPECT_FLOAT_EQ(DISC_QUAD[i * 5 + 4], DISC_QUAD[i * 5 + 1] + 0.5f);
        EXPECT_FLOAT_EQ(SKY_QUAD[i * 3 + 2], 0.0f);
    }
}
