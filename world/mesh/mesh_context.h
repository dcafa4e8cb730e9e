#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "world/mesh/block_opacity.h"
#include "world/chunk_vertex.h"
#include "world/mesh/vertex_list.h"
#include "world/chunk.h"

// Everything one near-mesh build reads and writes: the claimed neighbourhood,
// a snapshot of the chunk's cells, per-row class masks and the output lists.
// One instance per thread, reused from build to build.
//
// Masks are indexed [lx + 1][y] and hold one bit per lz + 1 (bits 0 and 17 are
// the neighbour chunks' cells), so one 32-bit word answers a whole row.
// A set of layers: bit y % 64 of word y / 64.
using LayerSet = uint64_t[CHUNK_H / 64];

inline void addLayer(LayerSet& s, int y) { s[y >> 6] |= 1ull << (y & 63); }

// Calls f(y) for each layer of the set, ascending.
template <class F>
inline void forEachLayer(const LayerSet& s, F f) {
    for (int w = 0; w < CHUNK_H / 64; ++w)
        for (uint64_t b = s[w]; b; b &= b - 1) f(w * 64 + std::countr_zero(b));
}

struct MeshContext {
    static constexpr int PAD = CHUNK_W + 2;

    // Neighbourhood: nb[dx + 1][dz + 1]; null when absent (missing, busy or unfinished).
    Chunk* nb[3][3] = {};
    int originX = 0, originZ = 0;  // world position of the chunk's (0, 0, 0)

    BlockType own[CHUNK_CELLS];  // the chunk's cells, read once
    // Per column lx, the layers below which `own` may hold anything but Air.
    int ownEnd[CHUNK_W] = {CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H,
                           CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H, CHUNK_H};
    uint32_t opaque[PAD][CHUNK_H];
    uint32_t cube[PAD][CHUNK_H];
    uint32_t occluder[PAD][CHUNK_H];
    uint32_t leaf[PAD][CHUNK_H];
    uint32_t water[PAD][CHUNK_H];
    // Per column lx, the layers whose row holds a cell drawn block by block,
    // and those of them holding a see-through cell (found by the build's
    // per-block pass, which counts their quads).
    LayerSet perBlockRows[CHUNK_W];
    LayerSet seeThroughRows[CHUNK_W];
    int top = -1;                    // highest layer of the chunk holding anything but Air
    LayerSet ownLayers;  // layers of the chunk holding anything but Air
    int maskLayers = CHUNK_H;        // layers below which the masks may hold bits
    std::vector<ChunkLight> lights;

    VertexList verts, waterVerts, lavaVerts, glassVerts;

    // Layers holding a leaf cell anywhere in the neighbourhood (1), padded
    // past the top so canopyShade reads four at once.
    uint8_t leafLayer[CHUNK_H + 8];

    // Greedy-merge scratch: keys of one slice, the corner shade indices of
    // each face cell (CORNER_SHADE_INDEX) and the slice's unmerged face cells.
    uint64_t keys[CHUNK_W * CHUNK_H];
    uint16_t shadeIdx[CHUNK_W * CHUNK_H];
    uint64_t rowBits[CHUNK_W][CHUNK_H / 64];

    bool absent(int lx, int lz) const { return nb[(lx + 16) / 16][(lz + 16) / 16] == nullptr; }
    // Kind at chunk-local (lx, y, lz), lx and lz in -1..16, y in 0..255; Air when absent.
    BlockType kindAt(int lx, int y, int lz) const {
        if (static_cast<unsigned>(lx) < 16u && static_cast<unsigned>(lz) < 16u) return own[cellIndex(lx, y, lz)];
        const Chunk* n = nb[(lx + 16) / 16][(lz + 16) / 16];
        return n ? n->get(cellIndex(lx & 15, y, lz & 15)) : B_AIR;
    }
    // The chunk (own or neighbour) holding (lx, lz), with its local index; null when absent.
    const Chunk* chunkAt(int lx, int y, int lz, int& idx) const {
        idx = cellIndex(lx & 15, y, lz & 15);
        return nb[(lx + 16) / 16][(lz + 16) / 16];
    }
    bool bit(const uint32_t (&m)[PAD][CHUNK_H], int lx, int y, int lz) const {
        if (static_cast<unsigned>(y) >= static_cast<unsigned>(CHUNK_H)) return false;
        return (m[lx + 1][y] >> (lz + 1)) & 1u;
    }
    bool isOccluder(int lx, int y, int lz) const { return bit(occluder, lx, y, lz); }
    // Air: neither an occluder nor water, in a present chunk.
    bool isAir(int lx, int y, int lz) const {
        return !bit(occluder, lx, y, lz) && !bit(water, lx, y, lz) && !absent(lx, lz);
    }
    // Opaque cell; false above or below the world and in an absent chunk.
    bool opaqueAt(int lx, int y, int lz) const { return bit(opaque, lx, y, lz); }

    // Brightness of the top face of the block at (lx, y, lz): leaves two to five
    // layers above, in the nine columns around it, shade it down to 0.58.
    float canopyShade(int lx, int y, int lz) const {
        // No leaves in the four layers that could shade it: full brightness.
        uint32_t layers;
        std::memcpy(&layers, leafLayer + y + 2, sizeof(layers));
        return layers ? leafShade(lx, y, lz) : 1.0f;
    }
    float leafShade(int lx, int y, int lz) const;  // canopyShade where leaves are near
};

// Corner ambient occlusion from its two side cells and its diagonal cell:
// both sides hide it as much as all three do.
inline constexpr float CORNER_SHADES[8] = {1.0f, 0.8f, 0.8f, 0.45f, 0.8f, 0.62f, 0.62f, 0.45f};
inline float cornerShade(bool side1, bool side2, bool diagonal) {
    return CORNER_SHADES[int(side1) | int(side2) << 1 | int(diagonal) << 2];
}
// Corner shade quantised to a merge level (1..3), and back.
inline uint8_t aoLevel(float shade) { return shade < 0.5f ? 1 : (shade < 0.84f ? 2 : 3); }
inline float levelShade(int level) {
    static constexpr float L[4] = {0.0f, 0.33f, 0.67f, 1.0f};
    return L[level];
}

// A face direction. Cells are (x, y, z) = (lx, y, lz) as an int[3]; a face's
// two in-plane axes are p and q (merged faces: rows along p, runs along q; the
// tile repeats along u = p and v = q).
struct FaceDir {
    int normal;
    int tileColumn;
    int axis;       // axis of the normal: 0 x, 1 y, 2 z
    int sign;       // +1 or -1 along it
    int pAxis, qAxis;
    int corner[4][2];  // corners A..D as (sp, sq) ends of the face: -1 low, +1 high
};
// In the order +Y, -Y, +X, -X, -Z, +Z. Known to the compiler, so a pass
// unrolled over the directions works on constants.
inline constexpr FaceDir FACE_DIRS[6] = {
    {NORMAL_POS_Y, TILE_TOP, 1, +1, 0, 2, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_NEG_Y, TILE_BOTTOM, 1, -1, 0, 2, {{-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}}},
    {NORMAL_POS_X, TILE_SIDE, 0, +1, 2, 1, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_NEG_X, TILE_SIDE, 0, -1, 2, 1, {{+1, -1}, {+1, +1}, {-1, +1}, {-1, -1}}},
    {NORMAL_NEG_Z, TILE_SIDE, 2, -1, 0, 1, {{-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}}},
    {NORMAL_POS_Z, TILE_SIDE, 2, +1, 0, 1, {{+1, -1}, {+1, +1}, {-1, +1}, {-1, -1}}},
};

// Occluders of the 3 x 3 cells around a face's neighbour cell, in the
// neighbour's layer: bit (a * 3 + b) for the cell at p offset a - 1 and q
// offset b - 1 (cells outside the world or in an absent chunk are clear).
inline uint32_t occluderGrid(const MeshContext& m, const FaceDir& d, const int cell[3]) {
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

// Shade of the face corner at ends (sp, sq), from that cell's occluder grid.
inline float gridCornerShade(uint32_t grid, int sp, int sq) {
    const bool s1 = (grid >> ((1 + sp) * 3 + 1)) & 1u;
    const bool s2 = (grid >> (3 + 1 + sq)) & 1u;
    const bool dg = (grid >> ((1 + sp) * 3 + 1 + sq)) & 1u;
    return cornerShade(s1, s2, dg);
}

// The same shades of a face's four corners A..D at once: by direction and
// occluder grid, the CORNER_SHADES index of each corner (3 bits each).
struct CornerShadeIndex {
    uint16_t idx[6][512];
};
constexpr CornerShadeIndex makeCornerShadeIndex() {
    CornerShadeIndex t{};
    for (int d = 0; d < 6; ++d)
        for (uint32_t g = 0; g < 512; ++g)
            for (int i = 0; i < 4; ++i) {
                const int sp = FACE_DIRS[d].corner[i][0], sq = FACE_DIRS[d].corner[i][1];
                const uint32_t s1 = (g >> ((1 + sp) * 3 + 1)) & 1u, s2 = (g >> (3 + 1 + sq)) & 1u;
                const uint32_t dg = (g >> ((1 + sp) * 3 + 1 + sq)) & 1u;
                t.idx[d][g] = static_cast<uint16_t>(t.idx[d][g] | (s1 | s2 << 1 | dg << 2) << (3 * i));
            }
    return t;
}
inline constexpr CornerShadeIndex CORNER_SHADE_INDEX = makeCornerShadeIndex();
// Shade of corner i of a face of direction dir (index into FACE_DIRS).
inline float faceCornerShade(int dir, uint32_t grid, int i) {
    return CORNER_SHADES[(CORNER_SHADE_INDEX.idx[dir][grid] >> (3 * i)) & 7u];
}

// Four corners of a face covering p0..p1 x q0..q1 (cell units) with the plane
// through the cell layer `layer`, chunk-local, ao left to the caller.
inline void faceCorners(const FaceDir& d, int layer, int p0, int p1, int q0, int q1, CellCorner out[4]) {
    const int plane = d.sign > 0 ? layer + 1 : layer;
    for (int i = 0; i < 4; ++i) {
        int pos[3];
        pos[d.axis] = plane;
        pos[d.pAxis] = d.corner[i][0] < 0 ? p0 : p1;
        pos[d.qAxis] = d.corner[i][1] < 0 ? q0 : q1;
        out[i] = CellCorner{pos[0], pos[1], pos[2], 1.0f};
    }
}

// The passes of one build. Glass cells come one at a time and fluid cells a
// row at a time from the per-block pass; the cube faces and the see-through
// pass walk the chunk.
void meshGlassCube(MeshContext& m, int lx, int y, int lz, BlockType k);
// The fluid cells of the row (lx, y), bits lz of `cells`; `present` is what
// fluidPresence gives for the build's neighbourhood.
void meshFluidRow(MeshContext& m, const Chunk& c, int lx, int y, uint32_t cells, const uint32_t present[3]);
// By column group (lx -1, 0..15, 16), the row bits (lz + 1) of cells in present chunks.
void fluidPresence(const MeshContext& m, uint32_t present[3]);
// Reads the chunk's cells and its neighbours' (those in `nb`) into the
// snapshot and the class masks, clearing what the last build left.
void classifyCells(MeshContext& m, const Chunk& chunk);
// The cube faces, into `verts` sized for them and `moreQuads` quads after them.
void meshCubeFaces(MeshContext& m, size_t moreQuads);
// The cube faces culled, shaded and merged, but not yet written: their count
// (meshCubeFaces does this first).
size_t mergeCubeFaces(MeshContext& m);
// Into the room meshCubeFaces was asked to leave for it (seeThroughQuads),
// the cells of the rows in seeThroughRows.
void meshSeeThrough(MeshContext& m, const Chunk& c);
// The most quads meshSeeThrough writes for a cell of kind k among the
// occluders that are neither cubes nor opaque (the cells it walks): a cube's
// six faces, nine for the ramp, none for the kinds it leaves to other passes.
inline int seeThroughQuads(BlockType k) {
    if (k == B_SWAMP_WATER || k == B_GLASS || k == B_GLASS_CLEAR || k == B_FIRE) return 0;
    return k == B_SURF_RAMP ? 9 : 6;
}

// Thread's own context (created on first use, freed at thread exit).
MeshContext& threadMeshContext();
