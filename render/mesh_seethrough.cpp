// Leaves, plants, torches, doors, rails and the other see-through kinds: one
// unmerged cube per cell (the picture's cut-out gives the shape), and the ramp.
#include <bit>

#include "render/mesh_context.h"

namespace {

inline bool isStraightRail(BlockType k) { return k == B_RAIL || k == B_POWERED_RAIL || k == B_POWERED_RAIL_ON; }

uint8_t metaOf(const Chunk& c, int idx) {
    auto it = c.meta.find(idx);
    return it == c.meta.end() ? 0 : it->second;
}

// The ramp: a wedge that rises toward the side its meta byte names.
void emitRamp(MeshContext& m, const Chunk& c, int lx, int y, int lz) {
    const float x0 = static_cast<float>(m.originX + lx), x1 = x0 + 1.0f;
    const float z0 = static_cast<float>(m.originZ + lz), z1 = z0 + 1.0f;
    const float lo = static_cast<float>(y), hi = lo + 1.0f;
    struct P {
        float x, z;
    };
    P L1{x0, z0}, H1{x0, z1}, H2{x1, z1}, L2{x1, z0};  // rises toward +Z
    switch (metaOf(c, cellIndex(lx, y, lz))) {
        case 1: L1 = {x0, z0}; H1 = {x1, z0}; H2 = {x1, z1}; L2 = {x0, z1}; break;  // +X
        case 2: L1 = {x0, z1}; H1 = {x0, z0}; H2 = {x1, z0}; L2 = {x1, z1}; break;  // -Z
        case 3: L1 = {x1, z0}; H1 = {x0, z0}; H2 = {x0, z1}; L2 = {x1, z1}; break;  // -X
        default: break;
    }
    auto low = [&](P p) { return QuadCorner{p.x, lo, p.z, 1.0f}; };
    auto high = [&](P p) { return QuadCorner{p.x, hi, p.z, 1.0f}; };
    const UV4 top = tileUV(B_SURF_RAMP, TILE_TOP), side = tileUV(B_SURF_RAMP, TILE_SIDE);
    struct Q {
        QuadCorner c[4];
        int normal;
        const UV4* tile;
    };
    // Every wall is emitted in both windings (the ramp is seen from either side);
    // the side triangles repeat a corner, so one of their triangles is empty.
    const Q quads[9] = {
        {{{x0, lo, z0, 1}, {x0, lo, z1, 1}, {x1, lo, z1, 1}, {x1, lo, z0, 1}}, NORMAL_NEG_Y, &top},
        {{low(L1), high(H1), high(H2), low(L2)}, NORMAL_POS_Y, &top},
        {{low(L2), high(H2), high(H1), low(L1)}, NORMAL_POS_Y, &top},
        {{low(H1), high(H1), high(H2), low(H2)}, NORMAL_NEG_Z, &side},
        {{low(H2), high(H2), high(H1), low(H1)}, NORMAL_NEG_Z, &side},
        {{low(L1), high(H1), high(H1), low(H1)}, NORMAL_NEG_X, &side},
        {{low(H1), high(H1), low(L1), low(L1)}, NORMAL_NEG_X, &side},
        {{low(L2), low(H2), high(H2), high(H2)}, NORMAL_POS_X, &side},
        {{high(H2), low(H2), low(L2), low(L2)}, NORMAL_POS_X, &side},
    };
    const float brightness = m.canopyShade(lx, y, lz);
    for (const Q& q : quads) pushQuad(m.verts, q.c, *q.tile, *q.tile, brightness, static_cast<float>(q.normal));
}

void emitCube(MeshContext& m, const Chunk& c, int lx, int y, int lz, BlockType k) {
    const int cell[3] = {lx, y, lz};
    // The cube's low and high planes on each axis, in world coordinates.
    const float lo[3] = {static_cast<float>(lx + m.originX), static_cast<float>(y), static_cast<float>(lz + m.originZ)};
    const float hi[3] = {static_cast<float>(lx + 1 + m.originX), static_cast<float>(y + 1),
                         static_cast<float>(lz + 1 + m.originZ)};
    const UV4 tiles[3] = {tileUV(k, TILE_TOP), tileUV(k, TILE_SIDE), tileUV(k, TILE_BOTTOM)};
#pragma GCC unroll 6
    for (int dir = 0; dir < 6; ++dir) {
        const FaceDir& d = FACE_DIRS[dir];
        int n[3] = {lx, y, lz};
        n[d.axis] += d.sign;
        // Outside the world opaqueAt is false, so the top and bottom layers show.
        if (m.opaqueAt(n[0], n[1], n[2])) continue;
        QuadCorner q[4];
        const uint32_t grid = occluderGrid(m, d, cell);
        for (int i = 0; i < 4; ++i) {
            float pos[3];
            pos[d.axis] = d.sign > 0 ? hi[d.axis] : lo[d.axis];
            pos[d.pAxis] = d.corner[i][0] < 0 ? lo[d.pAxis] : hi[d.pAxis];
            pos[d.qAxis] = d.corner[i][1] < 0 ? lo[d.qAxis] : hi[d.qAxis];
            q[i] = QuadCorner{pos[0], pos[1], pos[2], faceCornerShade(dir, grid, i)};
        }
        const UV4& tile = tiles[d.tileColumn];
        const bool top = d.normal == NORMAL_POS_Y;
        const float brightness = top ? m.canopyShade(lx, y, lz) : 1.0f;
        if (top && isStraightRail(k) && metaOf(c, cellIndex(lx, y, lz)) == 1) {
            // A rail along x: the picture turns a quarter with the same corners.
            const QuadCorner turned[4] = {q[1], q[2], q[3], q[0]};
            pushQuad(m.verts, turned, tile, tile, brightness, static_cast<float>(d.normal));
        } else {
            pushQuad(m.verts, q, tile, tile, brightness, static_cast<float>(d.normal));
        }
    }
}

}  // namespace

void meshSeeThrough(MeshContext& m, const Chunk& c) {
    for (int lx = 0; lx < CHUNK_W; ++lx)
        m.forEachPerBlockRow(lx, [&](int y) {
            // See-through kinds occlude corners but are not cubes.
            for (uint32_t bits = (m.occluder[lx + 1][y] & ~m.cube[lx + 1][y] & 0x1FFFEu) >> 1; bits; bits &= bits - 1) {
                const int lz = std::countr_zero(bits);
                const BlockType k = m.own[cellIndex(lx, y, lz)];
                if (!isSeeThrough(k)) continue;
                if (k == B_SURF_RAMP) emitRamp(m, c, lx, y, lz);
                else emitCube(m, c, lx, y, lz, k);
            }
        });
}
