#pragma once
#include <cstddef>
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

// One character of a text as the font meets it: the bytes it takes (a byte
// that begins no well-formed character is one on its own) and the cells it
// draws in (its glyphs after the fold above; one for such a byte). Cutting
// and wrapping step by these, so a character is never split and a cut counts
// what is drawn.
struct FontChar {
    size_t bytes = 0, cells = 0;
};
// The character starting at byte i (i < text.size()).
FontChar fontCharAt(std::string_view text, size_t i);
