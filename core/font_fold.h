#pragma once
#include <string>
#include <string_view>

// Folds UTF-8 text (model replies, lines with symbols) to the 8 x 8 font's
// printable ASCII: dashes to "-", "…" to "...", curly quotes to straight
// ones, bullets and stars to "*", "×" to "x", "→" to "->", the box-drawing
// line "─" to "-", "♥" to "<3", "♪" and "🎣" to "~", any other
// non-ASCII character (and any byte that is not valid UTF-8) to "?". ASCII
// passes unchanged.
std::string foldForFont8x8(const std::string& text);
// The same for text on its way to the font's cells, where every text meets
// the font: each well-formed character folds as above, while a byte that
// begins none is kept as it is (the font has no glyph for it, so its cell
// stays empty, as it did). Text with no byte past ASCII comes back as it is.
std::string foldGlyphsForFont8x8(std::string_view text);
