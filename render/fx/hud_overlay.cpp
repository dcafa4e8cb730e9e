// Rectangles, seven-segment digits and framed text labels for the overlay.
#include "render/fx/hud_overlay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>

#include "core/font_fold.h"
#include "kit/font8x8.h"
#include "kit/layout_record.h"
#include "kit/overlay.h"

void hudRect(std::vector<float>& out, float x, float y, float w, float h, float r, float g, float b, float a) {
    pm_pushFlatRect(out, x, y, w, h, r, g, b, a, PmWinding::Clockwise);
}

void drawDigit(std::vector<float>& out, int digit, float x, float y, float w, float h, float r, float g, float b,
               float a) {
    static const unsigned char SEG[10] = {0x77, 0x12, 0x5d, 0x5b, 0x3a, 0x6b, 0x6f, 0x52, 0x7f, 0x7b};
    if (digit < 0 || digit > 9) return;
    const unsigned bits = SEG[digit];
    const float t = 0.18f * w;
    auto bar = [&](unsigned bit, float bx, float by, float bw, float bh) {
        if (bits & bit) hudRect(out, bx, by, bw, bh, r, g, b, a);
    };
    bar(0x40, x + t, y, w - 2 * t, t);                            // top
    bar(0x20, x, y + t, t, h / 2 - t);                            // upper left
    bar(0x10, x + w - t, y + t, t, h / 2 - t);                    // upper right
    bar(0x08, x + t, y + h / 2 - t / 2, w - 2 * t, t);            // middle
    bar(0x04, x, y + h / 2 + t, t, h / 2 - t);                    // lower left
    bar(0x02, x + w - t, y + h / 2 + t, t, h / 2 - t);            // lower right
    bar(0x01, x + t, y + h - t, w - 2 * t, t);                    // bottom
}

namespace {
// A glyph of the overlay font stretched over the cell (cw x ch), its set
// pixels covered by few rectangles: each run of a row extends down through
// the rows that also hold it; the pixels are the same as one rectangle each.
void fontGlyph(std::vector<float>& out, unsigned char c, float x, float y, float cw, float ch, glm::vec3 col,
               float a) {
    std::array<uint8_t, 8> rows = fontRegular.glyphs[c - 32];
    const float pw = cw / 8.0f, ph = ch / 8.0f;
    for (int row = 0; row < 8; ++row) {
        const unsigned bits = rows[row];
        for (int b = 0; b < 8;) {
            if (!(bits & (1u << b))) {
                ++b;
                continue;
            }
            int end = b;
            while (end < 8 && (bits & (1u << end))) ++end;
            const unsigned mask = ((1u << end) - 1u) & ~((1u << b) - 1u);
            int below = row + 1;
            for (; below < 8 && (rows[below] & mask) == mask; ++below) rows[below] = static_cast<uint8_t>(rows[below] & ~mask);
            hudRect(out, x + pw * b, y + ph * row, pw * (end - b), ph * (below - row), col.r, col.g, col.b, a);
            b = end;
        }
    }
}
}  // namespace

void drawHudChar(std::vector<float>& out, unsigned char c, float x, float y, float cw, float ch, glm::vec3 C,
                 float a) {
    if (c >= '0' && c <= '9') {
        drawDigit(out, c - '0', x, y, cw, ch, C.r, C.g, C.b, a);
    } else if (c == '-' || c == '+') {
        hudRect(out, x + 0.2f * cw, y + 0.45f * ch, 0.6f * cw, 0.1f * ch, C.r, C.g, C.b, a);
        if (c == '+') hudRect(out, x + 0.45f * cw, y + 0.2f * ch, 0.1f * cw, 0.6f * ch, C.r, C.g, C.b, a);
    } else if (c == ' ') {
    } else if (c > 32 && c <= 127) {
        fontGlyph(out, c, x, y, cw, ch, C, a);
    } else {  // no glyph for it: a faint block holds its place
        hudRect(out, x + 0.1f * cw, y + 0.1f * ch, 0.8f * cw, 0.8f * ch, C.r, C.g, C.b, 0.3f * a);
    }
}

void drawHudCells(std::vector<float>& out, const std::string& text, float left, float top, float cw, float ch,
                  float advance, glm::vec3 C, float a, bool heartMark) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const float X = left + advance * static_cast<float>(i);
        if (heartMark && c == '<')
            hudRect(out, X + 0.3f * cw, top + 0.3f * ch, 0.4f * cw, 0.4f * ch, C.r, C.g, C.b, a);
        else
            drawHudChar(out, c, X, top, cw, ch, C, a);
    }
}

bool layoutHudLabel(std::vector<float>& out, const std::string& label, float sx, float sy, float s, glm::vec3 C,
                    glm::vec3 B, float t) {
    if (!(s > 0.0f) || !(s < 1.0e4f) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    // A character past ASCII is drawn with the font's glyph for it.
    const std::string text = foldGlyphsForFont8x8(label);
    const float n = static_cast<float>(text.size());
    const float cw = 9.0f * s, ch = 13.0f * s, advance = 11.0f * s;
    const float L = sx + s - n * 5.5f * s, T = sy - 6.5f * s;
    const float frameW = n * advance + 6.0f * s, frameH = 21.0f * s;
    layoutNoteBox(LayoutKind::Frame, L - 4 * s - 1, T - 4 * s - 1, frameW + 2, frameH + 2, true);
    layoutNoteText(text, L, T, advance, ch, true);
    hudRect(out, L - 4 * s, T - 4 * s, frameW, frameH, B.r, B.g, B.b, 0.6f * t);
    hudRect(out, L - 4 * s - 1, T - 4 * s - 1, frameW + 2, frameH + 2, C.r, C.g, C.b, 0.5f * t);
    drawHudCells(out, text, L, T, cw, ch, advance, C, t, true);
    // The step is at least one pixel, so any positive scale ends the loop.
    const int step = std::max(1, static_cast<int>(3.0f * s));
    const int rows = static_cast<int>(13.0f * s);
    for (int k = 0; k < rows; k += step) hudRect(out, L - 4 * s, T + k, frameW, 1, C.r, C.g, C.b, 0.12f * t);
    return true;
}
