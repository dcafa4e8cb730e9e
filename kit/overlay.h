#pragma once
#include <cstdint>
#include <functional>
#include <string>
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
// Deletes the four GL objects that exist and zeroes their names.
void pm_cleanupGL();

// Appends one quad from (x0, y0) to (x1, y1) with texture corners (u0, v0)..(u1, v1),
// wound counter-clockwise (lower-left, lower-right, upper-right, lower-left, upper-right, upper-left).
void pm_pushQuad(std::vector<float>& list, float x0, float y0, float x1, float y1, float u0, float v0,
                 float u1, float v1, float r, float g, float b, float a);
void pm_pushRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                 float a);
// One glyph quad per byte 32..127; every byte advances the pen by 8 * scale.
void pm_pushText(std::vector<float>& list, const char* text, float x, float y, float scale, float r, float g,
                 float b, float a);
// The bottom y at which a one-line text of this scale stands centred in a
// box's height (a glyph is 8 * scale high).
inline float pm_textMiddle(const PmBtn& b, float scale) { return b.y + (b.h - 8.0f * scale) * 0.5f; }
// Fill (lightened when hovered), light top and left edges, dark bottom and right edges.
void pm_pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a, bool hover);
inline void pm_pushBevelRect(std::vector<float>& list, const PmBtn& r, float red, float green, float blue,
                             float a, bool hover) {
    pm_pushBevelRect(list, r.x, r.y, r.w, r.h, red, green, blue, a, hover);
}
// Eight one-pixel quads: an L of arm length `arm` at each corner, opaque.
void pm_pushPanelCorners(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                         float arm);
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
