/*
 * Turns UTF-8 text into the ASCII the 8 x 8 font can draw. One decoder and one replacement table
 * serve both the folding functions and fontCharAt, so measured cells agree with the folded text.
 * The two public folds differ only in what becomes of a malformed byte.
 */
#include "core/font_fold.h"

namespace {

// The code point starting at text[i] and its length in bytes; 0 when the
// bytes there are not a well-formed UTF-8 sequence.
size_t fontFoldDecodeAt(std::string_view text, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    size_t len = 0;
    char32_t min = 0;
    // Lead bytes C0 and C1 are left out because they could only begin overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this also keeps the reads below in
    // bounds.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 80 94 goes from 2 to 0x80 to 0x2014, a dash.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 giving 0 where three bytes need at least 0x800, as
    // well as surrogates and values past Unicode's end.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

const char* fontFoldOf(char32_t cp) {
    switch (cp) {
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
            return "-";
        case 0x2026:
            return "...";
        case 0x2018: case 0x2019: case 0x201A: case 0x201B:
            return "'";
        case 0x201C: case 0x201D: case 0x201E: case 0x201F:
            return "\"";
        case 0x2022: case 0x2023: case 0x2043: case 0x2605: case 0x2606:
            return "*";
        case 0x00D7:
            return "x";
        case 0x2192:
            return "->";
        case 0x2500:
            return "-";
        case 0x2665:
            return "<3";
        case 0x266A: case 0x1F3A3:
            return "~";
        default:
            return "?";
    }
}

// Folds text; a byte that begins no well-formed character becomes `bad`,
// or stays as it is when `bad` is 0.
std::string fontFoldText(std::string_view text, char bad) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = fontFoldDecodeAt(text, i, cp);
        if (len == 0) {
            out += bad ? bad : static_cast<char>(c);
            // Skips a single byte, so a valid character right after a broken one is still found.
            ++i;
        } else {
            out += fontFoldOf(cp);
            i += len;
        }
    }
    return out;
}

}  // namespace

FontChar fontCharAt(std::string_view text, size_t i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) return {1, 1};
    char32_t cp = 0;
    const size_t len = fontFoldDecodeAt(text, i, cp);
    if (len == 0) return {1, 1};
    // Bytes and cells can differ: the arrow U+2192 takes 3 bytes but draws as "->" in 2 cells.
    return {len, std::char_traits<char>::length(fontFoldOf(cp))};
}

std::string foldForFont8x8(const std::string& text) { return fontFoldText(text, '?'); }

std::string foldGlyphsForFont8x8(std::string_view text) {
    // The first byte past ASCII sends the whole text through the fold; 0 keeps malformed bytes as
    // they are.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return fontFoldText(text, 0);
    return std::string(text);
}
