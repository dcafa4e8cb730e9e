#pragma once
#include <array>
#include <cstdint>

// 96 glyphs (character codes 32-127), 8 row bytes each from the top row down.
using FontTable = std::array<std::array<uint8_t, 8>, 96>;

// Which bit of a row byte is a glyph's leftmost pixel.
enum class FontBitOrder : uint8_t { LowBitLeft, HighBitLeft };

// One weight of the game's 8 x 8 font.
struct FontFace {
    FontTable glyphs;
    FontBitOrder bits;
};

// The regular face: light one-pixel strokes; the text of every screen.
extern const FontFace fontRegular;
// The bold face: the HUD's and character screen's weight of the same font.
extern const FontFace fontBold;

// Fills a 768 x 8 single-channel image (row-major, texel row 0 first): glyph i
// in columns 8i..8i+7, a lit pixel gives 255, the face's bit order read so
// column 0 is the glyph's leftmost pixel. topRowLast puts a glyph's top row
// in texel row 7; otherwise in row 0.
void buildFontTexels(const FontFace& face, bool topRowLast, uint8_t out[768 * 8]);
