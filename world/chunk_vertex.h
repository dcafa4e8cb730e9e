#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "world/block_type.h"

// A chunk vertex is three 32-bit words, written once per quad corner (four a
// quad); one shared index buffer draws every quad as the triangles (0, 1, 2)
// and (0, 2, 3) of its corners, so the diagonal a quad is split along is the
// order its corners are written in. Positions are chunk-local: the programs
// add the chunk's origin, a uniform.
//   word 0: x (5 bits, 0..16) | z (5) << 5 | normal id (3) << 10 | u corner (1) << 13
//           | v corner (1) << 14 | whole atlas (1) << 15 | split (1) << 16
//           | tile column (2) << 17 | tile row (13) << 19
//   word 1: y (9 bits, 0..256) | y's fraction in 96ths (7) << 9
//           | u repeats (6) << 16 | v repeats (10) << 22
//   word 2: shade, the float's own bits
// The uv of a corner is the tile's edge its corner bit names; a face merged
// over n blocks along u (n > 0) has u0 + n (u1 - u0) as its far edge instead,
// the tile's picture repeating once per block. Far-distance quads carry the
// whole atlas as their tile bounds (the "whole atlas" bit); the split bit says
// the corners were written from corner 1 on (see writeQuad).
constexpr int CHUNK_VERTEX_WORDS = 3;
constexpr int QUAD_VERTICES = 4;
constexpr int QUAD_WORDS = QUAD_VERTICES * CHUNK_VERTEX_WORDS;
// Indices a quad is drawn with, and the triangle corners they name (+4 a quad).
constexpr int QUAD_INDICES = 6;
inline constexpr uint32_t QUAD_INDEX_PATTERN[QUAD_INDICES] = {0, 1, 2, 0, 2, 3};
// A fluid corner's height above its layer comes in 96ths (averages of up to
// four levels in eighths).
constexpr int Y_FRACTION_STEPS = 96;
constexpr int MAX_TILE_ROW = (1 << 13) - 1;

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

// One corner of a quad on whole-block coordinates (chunk-local, x and z
// 0..16, y 0..256) and its ambient-occlusion factor: the cube faces' corners.
struct CellCorner {
    int x, y, z;
    float ao;
};

// One corner of a quad: chunk-local position (x and z 0..16, y 0..256, which
// a fluid surface may leave between layers in 96ths) and its ambient-occlusion factor.
struct QuadCorner {
    float x, y, z, ao;
};
// A whole-block corner with its position bits already packed as words 0
// (x | z << 5) and 1 (y), for writers that add a cell's bits to a table.
struct PackedCorner {
    uint32_t w0, w1;
    float ao;
};

// An atlas tile as the vertex carries it: column | row << 2.
inline constexpr uint32_t tileCellOf(int row, int column) { return static_cast<uint32_t>(column) | static_cast<uint32_t>(row) << 2; }
int tileRowOf(BlockType block, int face);  // the atlas row a kind's face is drawn from
using BuiltinTileRows = std::array<std::array<uint16_t, 3>, BUILTIN_TILE_KINDS>;
extern const BuiltinTileRows BUILTIN_TILE_ROWS;  // the built-in kinds' rows
inline uint32_t tileCell(BlockType block, int face) {
    if (block < BUILTIN_TILE_KINDS && static_cast<unsigned>(face) < 3u) return tileCellOf(BUILTIN_TILE_ROWS[block][face], face);
    return tileCellOf(tileRowOf(block, face), face);
}
// The rectangle of a tile cell, exactly as tileUV gives it.
UV4 tileCellUV(uint32_t cell);

// How a quad's corners are drawn from its tile.
struct QuadSurface {
    uint32_t tile;        // tileCell
    int repeatU = 0;      // blocks a merged face spans along u (0: the tile once)
    int repeatV = 0;
    float brightness = 1.0f;
    int normal = 0;
    bool wholeAtlas = false;  // far mesh: the tile bounds are the whole atlas
};

namespace chunk_vertex_detail {
// Word 0's uv corner bits (u << 13 | v << 14) of corners 0..3: (u0,v0),
// (u0,v1), (u1,v1), (u1,v0). Every writer of corners takes them from here.
inline constexpr uint32_t UV_CORNER_BITS[4] = {0u, 1u << 14, 1u << 13 | 1u << 14, 1u << 13};
inline uint32_t quadBits(const QuadSurface& s) {
    return static_cast<uint32_t>(s.normal) << 10 | uint32_t(s.wholeAtlas) << 15 | (s.tile & 0x7FFFu) << 17;
}
inline uint32_t repeatBits(const QuadSurface& s) {
    return static_cast<uint32_t>(s.repeatU) << 16 | static_cast<uint32_t>(s.repeatV) << 22;
}
// The position bits of words 0 and 1.
inline void position(const PackedCorner& c, uint32_t& w0, uint32_t& w1) {
    w0 = c.w0;
    w1 = c.w1;
}
inline void position(const CellCorner& c, uint32_t& w0, uint32_t& w1) {
    w0 = static_cast<uint32_t>(c.x) | static_cast<uint32_t>(c.z) << 5;
    w1 = static_cast<uint32_t>(c.y);
}
inline void position(const QuadCorner& c, uint32_t& w0, uint32_t& w1) {
    const int yi = static_cast<int>(c.y);
    const uint32_t frac = static_cast<uint32_t>((c.y - static_cast<float>(yi)) * Y_FRACTION_STEPS + 0.5f);
    w0 = static_cast<uint32_t>(c.x) | static_cast<uint32_t>(c.z) << 5;
    w1 = static_cast<uint32_t>(yi) | frac << 9;
}
// Corner j of a quad: uv corner bits, position and shade.
template <class Corner>
inline void corner(uint32_t* v, const Corner& c, int j, uint32_t quad, uint32_t repeat, float brightness) {
    uint32_t w0, w1;
    position(c, w0, w1);
    v[0] = w0 | UV_CORNER_BITS[j] | quad;
    v[1] = w1 | repeat;
    const float shade = c.ao * brightness;
    std::memcpy(&v[2], &shade, sizeof shade);
}
}  // namespace chunk_vertex_detail

// Whether a quad with these corner shades is split along the diagonal 1-3.
constexpr bool quadSplit13(float ao0, float ao1, float ao2, float ao3) { return ao1 + ao3 > ao0 + ao2; }

// The four vertices of a quad, written at `p`. Corners (QuadCorner or
// CellCorner) come counter-clockwise seen from the face's outside, chunk-local; corner 0 gets (u0,v0), 1 (u0,v1),
// 2 (u1,v1), 3 (u1,v0). The split runs along the diagonal whose ends are
// brighter, so shading stays smooth: split along 1-3, the corners go in from
// corner 1 (1, 2, 3, 0), which the index pattern draws as (1, 2, 3) and (1, 3, 0).
template <class Corner>
inline void writeQuadSplit(uint32_t* p, const Corner c[4], const QuadSurface& s, bool split13);
template <class Corner>
inline void writeQuad(uint32_t* p, const Corner c[4], const QuadSurface& s) {
    writeQuadSplit(p, c, s, quadSplit13(c[0].ao, c[1].ao, c[2].ao, c[3].ao));
}
// The same, split13 being what quadSplit13 gives for the corners' shades
// (for a writer that has it from a table).
template <class Corner>
inline void writeQuadSplit(uint32_t* p, const Corner c[4], const QuadSurface& s, bool split13) {
    const uint32_t quad = chunk_vertex_detail::quadBits(s) | uint32_t(split13) << 16;
    const uint32_t repeat = chunk_vertex_detail::repeatBits(s);
    using chunk_vertex_detail::corner;
    constexpr int W = CHUNK_VERTEX_WORDS;
    // Spelled out, so the corners stay in registers.
    if (split13) {
        corner(p, c[1], 1, quad, repeat, s.brightness), corner(p + W, c[2], 2, quad, repeat, s.brightness);
        corner(p + 2 * W, c[3], 3, quad, repeat, s.brightness), corner(p + 3 * W, c[0], 0, quad, repeat, s.brightness);
    } else {
        corner(p, c[0], 0, quad, repeat, s.brightness), corner(p + W, c[1], 1, quad, repeat, s.brightness);
        corner(p + 2 * W, c[2], 2, quad, repeat, s.brightness), corner(p + 3 * W, c[3], 3, quad, repeat, s.brightness);
    }
}

// The same with the corners written in the order given, whatever their shades
// (the far mesh and the compute mesher's faces, drawn as (0, 1, 2), (0, 2, 3)).
inline void writeQuadInOrder(uint32_t* p, const QuadCorner c[4], const int uvCorner[4], const QuadSurface& s) {
    const uint32_t quad = chunk_vertex_detail::quadBits(s);
    const uint32_t repeat = chunk_vertex_detail::repeatBits(s);
    for (int i = 0; i < 4; ++i)
        chunk_vertex_detail::corner(p + i * CHUNK_VERTEX_WORDS, c[i], uvCorner[i], quad, repeat, s.brightness);
}

void pushQuad(std::vector<uint32_t>& out, const QuadCorner c[4], const QuadSurface& s);

// A vertex as the programs see it: world position, atlas uv, shade, normal id
// and tile bounds, worked out with the same float steps as the vertex stage.
struct ChunkVertex {
    float x, y, z, u, v, shade, normal;
    UV4 tile;
};
ChunkVertex decodeChunkVertex(const uint32_t* w, int originX, int originZ);

// A list's triangles as the decoded vertices they draw (six a quad), in the
// order the triangles were meant: (0, 1, 2), (0, 2, 3) of the quad's corners,
// or (0, 1, 3), (1, 2, 3) for a quad split along 1-3.
std::vector<ChunkVertex> decodeChunkTriangles(const uint32_t* words, size_t count, int originX, int originZ);
