/*
 * Supplies the face geometry and shading lookups that the chunk meshing passes share. A pass picks
 * a direction from the table, reads the occluders in front of the cell to shade the corners, and
 * takes the corner positions from the same entry. The lookups read bit rows that must be filled
 * beforehand.
 */
#include "render/mesh_context.h"

#include <bit>
#include <memory>

// Other code indexes this table by position (0 and 1 vertical, 2 to 5 sides), so its order must
// hold. Corner signs pick the low or high end along pAxis and qAxis.
const FaceDir FACE_DIRS[6] = {
    {NORMAL_POS_Y, TILE_TOP, 1, +1, 0, 2, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_NEG_Y, TILE_BOTTOM, 1, -1, 0, 2, {{-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}}},
    {NORMAL_POS_X, TILE_SIDE, 0, +1, 2, 1, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_NEG_X, TILE_SIDE, 0, -1, 2, 1, {{+1, -1}, {+1, +1}, {-1, +1}, {-1, -1}}},
    {NORMAL_NEG_Z, TILE_SIDE, 2, -1, 0, 1, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_POS_Z, TILE_SIDE, 2, +1, 0, 1, {{+1, -1}, {+1, +1}, {-1, +1}, {-1, -1}}},
};

// Bit a * 3 + b is the cell at offset (a - 1, b - 1) along p and q, so bit 4 lies straight in
// front of the face. Rows carry a one-cell border: index lx + 1 is column lx, and bit lz + 1 is
// cell lz. Layers outside the world count as empty.
uint32_t occluderGrid(const MeshContext& m, const FaceDir& d, const int cell[3]) {
    const int lx = cell[0], y = cell[1], lz = cell[2];
    uint32_t g = 0;
    switch (d.axis) {
        case 1: {  // p = x, q = z: three rows of the neighbour layer
            const int ly = y + d.sign;
            if (ly < 0 || ly >= CHUNK_H) return 0;
            for (int a = 0; a < 3; ++a) g |= ((m.occluder[lx + a][ly] >> lz) & 7u) << (a * 3);
            return g;
        }
        case 0: {  // p = z, q = y: bits of one row per layer height
            const int px = lx + 1 + d.sign;
            for (int b = 0; b < 3; ++b) {
                const int yy = y - 1 + b;
                if (yy < 0 || yy >= CHUNK_H) continue;
                const uint32_t r = m.occluder[px][yy] >> lz;
                g |= (r & 1u) << b | ((r >> 1) & 1u) << (3 + b) | ((r >> 2) & 1u) << (6 + b);
            }
            return g;
        }
        default: {  // p = x, q = y: one bit of each row
            const int pz = lz + 1 + d.sign;
            for (int b = 0; b < 3; ++b) {
                const int yy = y - 1 + b;
                if (yy < 0 || yy >= CHUNK_H) continue;
                for (int a = 0; a < 3; ++a) g |= ((m.occluder[lx + a][yy] >> pz) & 1u) << (a * 3 + b);
            }
            return g;
        }
    }
}

void faceCorners(const MeshContext& m, const FaceDir& d, int layer, int p0, int p1, int q0, int q1,
                 QuadCorner out[4]) {
    // A cell spans layer to layer + 1: at layer 63 the +Y face lies at 64, the -Y face at 63.
    const int plane = d.sign > 0 ? layer + 1 : layer;
    for (int i = 0; i < 4; ++i) {
        int pos[3];
        pos[d.axis] = plane;
        pos[d.pAxis] = d.corner[i][0] < 0 ? p0 : p1;
        pos[d.qAxis] = d.corner[i][1] < 0 ? q0 : q1;
        out[i] = QuadCorner{static_cast<float>(pos[0] + m.originX), static_cast<float>(pos[1]),
                            static_cast<float>(pos[2] + m.originZ), 1.0f};
    }
}

float MeshContext::canopyShade(int lx, int y, int lz) const {
    float sum = 0.0f;
    for (int d = 1; d <= 4 && y + 1 + d < CHUNK_H; ++d) {
        // Starts two layers up, so leaves directly above add nothing. One leaf at y + 2 gives
        // 0.82, one at y + 3 gives 0.91; the cap keeps the result at 0.58 or more.
        const int layer = y + 1 + d;
        static constexpr int BITS3[8] = {0, 1, 1, 2, 1, 2, 2, 3};
        int count = 0;
        for (int px = lx; px <= lx + 2; ++px) count += BITS3[(leaf[px][layer] >> lz) & 7u];
        const float add = 0.18f / static_cast<float>(d);
        for (int i = 0; i < count; ++i) sum += add;
    }
    return 1.0f - (sum < 0.42f ? sum : 0.42f);
}

// Created on a thread's first call and then reused, still holding what the previous build left in
// it.
MeshContext& threadMeshContext() {
    thread_local std::unique_ptr<MeshContext> ctx;
    if (!ctx) ctx = std::make_unique<MeshContext>();
    return *ctx;
}
