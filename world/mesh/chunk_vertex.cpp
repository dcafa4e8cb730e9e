/*
 * Maps block kinds to rows of the texture atlas and unpacks the vertex words of chunk quads into
 * floats. tileRow is the one place that picks a row for a kind: both compile-time tables and the
 * functions that work without them go through it. Decoding takes the tile from the packed cell
 * number instead, so it needs no block kind.
 */
#include "world/chunk_vertex.h"

#include <cstddef>

// Kinds that borrow another kind's tiles.
static constexpr int tileRow(BlockType b, int face) {
    // One step only, the result is not mapped again: the bottom of a giant mushroom cap uses the
    // red mushroom's row, while the bottom of the red mushroom itself uses birch log.
    switch (b) {
        case B_SURF_RAMP: return B_PLANKS;
        case B_STARFISH_EGG: case B_SUNFISH_EGG: case B_PENGUIN_EGG: case B_SEAL_EGG: return B_CROW_EGG;
        case B_PRESSURE_PLATE: case B_PRESSURE_PLATE_DOWN: case B_FOUNDATION: return B_SMOOTH_STONE;
        case B_PORTCULLIS: case B_PORTCULLIS_OPEN: return B_IRON_BARS;
        case B_HOME_DEED: return B_GUILD_TABLE;
        case B_AMETHYST_CLUSTER: return B_AMETHYST_ORE;
        case B_GIANT_MUSHROOM_CAP: return B_MUSHROOM_RED;
        case B_GIANT_MUSHROOM_STEM: return B_MUSHROOM_BROWN;
        case B_BIO_MOSS: return B_MOSS_PATCH;
        case B_OBSIDIAN_SPIKE: return B_OBSIDIAN;
        case B_MUSHROOM_BROWN: case B_MUSHROOM_RED: return face == TILE_BOTTOM ? B_BIRCH_LOG : b;
        default: return b;
    }
}

static constexpr UV4 computeTileUV(BlockType block, int face) {
    const float row = static_cast<float>(tileRow(block, face));
    const float col = static_cast<float>(face);
    const float t = static_cast<float>(ATLAS_TILE);
    // Half a texel in from each edge of a 16-texel tile, 0.5 to 15.5, keeps filtering from picking
    // up the neighbouring tile.
    return UV4{(t * col + 0.5f) / ATLAS_W, (t * row + 0.5f) / ATLAS_H,
               (t * col + 15.5f) / ATLAS_W, (t * row + 15.5f) / ATLAS_H};
}

// Worked out by the compiler, so the table is ready before any code runs.
static constexpr BuiltinTiles builtinTiles() {
    BuiltinTiles t{};
    for (int b = 0; b < BUILTIN_TILE_KINDS; ++b)
        for (int f = 0; f < 3; ++f) t[b][f] = computeTileUV(static_cast<BlockType>(b), f);
    return t;
}
const BuiltinTiles BUILTIN_TILES = builtinTiles();

static constexpr BuiltinTileRows builtinTileRows() {
    BuiltinTileRows t{};
    for (int b = 0; b < BUILTIN_TILE_KINDS; ++b)
        for (int f = 0; f < 3; ++f) t[b][f] = static_cast<uint16_t>(tileRow(static_cast<BlockType>(b), f));
    return t;
}
const BuiltinTileRows BUILTIN_TILE_ROWS = builtinTileRows();

UV4 otherTileUV(BlockType block, int face) { return computeTileUV(block, face); }

int tileRowOf(BlockType block, int face) { return tileRow(block, face); }

// The low two bits are the column and the rest is the row: cell 9 is row 2, column 1.
UV4 tileCellUV(uint32_t cell) {
    // The same float steps as computeTileUV, so a decoded tile is the tile.
    const float row = static_cast<float>(cell >> 2);
    const float col = static_cast<float>(cell & 3u);
    const float t = static_cast<float>(ATLAS_TILE);
    return UV4{(t * col + 0.5f) / ATLAS_W, (t * row + 0.5f) / ATLAS_H, (t * col + 15.5f) / ATLAS_W,
               (t * row + 15.5f) / ATLAS_H};
}

void pushQuad(std::vector<uint32_t>& out, const QuadCorner c[4], const QuadSurface& s) {
    uint32_t rec[QUAD_WORDS];
    writeQuad(rec, c, s);
    out.insert(out.end(), rec, rec + QUAD_WORDS);
}

ChunkVertex decodeChunkVertex(const uint32_t* w, int originX, int originZ) {
    const uint32_t a = w[0], b = w[1];
    ChunkVertex v;
    v.x = static_cast<float>(originX + static_cast<int>(a & 31u));
    v.z = static_cast<float>(originZ + static_cast<int>((a >> 5) & 31u));
    v.y = static_cast<float>(b & 511u);
    if (const uint32_t frac = (b >> 9) & 127u) v.y += static_cast<float>(frac) / static_cast<float>(Y_FRACTION_STEPS);
    v.normal = static_cast<float>((a >> 10) & 7u);
    std::memcpy(&v.shade, &w[2], sizeof v.shade);
    const UV4 t = tileCellUV(a >> 17);
    const int repeatU = static_cast<int>((b >> 16) & 63u), repeatV = static_cast<int>(b >> 22);
    // A repeat of 0 takes the tile's far edge exactly; a repeat of 3 puts the far corner three
    // tile widths from u0, past the tile itself.
    const float farU = repeatU ? t.u0 + static_cast<float>(repeatU) * (t.u1 - t.u0) : t.u1;
    const float farV = repeatV ? t.v0 + static_cast<float>(repeatV) * (t.v1 - t.v0) : t.v1;
    v.u = (a >> 13) & 1u ? farU : t.u0;
    v.v = (a >> 14) & 1u ? farV : t.v0;
    // Only the rectangle changes here, u and v still come from the packed cell.
    v.tile = (a >> 15) & 1u ? UV4{0.0f, 0.0f, 1.0f, 1.0f} : t;
    return v;
}

std::vector<ChunkVertex> decodeChunkTriangles(const uint32_t* words, size_t count, int originX, int originZ) {
    std::vector<ChunkVertex> out;
    out.reserve(count / QUAD_WORDS * QUAD_INDICES);
    // The count is in words, and a trailing part of a quad is left out.
    for (size_t q = 0; q + QUAD_WORDS <= count; q += QUAD_WORDS) {
        const uint32_t* p = words + q;
        // Split quads went in from corner 1: written vertex i is corner (i + 1) & 3.
        static constexpr int PLAIN[6] = {0, 1, 2, 0, 2, 3}, SPLIT[6] = {3, 0, 2, 0, 1, 2};
        // The flag is read from the quad's first vertex. In corner numbers SPLIT gives 0, 1, 3 and
        // 1, 2, 3, so the quad is cut along 1-3 instead of 0-2.
        const int* order = (p[0] >> 16) & 1u ? SPLIT : PLAIN;
        for (int i = 0; i < 6; ++i) out.push_back(decodeChunkVertex(p + order[i] * CHUNK_VERTEX_WORDS, originX, originZ));
    }
    return out;
}
