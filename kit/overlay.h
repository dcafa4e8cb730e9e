#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The text these quads draw is measured, wrapped and cut by the text layout.
#include "kit/text_layout.h"

// Immediate-mode 2D overlay. Panels append quads of 8 floats per vertex
// {x, y, u, v, r, g, b, a} in window pixels (origin bottom-left, y up) to
// lists they own, then draw both lists with one pm_flush.

// A screen rectangle in window pixels, y from the bottom of the window.
struct PmBtn {
    float x = 0, y = 0, w = 0, h = 0;
    // Inclusive on all four edges.
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

constexpr int PM_FLOATS_PER_VERTEX = 8;
constexpr int PM_FLOATS_PER_QUAD = 6 * PM_FLOATS_PER_VERTEX;

// GL objects of the toolkit, created by pm_initGL (0 until then).
extern unsigned pm_shader;
extern unsigned pm_vao;
extern unsigned pm_vbo;
extern unsigned pm_fontTex;

void pm_initGL();
// Deletes the program, vertex array and buffer that exist and zeroes the four
// names; the font texture is the kit's (kit/font_texture.h) and stays.
void pm_cleanupGL();

// Which way round a quad's six vertices run. Both draw the same two
// triangles (split along the lower-left to upper-right diagonal); the
// clockwise order is the one the HUD's and the equipment tab's lists were
// always built in, kept so their lists stay as they were. Their programs draw
// with face culling off, so either order shows the same pixels.
enum class PmWinding : uint8_t {
    CounterClockwise,  // lower-left, lower-right, upper-right, lower-left, upper-right, upper-left
    Clockwise,         // lower-left, upper-left, upper-right, lower-left, upper-right, lower-right
};

// Which texel row of the font texture holds a glyph's top row: the last
// (v = 1 at a glyph's top edge) or the first (v = 0 at its top edge).
enum class PmGlyphRows : uint8_t { TopRowLast, TopRowFirst };

// Appends one quad from (x0, y0) to (x1, y1) with texture corners (u0, v0)..(u1, v1).
void pm_pushQuad(std::vector<float>& list, float x0, float y0, float x1, float y1, float u0, float v0,
                 float u1, float v1, float r, float g, float b, float a,
                 PmWinding winding = PmWinding::CounterClockwise);
// The same quad for a program without texture coordinates: 6 floats a vertex {x, y, r, g, b, a}.
constexpr int PM_FLAT_FLOATS_PER_VERTEX = 6;
void pm_pushFlatRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                     float a, PmWinding winding = PmWinding::CounterClockwise);
// An untextured rectangle that is part of a larger shape (a bevel's edge, a
// frame's arm, a bar's fill): not a box of its own to the layout record.
void pm_pushShapeRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a, PmWinding winding = PmWinding::CounterClockwise);
// An untextured rectangle noted to the layout record as a box.
void pm_pushRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                 float a);

// One untextured vertex, for shapes built of triangles (wedges, orbs).
inline void pm_pushShapeVertex(std::vector<float>& list, float x, float y, float r, float g, float b, float a) {
    list.insert(list.end(), {x, y, 0.0f, 0.0f, r, g, b, a});
}

// How a run of glyphs is laid into a list: the font texture's row order, the
// winding, and (for the layout record) whether y counts down from the top.
struct PmTextStyle {
    PmGlyphRows rows = PmGlyphRows::TopRowLast;
    PmWinding winding = PmWinding::CounterClockwise;
    bool yDown = false;
};
// One glyph quad per byte 32..127, `cell` pixels square; every byte advances
// the pen by `cell`, so bytes outside the font leave an empty cell. Not noted.
void pm_pushGlyphs(std::vector<float>& list, std::string_view text, float x, float y, float cell, float r, float g,
                   float b, float a, const PmTextStyle& style = {});
// pm_pushGlyphs at 8 * scale pixels a cell, noted to the layout record as a text run.
void pm_pushText(std::vector<float>& list, std::string_view text, float x, float y, float scale, float r, float g,
                 float b, float a, const PmTextStyle& style = {});
// A C string (null draws nothing): the text ends at its first zero byte.
void pm_pushText(std::vector<float>& list, const char* text, float x, float y, float scale, float r, float g,
                 float b, float a, const PmTextStyle& style = {});
inline void pm_pushText(std::vector<float>& list, const std::string& text, float x, float y, float scale, float r,
                        float g, float b, float a, const PmTextStyle& style = {}) {
    pm_pushText(list, std::string_view(text), x, y, scale, r, g, b, a, style);
}
// The bottom y at which a one-line text of this scale stands centred in a
// box's height (a glyph is 8 * scale high).
inline float pm_textMiddle(const PmBtn& b, float scale) { return b.y + (b.h - 8.0f * scale) * 0.5f; }

struct PmRgb {
    float r = 0, g = 0, b = 0;
};
// A bevelled box, noted as a button: the fill, then the top and left edges in
// `topLeft` and the bottom and right edges in `bottomRight`, one pixel wide.
void pm_pushBevelBox(std::vector<float>& list, float x, float y, float w, float h, PmRgb fill, PmRgb topLeft,
                     PmRgb bottomRight, float a, PmWinding winding = PmWinding::CounterClockwise);
// The overlay's bevel shades of a colour: lit (+0.35, at most 1) and shaded (half).
PmRgb pm_bevelLight(PmRgb c);
PmRgb pm_bevelDark(PmRgb c);
// Fill (lightened when hovered), light top and left edges, dark bottom and
// right edges; sunk swaps the edges.
void pm_pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a, bool hover, bool sunk = false, PmWinding winding = PmWinding::CounterClockwise);
inline void pm_pushBevelRect(std::vector<float>& list, const PmBtn& r, float red, float green, float blue,
                             float a, bool hover) {
    pm_pushBevelRect(list, r.x, r.y, r.w, r.h, red, green, blue, a, hover);
}
// Eight one-pixel quads: an L of arm length `arm` at each corner, in alpha a.
// The overlay's frames are noted to the layout record; a shape's own corner
// accents (noted = false) are not.
void pm_pushPanelCorners(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                         float arm, float a = 1.0f, bool noted = true,
                         PmWinding winding = PmWinding::CounterClockwise);
// A block icon from the world's block atlas (one 16-pixel row per kind, middle
// tile); the kind is the world's 16-bit block number, and air (0) draws nothing.
void pm_pushSprite(std::vector<float>& list, float x, float y, float size, uint16_t block);
// An item icon from the item atlas, through pm_itemSpriteUV.
void pm_pushItemSprite(std::vector<float>& list, float x, float y, float size, int item);

// Where the item model publishes its sprite atlas: gives the texture rectangle
// (left u, bottom v, right u, top v) of an item's icon, or false when the item
// has no icon or no atlas is loaded. Unset until the item atlas exists.
extern std::function<bool(int item, float uv[4])> pm_itemSpriteUV;

// Draws the rect list untextured, then the glyph list with the font texture,
// for a window of w x h pixels. Leaves depth testing on and blending off.
void pm_flush(const std::vector<float>& rects, const std::vector<float>& glyphs, int w, int h);
// A flush of that form, for elements that tests let draw into a recorder.
using PmFlushFn = void (*)(const std::vector<float>& rects, const std::vector<float>& glyphs, int w, int h);
