#pragma once
#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// The full map's picture: 512 x 512 texels laid out as fm_texelWorld says,
// each the surface block's map colour shaded by its height. Columns of
// loaded chunks come from the chunks; every other column from the terrain
// noise, so the map shows land the player has never visited.

// One texel: the block's map colour times 0.6 + 0.4 * height / 255 (full
// brightness at 255, 60 % at 0), each channel truncated; opaque.
void fm_texelColour(BlockType block, int x, int z, int height, unsigned char rgba[4]);

// The surface block and its height at column (x, z): from the loaded chunk
// when it yields a block there, else from the noise surface.
BlockType fm_surfaceAt(World& world, int x, int z, int& height);

// Fills a 512 x 512 RGBA picture (row 0 the largest z) around center at zoom
// blocks per texel.
void fm_fillPixels(World& world, const glm::vec2& center, float zoom, unsigned char* pixels);

// The frame's rebuild: fm_pixels from g_mapCenter and g_mapZoom, then into
// fm_tex. The staging image is static, so nothing is allocated per rebuild.
void fm_rebuild(World* world);
