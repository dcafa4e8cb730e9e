#pragma once
#include <array>
#include <vector>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif

#include "world/block_type.h"

// A chunk vertex is 11 packed floats: position (3), atlas uv (2), shade (1),
// normal id (1), tile bounds (4). Lists hold them back to back, six per quad.
constexpr int CHUNK_VERTEX_FLOATS = 11;
// A far-distance vertex is 7 floats: position (3), uv (2), shade (1), normal id (1).
constexpr int LOD_VERTEX_FLOATS = 7;

// Normal ids the block program turns back into face normals.
enum FaceNormal : int {
    NORMAL_POS_Y = 0,
    NORMAL_NEG_Y = 1,
    NORMAL_POS_X = 2,
    NORMAL_NEG_X = 3,
    NORMAL_NEG_Z = 4,
    NORMAL_POS_Z = 5,
    NORMAL_FAR_WATER = 6,
};

// Atlas columns: every block kind has one row of three tiles.
enum TileColumn : int { TILE_TOP = 0, TILE_SIDE = 1, TILE_BOTTOM = 2 };

// Atlas rectangle (also the tile bounds of a vertex).
struct UV4 {
    float u0, v0, u1, v1;
};

// Atlas geometry: 48 x 6352 texels, 16-texel tiles, 3 across, one row per built-in kind.
constexpr int ATLAS_TILE = 16;
constexpr int ATLAS_W = 48;
constexpr int ATLAS_H = 6352;

// The tile of a block kind's face (column 0 top, 1 side, 2 bottom), inset half a texel.
// Orientation, shared by every mesher and by the atlas painter: u grows with the
// column (left to right across a row of tiles) and v grows with the row, v = 0
// at the edge of row 0. On a face, corner A (the first corner of the corner
// tables) takes (u0, v0); on side faces v0 is the lower edge of the block, on
// top faces u follows +x and v follows +z.
UV4 otherTileUV(BlockType block, int face);  // any kind, worked out each call
constexpr int BUILTIN_TILE_KINDS = 397;
using BuiltinTiles = std::array<std::array<UV4, 3>, BUILTIN_TILE_KINDS>;
extern const BuiltinTiles BUILTIN_TILES;  // the built-in kinds' rectangles
inline UV4 tileUV(BlockType block, int face) {
    if (block < BUILTIN_TILE_KINDS && static_cast<unsigned>(face) < 3u) return BUILTIN_TILES[block][face];
    return otherTileUV(block, face);
}

// One corner of a quad: position and its ambient-occlusion factor.
struct QuadCorner {
    float x, y, z, ao;
};

inline void pushVertex(std::vector<float>& out, float x, float y, float z, float u, float v, float ao,
                       float brightness, float normalId, const UV4& tile) {
    const float rec[CHUNK_VERTEX_FLOATS] = {x, y, z, u, v, ao * brightness, normalId,
                                            tile.u0, tile.v0, tile.u1, tile.v1};
    out.insert(out.end(), rec, rec + CHUNK_VERTEX_FLOATS);
}

#ifdef __SSE2__
// The six vertices of a quad from its corners as 4-float groups: a[j] is
// corner j's (x, y, z, u), b[j] its (v, shade, normal, tile u0), `tile` the
// tile bounds. `split13` splits along corners 1-3, else along 0-2 (see pushQuad).
inline void writeQuadLanes(float* p, const __m128 a[4], const __m128 b[4], __m128 tile, bool split13) {
    constexpr int F = CHUNK_VERTEX_FLOATS;
    // Three overlapping 4-float stores a vertex (the tile's u0 is written twice alike).
    auto vertex = [&](float* v, int j) {
        _mm_storeu_ps(v, a[j]);
        _mm_storeu_ps(v + 4, b[j]);
        _mm_storeu_ps(v + 7, tile);
    };
    if (split13) {
        vertex(p, 0), vertex(p + F, 1), vertex(p + 2 * F, 3), vertex(p + 3 * F, 1), vertex(p + 4 * F, 2), vertex(p + 5 * F, 3);
    } else {
        vertex(p, 0), vertex(p + F, 1), vertex(p + 2 * F, 2), vertex(p + 3 * F, 0), vertex(p + 4 * F, 2), vertex(p + 5 * F, 3);
    }
}

// A kind's tile as one group (u0, v0, u1, v1).
inline __m128 tileLanes(BlockType block, int face) {
    if (block < BUILTIN_TILE_KINDS && static_cast<unsigned>(face) < 3u) return _mm_loadu_ps(&BUILTIN_TILES[block][face].u0);
    const UV4 t = otherTileUV(block, face);
    return _mm_setr_ps(t.u0, t.v0, t.u1, t.v1);
}
#endif

// The six vertices of a quad (see pushQuad), written at `p`.
inline void writeQuad(float* p, const QuadCorner c[4], const UV4& uv, const UV4& tile, float brightness,
                      float normalId) {
    const float us[4] = {uv.u0, uv.u0, uv.u1, uv.u1};
    const float vs[4] = {uv.v0, uv.v1, uv.v1, uv.v0};
#ifdef __SSE2__
    // The vectors are put together from the single floats: the corners are
    // mostly just written one float at a time, and a 16-byte read of them
    // would wait for those stores to retire.
    const __m128 t = _mm_setr_ps(tile.u0, tile.v0, tile.u1, tile.v1);
    __m128 a[4], b[4];
    for (int j = 0; j < 4; ++j) {
        a[j] = _mm_setr_ps(c[j].x, c[j].y, c[j].z, us[j]);
        b[j] = _mm_setr_ps(vs[j], c[j].ao * brightness, normalId, tile.u0);
    }
    writeQuadLanes(p, a, b, t, c[1].ao + c[3].ao > c[0].ao + c[2].ao);
#else
    constexpr int F = CHUNK_VERTEX_FLOATS;
    auto vertex = [&](float* v, int j) {
        v[0] = c[j].x, v[1] = c[j].y, v[2] = c[j].z, v[3] = us[j], v[4] = vs[j];
        v[5] = c[j].ao * brightness, v[6] = normalId;
        v[7] = tile.u0, v[8] = tile.v0, v[9] = tile.u1, v[10] = tile.v1;
    };
    if (c[1].ao + c[3].ao > c[0].ao + c[2].ao) {
        vertex(p, 0), vertex(p + F, 1), vertex(p + 2 * F, 3), vertex(p + 3 * F, 1), vertex(p + 4 * F, 2), vertex(p + 5 * F, 3);
    } else {
        vertex(p, 0), vertex(p + F, 1), vertex(p + 2 * F, 2), vertex(p + 3 * F, 0), vertex(p + 4 * F, 2), vertex(p + 5 * F, 3);
    }
#endif
}

// Emits a quad as two triangles. Corners come counter-clockwise seen from the
// face's outside; corner 0 gets (u0,v0), 1 (u0,v1), 2 (u1,v1), 3 (u1,v0). The
// split runs along the diagonal whose ends are brighter, so shading stays smooth.
void pushQuad(std::vector<float>& out, const QuadCorner c[4], const UV4& uv, const UV4& tile,
              float brightness, float normalId);
