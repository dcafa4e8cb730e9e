#pragma once
#include <cstdint>
#include <vector>

#include "atlas/block_looks.h"

// Painting the block atlases: 48 x 6352 texels, one row of three 16 x 16 tiles
// (top, side, bottom) per built-in kind. Within a tile, texel row 0 lies at
// the lower edge of a side face (and at the -z edge of a top face), as the
// meshers map their corners; the image is stored row 0 first.

constexpr int ATLAS_TILE_PX = 16;
constexpr int ATLAS_KINDS = 397;
constexpr int ATLAS_WIDTH = 3 * ATLAS_TILE_PX;
constexpr int ATLAS_HEIGHT = ATLAS_KINDS * ATLAS_TILE_PX;

struct Texel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};
// One tile, [y][x], y = 0 the tile's first row.
struct TileImage {
    Texel px[ATLAS_TILE_PX][ATLAS_TILE_PX];
};

// Paints one face (0 top, 1 side, 2 bottom) of a look; `solid` fills every
// see-through texel, for kinds the mesher draws as opaque cubes.
void paintFace(const FaceLook& look, int face, uint32_t seed, bool solid, TileImage& out);

struct BlockAtlases {
    std::vector<uint8_t> color, normal, specular;  // RGBA, ATLAS_WIDTH x ATLAS_HEIGHT
};
// All three atlases; `isSolidKind(kind)` tells which kinds are opaque cubes.
BlockAtlases paintBlockAtlases(bool (*isSolidKind)(int kind));
