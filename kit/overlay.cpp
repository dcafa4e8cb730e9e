#include "kit/overlay.h"


#include "core/font_fold.h"
#include "kit/layout_record.h"

std::function<bool(int item, float uv[4])> pm_itemSpriteUV;

namespace {

// The corners of a quad in drawing order, 0 for the low and 1 for the high
// edge: {x, y} per vertex, for each winding.
constexpr int kCorners[2][6][2] = {
    {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}},
    {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}},
};

const int (&cornersOf(PmWinding w))[6][2] { return kCorners[w == PmWinding::Clockwise ? 1 : 0]; }

}  // namespace

void pm_pushQuad(std::vector<float>& list, float x0, float y0, float x1, float y1, float u0, float v0,
                 float u1, float v1, float r, float g, float b, float a, PmWinding winding) {
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, us[2] = {u0, u1}, vs[2] = {v0, v1};
    for (const auto& c : cornersOf(winding)) list.insert(list.end(), {xs[c[0]], ys[c[1]], us[c[0]], vs[c[1]], r, g, b, a});
}

void pm_pushFlatRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                     float a, PmWinding winding) {
    const float xs[2] = {x, x + w}, ys[2] = {y, y + h};
    for (const auto& c : cornersOf(winding)) list.insert(list.end(), {xs[c[0]], ys[c[1]], r, g, b, a});
}

void pm_pushShapeRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a, PmWinding winding) {
    pm_pushQuad(list, x, y, x + w, y + h, 0.0f, 0.0f, 0.0f, 0.0f, r, g, b, a, winding);
}

void pm_pushRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                 float a) {
    layoutNoteBox(LayoutKind::Rect, x, y, w, h);
    pm_pushShapeRect(list, x, y, w, h, r, g, b, a);
}

namespace {

bool pmPastAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Text already folded to the font: one cell a byte.
void pmPushFontCells(std::vector<float>& list, std::string_view text, float x, float y, float cell, float r, float g,
                     float b, float a, const PmTextStyle& style) {
    // v of the glyph's edge at y: a texture with the top row first is read
    // from v = 0 at the top, and y counting down puts y at the top.
    const float vAtY = (style.rows == PmGlyphRows::TopRowFirst) != style.yDown ? 1.0f : 0.0f;
    float pen = x;
    for (const char ch : text) {
        const unsigned c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 127) {
            const float u0 = static_cast<float>(c - 32) / 96.0f;
            const float u1 = static_cast<float>(c - 31) / 96.0f;
            pm_pushQuad(list, pen, y, pen + cell, y + cell, u0, vAtY, u1, 1.0f - vAtY, r, g, b, a, style.winding);
        }
        pen += cell;
    }
}

}  // namespace

// Every text meets the font here: a character past ASCII (a dash, a bullet,
// an ellipsis in the game's own words) is drawn with the font's glyph for the
// same purpose rather than as a run of empty cells, one a byte.
void pm_pushGlyphs(std::vector<float>& list, std::string_view text, float x, float y, float cell, float r, float g,
                   float b, float a, const PmTextStyle& style) {
    if (!pmPastAscii(text)) return pmPushFontCells(list, text, x, y, cell, r, g, b, a, style);
    const std::string folded = foldGlyphsForFont8x8(text);
    pmPushFontCells(list, folded, x, y, cell, r, g, b, a, style);
}

void pm_pushText(std::vector<float>& list, std::string_view text, float x, float y, float scale, float r, float g,
                 float b, float a, const PmTextStyle& style) {
    const float S = 8.0f * scale;
    std::string folded;
    if (pmPastAscii(text)) text = folded = foldGlyphsForFont8x8(text);
    if (g_layoutRecord) layoutRecordText(text.data(), text.size(), x, y, S, S, style.yDown);
    pmPushFontCells(list, text, x, y, S, r, g, b, a, style);
}

void pm_pushText(std::vector<float>& list, const char* text, float x, float y, float scale, float r, float g,
                 float b, float a, const PmTextStyle& style) {
    if (!text) return;
    pm_pushText(list, std::string_view(text), x, y, scale, r, g, b, a, style);
}

void pm_pushBevelBox(std::vector<float>& list, float x, float y, float w, float h, PmRgb fill, PmRgb topLeft,
                     PmRgb bottomRight, float a, PmWinding winding) {
    layoutNoteBox(LayoutKind::Button, x, y, w, h);
    pm_pushShapeRect(list, x, y, w, h, fill.r, fill.g, fill.b, a, winding);
    const PmRgb& t = topLeft;
    const PmRgb& d = bottomRight;
    pm_pushShapeRect(list, x, y + h - 1, w, 1, t.r, t.g, t.b, a, winding);  // top
    pm_pushShapeRect(list, x, y, 1, h, t.r, t.g, t.b, a, winding);          // left
    pm_pushShapeRect(list, x, y, w, 1, d.r, d.g, d.b, a, winding);          // bottom
    pm_pushShapeRect(list, x + w - 1, y, 1, h, d.r, d.g, d.b, a, winding);  // right
}

PmRgb pm_bevelLight(PmRgb c) {
    auto light = [](float v) { return v < 0.65f ? v + 0.35f : 1.0f; };
    return {light(c.r), light(c.g), light(c.b)};
}

PmRgb pm_bevelDark(PmRgb c) { return {0.5f * c.r, 0.5f * c.g, 0.5f * c.b}; }

void pm_pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a, bool hover, bool sunk, PmWinding winding) {
    auto lighten = [](float c) { return c < 0.92f ? c + 0.08f : 1.0f; };
    const PmRgb base{r, g, b};
    const PmRgb fill = hover ? PmRgb{lighten(r), lighten(g), lighten(b)} : base;
    const PmRgb light = pm_bevelLight(base), dark = pm_bevelDark(base);
    pm_pushBevelBox(list, x, y, w, h, fill, sunk ? dark : light, sunk ? light : dark, a, winding);
}

void pm_pushPanelCorners(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                         float arm, float a, bool noted, PmWinding winding) {
    if (noted) layoutNoteBox(LayoutKind::Frame, x, y, w, h);
    const float L = arm;
    const float arms[8][4] = {{x, y, L, 1},
                              {x, y, 1, L},
                              {x + w - L, y, L, 1},
                              {x + w - 1, y, 1, L},
                              {x, y + h - 1, L, 1},
                              {x, y + h - L, 1, L},
                              {x + w - L, y + h - 1, L, 1},
                              {x + w - 1, y + h - L, 1, L}};
    for (const auto& m : arms) pm_pushShapeRect(list, m[0], m[1], m[2], m[3], r, g, b, a, winding);
}

void pm_pushSprite(std::vector<float>& list, float x, float y, float size, uint16_t block) {
    if (block == 0) return;
    // The atlas holds one 16-pixel row per built-in kind; the icon is the middle
    // of three tiles, inset half a texel so neighbouring rows never bleed in.
    constexpr float kAtlasH = 6352.0f;
    const float b = static_cast<float>(block);
    const float vBottom = (16.0f * (b + 1.0f) - 0.5f) / kAtlasH;
    const float vTop = (16.0f * b + 0.5f) / kAtlasH;
    pm_pushQuad(list, x, y, x + size, y + size, 0.34375f, vBottom, 0.65625f, vTop, 1, 1, 1, 1);
}

void pm_pushItemSprite(std::vector<float>& list, float x, float y, float size, int item) {
    if (!pm_itemSpriteUV) return;
    float uv[4] = {0, 0, 0, 0};
    if (!pm_itemSpriteUV(item, uv)) return;
    if (uv[0] == 0 && uv[1] == 0 && uv[2] == 0 && uv[3] == 0) return;
    pm_pushQuad(list, x, y, x + size, y + size, uv[0], uv[1], uv[2], uv[3], 1, 1, 1, 1);
}
