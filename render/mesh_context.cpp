#include "render/mesh_context.h"

#include <bit>
#include <memory>

const FaceDir FACE_DIRS[6] = {
    {NORMAL_POS_Y, TILE_TOP, 1, +1, 0, 2, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_NEG_Y, TILE_BOTTOM, 1, -1, 0, 2, {{-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}}},
    {NORMAL_POS_X, TILE_SIDE, 0, +1, 2, 1, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_NEG_X, TILE_SIDE, 0, -1, 2, 1, {{+1, -1}, {+1, +1}, {-1, +1}, {-1, -1}}},
    {NORMAL_NEG_Z, TILE_SIDE, 2, -1, 0, 1, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_POS_Z, TILE_SIDE, 2, +1, 0, 1, {{+1, -1}, {+1, +1}, {-1, +1}, {-1, -1}}},
};

float faceCornerShade(const MeshContext& m, const FaceDir& d, const int cell[3], int sp, int sq) {
    int n[3] = {cell[0], cell[1], cell[2]};
    n[d.axis] += d.sign;
    int s1[3] = {n[0], n[1], n[2]};
    int s2[3] = {n[0], n[1], n[2]};
    s1[d.pAxis] += sp;
    s2[d.qAxis] += sq;
    int dg[3] = {s1[0], s1[1], s1[2]};
    dg[d.qAxis] += sq;
    return cornerShade(m.isOccluder(s1[0], s1[1], s1[2]), m.isOccluder(s2[0], s2[1], s2[2]),
                       m.isOccluder(dg[0], dg[1], dg[2]));
}

void faceCorners(const MeshContext& m, const FaceDir& d, int layer, int p0, int p1, int q0, int q1,
                 QuadCorner out[4]) {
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
        const int layer = y + 1 + d;
        int count = 0;
        for (int px = lx; px <= lx + 2; ++px) count += std::popcount((leaf[px][layer] >> lz) & 7u);
        const float add = 0.18f / static_cast<float>(d);
        for (int i = 0; i < count; ++i) sum += add;
    }
    return 1.0f - (sum < 0.42f ? sum : 0.42f);
}

MeshContext& threadMeshContext() {
    thread_local std::unique_ptr<MeshContext> ctx;
    if (!ctx) ctx = std::make_unique<MeshContext>();
    return *ctx;
}
