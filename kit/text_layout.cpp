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
    std::string rest = text;
    while (rest.size() > width) {
        const size_t blank = rest.rfind(' ', width);
        const bool atBlank = blank != std::string::npos && blank >= 1;
        const size_t take = atBlank ? blank : width;
        lines.push_back(rest.substr(0, take));
        rest.erase(0, atBlank ? take + 1 : take);
    }
    lines.push_back(rest);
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
    for (const std::string& piece : pieces) {
        if (lines.empty() || lines.back().size() + gap.size() + piece.size() > maxChars) {
            lines.push_back(piece);
        } else {
            lines.back() += gap;
            lines.back() += piece;
        }
    }
    return lines;
}

std::vector<std::string> cutIntoRows(const std::string& line, size_t maxChars) {
    if (line.size() <= maxChars || maxChars == 0) return {line};
    std::vector<std::string> rows;
    for (size_t at = 0; at < line.size(); at += maxChars) rows.push_back(line.substr(at, maxChars));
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
    return text.size() <= maxChars ? text : text.substr(0, maxChars);
}

std::string clipTextStart(const std::string& text, size_t maxChars) {
    return text.size() <= maxChars ? text : text.substr(text.size() - maxChars);
}

std::string cutWithMark(const std::string& text, size_t maxChars, std::string_view mark, MarkPlace place) {
    if (text.size() <= maxChars) return text;
    if (place == MarkPlace::After) return text.substr(0, maxChars) + std::string(mark);
    if (maxChars <= mark.size()) return text.substr(0, maxChars);
    return text.substr(0, maxChars - mark.size()) + std::string(mark);
}

std::string clipToWidth(const std::string& text, float width, float scale) {
    return clipText(text, glyphsThatFit(width, scale));
}

std::string fitToWidth(const std::string& text, float width, float scale, std::string_view mark) {
    return cutWithMark(text, glyphsThatFit(width, scale), mark);
}
