// Leaves, plants, torches, doors, rails and the other see-through kinds: one
// unmerged cube per cell (the picture's cut-out gives the shape), and the ramp.
#include <bit>

#include "render/mesh_context.h"

namespace {

// Bits lz of the row's cells that may be see-through kinds: occluders that
// are neither cubes nor opaque (a see-through kind is never opaque).
inline uint32_t seeThroughRow(const MeshContext& m, int lx, int y) {
    return (m.occluder[lx + 1][y] & ~m.cube[lx + 1][y] & ~m.opaque[lx + 1][y] & 0x1FFFEu) >> 1;
}

// isSeeThrough of a cell seeThroughRow names: such a cell is an occluder (so
// neither Air nor Water) and not opaque, which leaves these kinds to rule out.
inline bool drawnSeeThrough(BlockType k) {
    return k != B_SWAMP_WATER && k != B_GLASS && k != B_GLASS_CLEAR && k != B_FIRE;
}

inline bool isStraightRail(BlockType k) { return k == B_RAIL || k == B_POWERED_RAIL || k == B_POWERED_RAIL_ON; }

uint8_t metaOf(const Chunk& c, int idx) {
    auto it = c.meta.find(idx);
    return it == c.meta.end() ? 0 : it->second;
}

// The ramp: a wedge that rises toward the side its meta byte names.
void emitRamp(MeshContext& m, const Chunk& c, int lx, int y, int lz) {
    const float x0 = static_cast<float>(lx), x1 = x0 + 1.0f;
    const float z0 = static_cast<float>(lz), z1 = z0 + 1.0f;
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
    const uint32_t top = tileCell(B_SURF_RAMP, TILE_TOP), side = tileCell(B_SURF_RAMP, TILE_SIDE);
    struct Q {
        QuadCorner c[4];
        int normal;
        uint32_t tile;
    };
    // Every wall is emitted in both windings (the ramp is seen from either side);
    // the side triangles repeat a corner, so one of their triangles is empty.
    const Q quads[9] = {
        {{{x0, lo, z0, 1}, {x0, lo, z1, 1}, {x1, lo, z1, 1}, {x1, lo, z0, 1}}, NORMAL_NEG_Y, top},
        {{low(L1), high(H1), high(H2), low(L2)}, NORMAL_POS_Y, top},
        {{low(L2), high(H2), high(H1), low(L1)}, NORMAL_POS_Y, top},
        {{low(H1), high(H1), high(H2), low(H2)}, NORMAL_NEG_Z, side},
        {{low(H2), high(H2), high(H1), low(H1)}, NORMAL_NEG_Z, side},
        {{low(L1), high(H1), high(H1), low(H1)}, NORMAL_NEG_X, side},
        {{low(H1), high(H1), low(L1), low(L1)}, NORMAL_NEG_X, side},
        {{low(L2), low(H2), high(H2), high(H2)}, NORMAL_POS_X, side},
        {{high(H2), low(H2), low(L2), low(L2)}, NORMAL_POS_X, side},
    };
    const float brightness = m.canopyShade(lx, y, lz);
    for (const Q& q : quads) pushQuad(m.verts, q.c, QuadSurface{q.tile, 0, 0, brightness, q.normal});
}

// An opaque neighbour across the face hides it. Outside the world opaqueAt is
// false, so the top and bottom layers show.
inline bool faceHidden(const MeshContext& m, const FaceDir& d, int lx, int y, int lz) {
    int n[3] = {lx, y, lz};
    n[d.axis] += d.sign;
    return m.opaqueAt(n[0], n[1], n[2]);
}

// The occluder grids of all six faces of a cell (see occluderGrid), in the
// order of FACE_DIRS, from the 27 cells around it read once.
void cubeGrids(const MeshContext& m, int lx, int y, int lz, uint32_t g[6]) {
    // Layer b (below, own, above) as a grid of bits x * 3 + z.
    uint32_t w[3] = {0, 0, 0};
    for (int b = 0; b < 3; ++b) {
        const int yy = y - 1 + b;
        if (yy < 0 || yy >= CHUNK_H) continue;
        for (int a = 0; a < 3; ++a) w[b] |= ((m.occluder[lx + a][yy] >> lz) & 7u) << (a * 3);
    }
    // Three bits to bits 0, 3 and 6.
    auto spread = [](uint32_t v) { return (v & 1u) | (v & 2u) << 2 | (v & 4u) << 4; };
    g[0] = w[2];
    g[1] = w[0];
    // X faces: bit z * 3 + layer, from the column of that side.
    for (int s = 0; s < 2; ++s) {
        const int shift = s == 0 ? 6 : 0;
        g[2 + s] = spread((w[0] >> shift) & 7u) | spread((w[1] >> shift) & 7u) << 1 | spread((w[2] >> shift) & 7u) << 2;
    }
    // Z faces: bit x * 3 + layer, from the row of that side.
    for (int s = 0; s < 2; ++s) {
        const int z = s == 0 ? 0 : 2;
        g[4 + s] = ((w[0] >> z) & 0x49u) | ((w[1] >> z) & 0x49u) << 1 | ((w[2] >> z) & 0x49u) << 2;
    }
}

void emitCube(MeshContext& m, const Chunk& c, int lx, int y, int lz, BlockType k) {
    // The cube's low and high planes on each axis, chunk-local.
    const int lo[3] = {lx, y, lz};
    const int hi[3] = {lx + 1, y + 1, lz + 1};
    const uint32_t tiles[3] = {tileCell(k, TILE_TOP), tileCell(k, TILE_SIDE), tileCell(k, TILE_BOTTOM)};
    uint32_t grids[6];
    cubeGrids(m, lx, y, lz, grids);
#pragma GCC unroll 6
    for (int dir = 0; dir < 6; ++dir) {
        const FaceDir& d = FACE_DIRS[dir];
        if (faceHidden(m, d, lx, y, lz)) continue;
        CellCorner q[4];
        const uint32_t grid = grids[dir];
        for (int i = 0; i < 4; ++i) {
            int pos[3];
            pos[d.axis] = d.sign > 0 ? hi[d.axis] : lo[d.axis];
            pos[d.pAxis] = d.corner[i][0] < 0 ? lo[d.pAxis] : hi[d.pAxis];
            pos[d.qAxis] = d.corner[i][1] < 0 ? lo[d.qAxis] : hi[d.qAxis];
            q[i] = CellCorner{pos[0], pos[1], pos[2], faceCornerShade(dir, grid, i)};
        }
        const bool top = d.normal == NORMAL_POS_Y;
        const QuadSurface surface{tiles[d.tileColumn], 0, 0, top ? m.canopyShade(lx, y, lz) : 1.0f, d.normal};
        if (top && isStraightRail(k) && metaOf(c, cellIndex(lx, y, lz)) == 1) {
            // A rail along x: the picture turns a quarter with the same corners.
            const CellCorner turned[4] = {q[1], q[2], q[3], q[0]};
            pushQuad(m.verts, turned, surface);
        } else {
            pushQuad(m.verts, q, surface);
        }
    }
}

}  // namespace

void meshSeeThrough(MeshContext& m, const Chunk& c) {
    for (int lx = 0; lx < CHUNK_W; ++lx)
        forEachLayer(m.perBlockRows[lx], [&](int y) {
            // See-through kinds occlude corners but are neither cubes nor
            // opaque (which leaves out the cells of a lava lake at once).
            for (uint32_t bits = seeThroughRow(m, lx, y); bits; bits &= bits - 1) {
                const int lz = std::countr_zero(bits);
                const BlockType k = m.own[cellIndex(lx, y, lz)];
                if (!drawnSeeThrough(k)) continue;
                if (k == B_SURF_RAMP) emitRamp(m, c, lx, y, lz);
                else emitCube(m, c, lx, y, lz, k);
            }
        });
}

size_t seeThroughQuads(const MeshContext& m) {
    // The cells meshSeeThrough walks, less the glass among them (it goes to
    // another list).
    size_t quads = 0;
    for (int lx = 0; lx < CHUNK_W; ++lx)
        forEachLayer(m.perBlockRows[lx], [&](int y) {
            for (uint32_t bits = seeThroughRow(m, lx, y); bits; bits &= bits - 1) {
                const BlockType k = m.own[cellIndex(lx, y, std::countr_zero(bits))];
                if (drawnSeeThrough(k)) quads += k == B_SURF_RAMP ? 9 : 6;
            }
        });
    return quads;
}
