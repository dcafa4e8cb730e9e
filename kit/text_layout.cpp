#include "kit/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/font_fold.h"

float textWidth(size_t chars, float scale) { return 8.0f * scale * static_cast<float>(chars); }

size_t glyphCount(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return foldGlyphsForFont8x8(text).size();
    return text.size();
}

float textWidth(std::string_view text, float scale) { return textWidth(glyphCount(text), scale); }

size_t glyphsThatFit(float width, float scale) {
    if (!(width > 0.0f) || !(scale > 0.0f)) return 0;
    // A ten-thousandth of a glyph to spare: a width worked out as a whole
    // number of glyphs (a scale picked to fit a text, a box sized from its
    // text) fits them, whichever way the division rounds.
    return static_cast<size_t>(std::floor(width / (8.0f * scale) + 1e-4f));
}

float scaleToFit(size_t chars, float width, float preferred) {
    if (chars == 0) return preferred;
    return std::min(preferred, width / (8.0f * static_cast<float>(chars)));
}

namespace {

// The longest run of whole characters from a text's start that the font
// draws in at most maxCells cells: its bytes and its cells.
struct TlSpan {
    size_t bytes = 0, cells = 0;
};
TlSpan tlFitFromStart(std::string_view text, size_t maxCells) {
    TlSpan span;
    for (size_t i = 0; i < text.size();) {
        const FontChar ch = fontCharAt(text, i);
        if (span.cells + ch.cells > maxCells) break;
        span.cells += ch.cells;
        i += ch.bytes;
        span.bytes = i;
    }
    return span;
}

// The bytes of a line's first row of at most maxCells cells: a character
// wider than the row stands alone on it, so every row takes something.
size_t tlRowBytes(std::string_view text, size_t maxCells) {
    const size_t bytes = tlFitFromStart(text, maxCells).bytes;
    return bytes > 0 || text.empty() ? bytes : fontCharAt(text, 0).bytes;
}

std::vector<std::string> wrapWords(const std::string& text, size_t maxChars) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (!std::isspace(static_cast<unsigned char>(ch))) {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return packPieces(words, maxChars, " ");
}

std::vector<std::string> wrapAtBlanks(const std::string& text, size_t maxChars) {
    // A line of no characters would never end the text: a line holds one at least.
    const size_t width = std::max<size_t>(maxChars, 1);
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (glyphCount(rest) > width) {
        // The last blank past the first byte with no more than `width` cells
        // before it: the line ends there and the blank goes.
        size_t cells = 0, blank = std::string_view::npos;
        for (size_t i = 0; i < rest.size();) {
            if (rest[i] == ' ' && i >= 1) blank = i;
            const FontChar ch = fontCharAt(rest, i);
            if (cells + ch.cells > width) break;
            cells += ch.cells;
            i += ch.bytes;
        }
        const bool atBlank = blank != std::string_view::npos;
        const size_t take = atBlank ? blank : tlRowBytes(rest, width);
        lines.emplace_back(rest.substr(0, take));
        rest.remove_prefix(atBlank ? take + 1 : take);
        // A character wider than a line, cut off on its own, may end the text.
        if (rest.empty() && !atBlank) return lines;
    }
    lines.emplace_back(rest);
    return lines;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, size_t maxChars, WrapStyle style) {
    return style == WrapStyle::Words ? wrapWords(text, maxChars) : wrapAtBlanks(text, maxChars);
}

std::vector<std::string> wrapToWidth(const std::string& text, float width, float scale, WrapStyle style) {
    return wrapText(text, glyphsThatFit(width, scale), style);
}

std::vector<std::string> packPieces(const std::vector<std::string>& pieces, size_t maxChars, std::string_view gap) {
    std::vector<std::string> lines;
    const size_t gapCells = glyphCount(gap);
    size_t lineCells = 0;
    for (const std::string& piece : pieces) {
        const size_t cells = glyphCount(piece);
        if (lines.empty() || lineCells + gapCells + cells > maxChars) {
            lines.push_back(piece);
            lineCells = cells;
        } else {
            lines.back() += gap;
            lines.back() += piece;
            lineCells += gapCells + cells;
        }
    }
    return lines;
}

std::vector<std::string> cutIntoRows(const std::string& line, size_t maxChars) {
    if (maxChars == 0 || glyphCount(line) <= maxChars) return {line};
    std::vector<std::string> rows;
    for (std::string_view rest = line; !rest.empty();) {
        const size_t take = tlRowBytes(rest, maxChars);
        rows.emplace_back(rest.substr(0, take));
        rest.remove_prefix(take);
    }
    return rows;
}

void clipLines(std::vector<std::string>& lines, size_t maxLines) {
    if (lines.size() > maxLines) lines.resize(maxLines);
}

size_t rowsBefore(float first, float step, float end) {
    if (!(step > 0.0f)) return first < end ? 1 : 0;
    size_t k = 0;
    while (first + step * static_cast<float>(k) < end) ++k;
    return k;
}

std::string clipText(const std::string& text, size_t maxChars) {
    if (glyphCount(text) <= maxChars) return text;
    return text.substr(0, tlFitFromStart(text, maxChars).bytes);
}

std::string clipBytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        i += fontCharAt(text, i).bytes;
        if (i > maxBytes) break;
        end = i;
    }
    return text.substr(0, end);
}

std::string clipTextStart(const std::string& text, size_t maxChars) {
    size_t left = glyphCount(text);
    if (left <= maxChars) return text;
    // The first character boundary with no more than maxChars cells after it.
    for (size_t i = 0; i < text.size();) {
        const FontChar ch = fontCharAt(text, i);
        i += ch.bytes;
        left -= ch.cells;
        if (left <= maxChars) return text.substr(i);
    }
    return {};
}

std::string cutWithMark(const std::string& text, size_t maxChars, std::string_view mark, MarkPlace place) {
    if (glyphCount(text) <= maxChars) return text;
    if (place == MarkPlace::After) return clipText(text, maxChars) + std::string(mark);
    const size_t markCells = glyphCount(mark);
    if (maxChars <= markCells) return clipText(text, maxChars);
    return clipText(text, maxChars - markCells) + std::string(mark);
}

std::string clipToWidth(const std::string& text, float width, float scale) {
    return clipText(text, glyphsThatFit(width, scale));
}

std::string fitToWidth(const std::string& text, float width, float scale, std::string_view mark) {
    return cutWithMark(text, glyphsThatFit(width, scale), mark);
}
