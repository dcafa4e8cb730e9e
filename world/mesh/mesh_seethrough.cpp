// Leaves, plants, torches, doors, rails and the other see-through kinds: one
// unmerged cube per cell (the picture's cut-out gives the shape), and the ramp.
#include <bit>
#include <cstring>

#include "world/mesh/mesh_context.h"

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
    for (const Q& q : quads) writeQuad(m.verts.appendPrepared(QUAD_WORDS), q.c, QuadSurface{q.tile, 0, 0, brightness, q.normal});
}

// The masks a row's see-through cells read around them, found once a row:
// the occluder rows of columns lx - 1..lx + 1 in layers y - 1..y + 1 (0
// outside the world) and the opaque rows beside and above and below.
struct RowAround {
    uint32_t occluder[3][3];  // [layer y - 1 + b][column lx - 1 + a]
    uint32_t opaqueUp, opaqueDown, opaqueEast, opaqueWest, opaqueOwn;
};
inline RowAround rowAround(const MeshContext& m, int lx, int y) {
    RowAround r{};
    for (int b = 0; b < 3; ++b) {
        const int yy = y - 1 + b;
        if (yy < 0 || yy >= CHUNK_H) continue;
        for (int a = 0; a < 3; ++a) r.occluder[b][a] = m.occluder[lx + a][yy];
    }
    const int px = lx + 1;
    r.opaqueUp = y + 1 < CHUNK_H ? m.opaque[px][y + 1] : 0u;
    r.opaqueDown = y > 0 ? m.opaque[px][y - 1] : 0u;
    r.opaqueEast = m.opaque[px + 1][y];
    r.opaqueWest = m.opaque[px - 1][y];
    r.opaqueOwn = m.opaque[px][y];
    return r;
}

// The occluders of the 27 cells around a cell, as three layers (below, own,
// above) of bits x * 3 + z.
struct CubeNeighbours {
    uint32_t w[3];
};
inline CubeNeighbours cubeNeighbours(const RowAround& r, int lz) {
    CubeNeighbours n{{0, 0, 0}};
    for (int b = 0; b < 3; ++b)
        for (int a = 0; a < 3; ++a) n.w[b] |= ((r.occluder[b][a] >> lz) & 7u) << (a * 3);
    return n;
}

// The grid a face's corner shades are looked up by (see occluderGrid). The
// X faces' grids are bit z * 3 + layer; they are taken here as bit layer * 3
// + z, which needs no spreading of bits, and SEE_THROUGH_SHADES is indexed
// the same way.
inline uint32_t faceGrid(const CubeNeighbours& n, int dir) {
    const uint32_t* w = n.w;
    switch (dir) {
        case 0: return w[2];
        case 1: return w[0];
        case 2:
        case 3: {
            const int shift = dir == 2 ? 6 : 0;
            return ((w[0] >> shift) & 7u) | ((w[1] >> shift) & 7u) << 3 | ((w[2] >> shift) & 7u) << 6;
        }
        default: {
            const int z = dir == 4 ? 0 : 2;
            return ((w[0] >> z) & 0x49u) | ((w[1] >> z) & 0x49u) << 1 | ((w[2] >> z) & 0x49u) << 2;
        }
    }
}

// CORNER_SHADE_INDEX by faceGrid's grids, with the quad's split (quadSplit13
// of those shades) in bit SPLIT13_BIT.
constexpr int SPLIT13_BIT = 12;
struct SeeThroughShades {
    uint16_t idx[6][512];
    constexpr SeeThroughShades() : idx{} {
        for (int d = 0; d < 6; ++d)
            for (uint32_t g = 0; g < 512; ++g) {
                uint32_t grid = g;
                if (d == 2 || d == 3) {  // bit layer * 3 + z back to z * 3 + layer
                    grid = 0;
                    for (uint32_t l = 0; l < 3; ++l)
                        for (uint32_t z = 0; z < 3; ++z) grid |= ((g >> (l * 3 + z)) & 1u) << (z * 3 + l);
                }
                const uint32_t shades = CORNER_SHADE_INDEX.idx[d][grid];
                auto ao = [&](int i) { return CORNER_SHADES[(shades >> (3 * i)) & 7u]; };
                idx[d][g] = static_cast<uint16_t>(shades | uint32_t(quadSplit13(ao(0), ao(1), ao(2), ao(3))) << SPLIT13_BIT);
            }
    }
};
inline constexpr SeeThroughShades SEE_THROUGH_SHADES;

// Per face direction and corner, the cube corner's offsets from the cell as
// the bits they add to words 0 (x | z << 5) and 1 (y): a cell's corner is its
// own bits plus these, with no carry between the fields (x and z stay below 32).
struct CornerBits {
    uint32_t w0, w1;
};
using CubeCornerBits = CornerBits[6][4];
constexpr void makeCubeCornerBits(CubeCornerBits& t) {
    for (int dir = 0; dir < 6; ++dir) {
        const FaceDir& d = FACE_DIRS[dir];
        for (int i = 0; i < 4; ++i) {
            int off[3] = {0, 0, 0};
            off[d.axis] = d.sign > 0 ? 1 : 0;
            off[d.pAxis] = d.corner[i][0] < 0 ? 0 : 1;
            off[d.qAxis] = d.corner[i][1] < 0 ? 0 : 1;
            t[dir][i] = CornerBits{static_cast<uint32_t>(off[0]) | static_cast<uint32_t>(off[2]) << 5,
                                   static_cast<uint32_t>(off[1])};
        }
    }
}
struct CubeCorners {
    CubeCornerBits bits;
    constexpr CubeCorners() : bits{} { makeCubeCornerBits(bits); }
};
inline constexpr CubeCorners CUBE_CORNERS;

// A see-through cube face's twelve words for the cell at (0, 0, 0) with no
// tile and no shade, by direction and split (0: corners 0..3, 1: along 1-3,
// corners 1, 2, 3, 0), as writeQuadSplit writes them: a cell adds its own
// position and tile to word 0 and its layer to word 1 (the fields are clear
// here and never carry), and puts the corners' shades in word 2.
struct SeeThroughQuads {
    uint32_t w[6][2][QUAD_WORDS];
    constexpr SeeThroughQuads() : w{} {
        constexpr int order[2][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}};  // corner at each place, by split
        CubeCornerBits bits{};
        makeCubeCornerBits(bits);
        for (int dir = 0; dir < 6; ++dir)
            for (int split = 0; split < 2; ++split)
                for (int k = 0; k < 4; ++k) {
                    const int i = order[split][k];
                    w[dir][split][k * CHUNK_VERTEX_WORDS] = bits[dir][i].w0 | chunk_vertex_detail::UV_CORNER_BITS[i] |
                                                            static_cast<uint32_t>(FACE_DIRS[dir].normal) << 10 |
                                                            static_cast<uint32_t>(split) << 16;
                    w[dir][split][k * CHUNK_VERTEX_WORDS + 1] = bits[dir][i].w1;
                }
    }
};
inline constexpr SeeThroughQuads SEE_THROUGH_QUADS;

// Which of the cell's six faces (bit per FACE_DIRS entry) an opaque
// neighbour hides. Outside the world nothing is opaque, so the top and bottom
// layers show.
inline unsigned hiddenFaces(const RowAround& r, int lz) {
    const uint32_t zb = 2u << lz;
    return unsigned((r.opaqueUp & zb) != 0) | unsigned((r.opaqueDown & zb) != 0) << 1 |
           unsigned((r.opaqueEast & zb) != 0) << 2 | unsigned((r.opaqueWest & zb) != 0) << 3 |
           unsigned((r.opaqueOwn & zb >> 1) != 0) << 4 | unsigned((r.opaqueOwn & zb << 1) != 0) << 5;
}

// The cube's faces go into the room meshCubeFaces made for this pass.
void emitCube(MeshContext& m, const Chunk& c, const RowAround& row, int lx, int y, int lz, BlockType k) {
    const uint32_t tiles[3] = {tileCell(k, TILE_TOP), tileCell(k, TILE_SIDE), tileCell(k, TILE_BOTTOM)};
    const CubeNeighbours around = cubeNeighbours(row, lz);
    const unsigned hidden = hiddenFaces(row, lz);
    const uint32_t cellW0 = static_cast<uint32_t>(lx) | static_cast<uint32_t>(lz) << 5;
    const uint32_t cellW1 = static_cast<uint32_t>(y);
#pragma GCC unroll 6
    for (int dir = 0; dir < 6; ++dir) {
        if ((hidden >> dir) & 1u) continue;
        const FaceDir& d = FACE_DIRS[dir];
        const uint32_t shades = SEE_THROUGH_SHADES.idx[dir][faceGrid(around, dir)];
        const bool top = d.normal == NORMAL_POS_Y;
        const float brightness = top ? m.canopyShade(lx, y, lz) : 1.0f;
        uint32_t* out = m.verts.appendPrepared(QUAD_WORDS);
        if (top && isStraightRail(k) && metaOf(c, cellIndex(lx, y, lz)) == 1) {
            // A rail along x: the picture turns a quarter with the same corners.
            PackedCorner q[4];
            for (int i = 0; i < 4; ++i) {
                const CornerBits& b = CUBE_CORNERS.bits[dir][i];
                q[i] = PackedCorner{cellW0 + b.w0, cellW1 + b.w1, CORNER_SHADES[(shades >> (3 * i)) & 7u]};
            }
            const PackedCorner turned[4] = {q[1], q[2], q[3], q[0]};
            writeQuad(out, turned, QuadSurface{tiles[d.tileColumn], 0, 0, brightness, d.normal});
            continue;
        }
        const uint32_t split = (shades >> SPLIT13_BIT) & 1u;
        const uint32_t* t = SEE_THROUGH_QUADS.w[dir][split];
        const uint32_t add0 = cellW0 | (tiles[d.tileColumn] & 0x7FFFu) << 17;
        // Place j gets corner i; spelled out, so the places stay constants.
        auto put = [&](int j, int i) {
            uint32_t* v = out + j * CHUNK_VERTEX_WORDS;
            v[0] = t[j * CHUNK_VERTEX_WORDS] + add0;
            v[1] = t[j * CHUNK_VERTEX_WORDS + 1] + cellW1;
            const float shade = CORNER_SHADES[(shades >> (3 * i)) & 7u] * brightness;
            std::memcpy(&v[2], &shade, sizeof shade);
        };
        if (split) put(0, 1), put(1, 2), put(2, 3), put(3, 0);
        else put(0, 0), put(1, 1), put(2, 2), put(3, 3);
    }
}

}  // namespace

void meshSeeThrough(MeshContext& m, const Chunk& c) {
    for (int lx = 0; lx < CHUNK_W; ++lx)
        forEachLayer(m.seeThroughRows[lx], [&](int y) {
            // See-through kinds occlude corners but are neither cubes nor
            // opaque (which leaves out the cells of a lava lake at once).
            uint32_t bits = seeThroughRow(m, lx, y);
            if (!bits) return;
            const RowAround row = rowAround(m, lx, y);
            for (; bits; bits &= bits - 1) {
                const int lz = std::countr_zero(bits);
                const BlockType k = m.own[cellIndex(lx, y, lz)];
                if (!seeThroughQuads(k)) continue;  // another pass's kind
                if (k == B_SURF_RAMP) emitRamp(m, c, lx, y, lz);
                else emitCube(m, c, row, lx, y, lz, k);
            }
        });
}
