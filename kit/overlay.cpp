#include "kit/overlay.h"

#include <cctype>
#include <cstring>

#include "kit/layout_record.h"

std::function<bool(int item, float uv[4])> pm_itemSpriteUV;

namespace {

// A rectangle of the kit's own shapes (a bevel's edges, a frame's arms): not
// a box of its own to the layout record.
void pushRawRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b, float a) {
    pm_pushQuad(list, x, y, x + w, y + h, 0.0f, 0.0f, 0.0f, 0.0f, r, g, b, a);
}

}  // namespace

void pm_pushQuad(std::vector<float>& list, float x0, float y0, float x1, float y1, float u0, float v0,
                 float u1, float v1, float r, float g, float b, float a) {
    const float v[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                           {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& p : v) list.insert(list.end(), {p[0], p[1], p[2], p[3], r, g, b, a});
}

void pm_pushRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                 float a) {
    layoutNoteBox(LayoutKind::Rect, x, y, w, h);
    pushRawRect(list, x, y, w, h, r, g, b, a);
}

void pm_pushText(std::vector<float>& list, const char* text, float x, float y, float scale, float r, float g,
                 float b, float a) {
    if (!text) return;
    const float S = 8.0f * scale;
    if (g_layoutRecord) layoutRecordText(text, std::strlen(text), x, y, S, S);
    float pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned c = *p;
        if (c >= 32 && c <= 127) {
            const float u0 = static_cast<float>(c - 32) / 96.0f;
            const float u1 = static_cast<float>(c - 31) / 96.0f;
            pm_pushQuad(list, pen, y, pen + S, y + S, u0, 0.0f, u1, 1.0f, r, g, b, a);
        }
        pen += S;
    }
}

void pm_pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a, bool hover) {
    layoutNoteBox(LayoutKind::Button, x, y, w, h);
    auto lighten = [](float c) { return c < 0.92f ? c + 0.08f : 1.0f; };
    auto light = [](float c) { return c < 0.65f ? c + 0.35f : 1.0f; };
    if (hover)
        pushRawRect(list, x, y, w, h, lighten(r), lighten(g), lighten(b), a);
    else
        pushRawRect(list, x, y, w, h, r, g, b, a);
    const float lr = light(r), lg = light(g), lb = light(b);
    const float dr = 0.5f * r, dg = 0.5f * g, db = 0.5f * b;
    pushRawRect(list, x, y + h - 1, w, 1, lr, lg, lb, a);  // top
    pushRawRect(list, x, y, 1, h, lr, lg, lb, a);          // left
    pushRawRect(list, x, y, w, 1, dr, dg, db, a);          // bottom
    pushRawRect(list, x + w - 1, y, 1, h, dr, dg, db, a);  // right
}

void pm_pushPanelCorners(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                         float arm) {
    layoutNoteBox(LayoutKind::Frame, x, y, w, h);
    const float L = arm;
    pushRawRect(list, x, y, L, 1, r, g, b, 1);
    pushRawRect(list, x, y, 1, L, r, g, b, 1);
    pushRawRect(list, x + w - L, y, L, 1, r, g, b, 1);
    pushRawRect(list, x + w - 1, y, 1, L, r, g, b, 1);
    pushRawRect(list, x, y + h - 1, L, 1, r, g, b, 1);
    pushRawRect(list, x, y + h - L, 1, L, r, g, b, 1);
    pushRawRect(list, x + w - L, y + h - 1, L, 1, r, g, b, 1);
    pushRawRect(list, x + w - 1, y + h - L, 1, L, r, g, b, 1);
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
