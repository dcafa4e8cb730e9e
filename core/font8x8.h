#pragma once
#include <array>
#include <cstdint>

// 96 glyphs (character codes 32-127), 8 row bytes each from the top row down;
// bit 0 of a row byte is the leftmost pixel.
using FontTable = std::array<std::array<uint8_t, 8>, 96>;

extern const FontTable pm_font8x8;   // in-game overlay text
extern const FontTable termFont8x8;  // front-end screens
// The HUD and character screen; bit 7 of a row byte is the leftmost pixel.
extern const FontTable hudFont8x8;

// Fills a 768 x 8 single-channel image (row-major, texel row 0 first): glyph i
// in columns 8i..8i+7, a set bit gives 255. topRowLast puts a glyph's top row
// in texel row 7 (the overlay's layout); otherwise in row 0 (the front end's).
void buildFontTexels(const FontTable& font, bool topRowLast, uint8_t out[768 * 8]);
