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

// An opaque neighbour across the face hides it. Outside the world opaqueAt is
// false, so the top and bottom layers show.
inline bool faceHidden(const MeshContext& m, const FaceDir& d, int lx, int y, int lz) {
    int n[3] = {lx, y, lz};
    n[d.axis] += d.sign;
    return m.opaqueAt(n[0], n[1], n[2]);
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
        if (faceHidden(m, d, lx, y, lz)) continue;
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

#ifdef __SSE2__
// By face direction and corner: the lanes of (x, y, z, -) that come from the
// cube's high planes.
struct CornerMasks {
    alignas(16) uint32_t m[6][4][4];
};
constexpr CornerMasks makeCornerMasks() {
    CornerMasks t{};
    for (int dir = 0; dir < 6; ++dir)
        for (int j = 0; j < 4; ++j) {
            const FaceDir& d = FACE_DIRS[dir];
            t.m[dir][j][d.axis] = d.sign > 0 ? ~0u : 0u;
            t.m[dir][j][d.pAxis] = d.corner[j][0] > 0 ? ~0u : 0u;
            t.m[dir][j][d.qAxis] = d.corner[j][1] > 0 ? ~0u : 0u;
        }
    return t;
}
constexpr CornerMasks CORNER_MASKS = makeCornerMasks();
// Each corner shade in the shade's lane of a vertex's second group.
struct ShadeLanes {
    alignas(16) float s[8][4];
};
constexpr ShadeLanes makeShadeLanes() {
    ShadeLanes t{};
    for (int i = 0; i < 8; ++i) t.s[i][1] = CORNER_SHADES[i];
    return t;
}
constexpr ShadeLanes SHADE_LANES = makeShadeLanes();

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

inline __m128 lanes(const uint32_t (&v)[4]) { return _mm_load_ps(reinterpret_cast<const float*>(v)); }

// emitCube with each vertex put together in registers from the cube's low
// and high corners, the tile and the shade; the same floats.
void emitCubeLanes(MeshContext& m, int lx, int y, int lz, BlockType k) {
    const __m128 lo = _mm_setr_ps(static_cast<float>(lx + m.originX), static_cast<float>(y),
                                  static_cast<float>(lz + m.originZ), 0.0f);
    const __m128 hi = _mm_setr_ps(static_cast<float>(lx + 1 + m.originX), static_cast<float>(y + 1),
                                  static_cast<float>(lz + 1 + m.originZ), 0.0f);
    alignas(16) static constexpr uint32_t LANE3[4] = {0, 0, 0, ~0u};
    alignas(16) static constexpr uint32_t LANES03[4] = {~0u, 0, 0, ~0u};
    uint32_t grids[6];
    cubeGrids(m, lx, y, lz, grids);
#pragma GCC unroll 6
    for (int dir = 0; dir < 6; ++dir) {
        const FaceDir& d = FACE_DIRS[dir];
        if (faceHidden(m, d, lx, y, lz)) continue;
        const uint32_t idx = CORNER_SHADE_INDEX.idx[dir][grids[dir]];
        const __m128 t = tileLanes(k, d.tileColumn);  // u0 v0 u1 v1
        // (0, 0, 0, u) and (v, 0, normal, u0) of the tile's two edges.
        const __m128 uLo = _mm_and_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 0, 0)), lanes(LANE3));
        const __m128 uHi = _mm_and_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 2, 2)), lanes(LANE3));
        const __m128 nrm = _mm_setr_ps(0.0f, 0.0f, static_cast<float>(d.normal), 0.0f);
        const __m128 vLo = _mm_or_ps(_mm_and_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 1, 1, 1)), lanes(LANES03)), nrm);
        const __m128 vHi = _mm_or_ps(_mm_and_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 3, 3, 3)), lanes(LANES03)), nrm);
        const bool top = d.normal == NORMAL_POS_Y;
        const __m128 bright = _mm_set1_ps(top ? m.canopyShade(lx, y, lz) : 1.0f);
        __m128 a[4], b[4];
        float s[4];
        for (int j = 0; j < 4; ++j) {
            const __m128 mask = lanes(CORNER_MASKS.m[dir][j]);
            const __m128 pos = _mm_or_ps(_mm_and_ps(mask, hi), _mm_andnot_ps(mask, lo));
            a[j] = _mm_or_ps(pos, j < 2 ? uLo : uHi);
            const uint32_t si = (idx >> (3 * j)) & 7u;
            s[j] = CORNER_SHADES[si];
            __m128 shade = _mm_load_ps(SHADE_LANES.s[si]);
            if (top) shade = _mm_mul_ps(shade, bright);
            b[j] = _mm_or_ps(j == 0 || j == 3 ? vLo : vHi, shade);
        }
        writeQuadLanes(m.verts.append(6 * CHUNK_VERTEX_FLOATS), a, b, t, s[1] + s[3] > s[0] + s[2]);
    }
}
#endif

}  // namespace

void meshSeeThrough(MeshContext& m, const Chunk& c) {
    for (int lx = 0; lx < CHUNK_W; ++lx)
        forEachLayer(m.perBlockRows[lx], [&](int y) {
            // See-through kinds occlude corners but are neither cubes nor
            // opaque (which leaves out the cells of a lava lake at once).
            for (uint32_t bits = seeThroughRow(m, lx, y); bits; bits &= bits - 1) {
                const int lz = std::countr_zero(bits);
                const BlockType k = m.own[cellIndex(lx, y, lz)];
                if (!isSeeThrough(k)) continue;
                if (k == B_SURF_RAMP) emitRamp(m, c, lx, y, lz);
#ifdef __SSE2__
                // A rail along x turns its picture: the general path.
                else if (!isStraightRail(k)) emitCubeLanes(m, lx, y, lz, k);
#endif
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
                if (isSeeThrough(k)) quads += k == B_SURF_RAMP ? 9 : 6;
            }
        });
    return quads;
}
