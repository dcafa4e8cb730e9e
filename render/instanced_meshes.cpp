/*
 * Generates the static vertex data for grass clumps, flames, sky discs and the sky backdrop. Both
 * blade meshes come from one generator, which takes a profile of rows from root to tip and repeats
 * it for planes turned about the y axis. The output is a plain triangle list, so corners shared by
 * neighbouring triangles are repeated.
 */
#include "render/instanced_meshes.h"

#include <cmath>

namespace {

// One cross-section of a blade; y doubles as the v texture coordinate, and t reaches the vertex
// unchanged.
struct BladeRow {
    float y, halfWidth, t;
};

// Crossed blades around the clump centre: plane k at k * stepDeg, its foot
// moved `foot` outward, each segment between two rows two triangles.
std::vector<float> buildBlades(int planes, float stepDeg, float foot, const BladeRow* rows, int rowCount,
                               float yStretch) {
    std::vector<float> out;
    out.reserve(static_cast<size_t>(planes) * (rowCount - 1) * 6 * BLADE_VERTEX_FLOATS);
    auto push = [&out](float x, float y, float z, float u, float v, float t) {
        out.insert(out.end(), {x, y, z, u, v, t});
    };
    for (int k = 0; k < planes; ++k) {
        const float a = static_cast<float>(k) * stepDeg * 3.14159265358979f / 180.0f;
        const float c = std::cos(a), s = std::sin(a);
        const float ox = foot * c, oz = foot * s;
        for (int i = 0; i + 1 < rowCount; ++i) {
            const BladeRow& r0 = rows[i];
            const BladeRow& r1 = rows[i + 1];
            // The width runs along (s, -c), at right angles to the outward direction (c, s). Only
            // the position takes yStretch; v keeps the plain y, so it stays within 0..1 on the 1.8
            // high flame.
            const float l0[3] = {ox + r0.halfWidth * s, r0.y * yStretch, oz - r0.halfWidth * c};
            const float q0[3] = {ox - r0.halfWidth * s, r0.y * yStretch, oz + r0.halfWidth * c};
            const float l1[3] = {ox + r1.halfWidth * s, r1.y * yStretch, oz - r1.halfWidth * c};
            const float q1[3] = {ox - r1.halfWidth * s, r1.y * yStretch, oz + r1.halfWidth * c};
            // (L_i, R_i, L_i+1) and (R_i, R_i+1, L_i+1)
            push(l0[0], l0[1], l0[2], 0.0f, r0.y, r0.t);
            push(q0[0], q0[1], q0[2], 1.0f, r0.y, r0.t);
            push(l1[0], l1[1], l1[2], 0.0f, r1.y, r1.t);
            push(q0[0], q0[1], q0[2], 1.0f, r0.y, r0.t);
            push(q1[0], q1[1], q1[2], 1.0f, r1.y, r1.t);
            push(l1[0], l1[1], l1[2], 0.0f, r1.y, r1.t);
        }
    }
    return out;
}

}  // namespace

std::vector<float> buildGrassClumpMesh() {
    static const BladeRow rows[] = {{0.0f, 0.13f, 0.0f}, {0.333f, 0.10f, 0.33f}, {0.667f, 0.06f, 0.67f},
                                    {1.0f, 0.02f, 1.0f}};
    // Steps of 60 degrees share out a half turn (3 * 60 = 180); a fourth plane would lie parallel
    // to the first.
    return buildBlades(3, 60.0f, 0.08f, rows, 4, 1.0f);
}

std::vector<float> buildFlameMesh() {
    static const BladeRow rows[] = {{0.0f, 0.13f, 0.0f}, {0.25f, 0.16f, 0.25f}, {0.5f, 0.09f, 0.5f},
                                    {0.75f, 0.04f, 0.75f}, {1.0f, 0.005f, 1.0f}};
    return buildBlades(5, 36.0f, 0.07f, rows, 5, 1.8f);
}

// Six vertices of five floats; uv is the position plus 0.5.
const float DISC_QUAD[30] = {-0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f,  -0.5f, 0.0f, 1.0f, 0.0f,
                             0.5f,  0.5f,  0.0f, 1.0f, 1.0f, -0.5f, -0.5f, 0.0f, 0.0f, 0.0f,
                             0.5f,  0.5f,  0.0f, 1.0f, 1.0f, -0.5f, 0.5f,  0.0f, 0.0f, 1.0f};

const float SKY_QUAD[18] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f,  1.0f, 0.0f,
                            -1.0f, -1.0f, 0.0f, 1.0f, 1.0f,  0.0f, -1.0f, 1.0f, 0.0f};
