#pragma once
#include <cstdint>

#include "core/font8x8.h"

// The HUD font as a 768 x 8 single-channel image, row-major, texel row 0
// first: glyph i in columns 8i..8i+7, a glyph's top row in texel row 0, and
// bit (7 - c) of a row byte lit in column c (most significant bit leftmost).
void buildHudFontTexels(const FontTable& font, uint8_t out[768 * 8]);
