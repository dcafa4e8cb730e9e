#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "items/item_atlas.h"

// Where the painted item icons are read, relative to the working directory.
constexpr const char* ITEM_SPRITE_DIR = "assets/Textures/Generated/ItemSprites/PNG/";

// The item icon atlas image before it becomes a texture: ITEM_ATLAS_W x
// ITEM_ATLAS_H RGBA texels, row 0 at the bottom (the texture's first row).
struct ItemAtlasImage {
    std::vector<uint8_t> rgba;
    const uint8_t* texel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * ITEM_ATLAS_W + x) * 4]; }
};

// Reads one picture per sprite-table row from `dir` (which ends with '/'):
// row i goes into cell i, upright, at most 16 x 16 of it (its lower-left
// part), the rest of the cell transparent. A picture that is missing or does
// not decode leaves its cell opaque magenta. Either way the atlas lists
// (sprite id, cell) for every row, in table order.
ItemAtlasImage buildItemAtlasImage(const std::string& dir, ItemAtlas& atlas);
