#include "world/chunk_vertex.h"

#include <cstddef>

// Kinds that borrow another kind's tiles.
static constexpr int tileRow(BlockType b, int face) {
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

UV4 otherTileUV(BlockType block, int face) { return computeTileUV(block, face); }

void pushQuad(std::vector<float>& out, const QuadCorner c[4], const UV4& uv, const UV4& tile,
              float brightness, float normalId) {
    // Built on the stack and appended in one copy: resize would zero the
    // floats first and write them twice.
    float rec[6 * CHUNK_VERTEX_FLOATS];
    writeQuad(rec, c, uv, tile, brightness, normalId);
    out.insert(out.end(), rec, rec + 6 * CHUNK_VERTEX_FLOATS);
}
