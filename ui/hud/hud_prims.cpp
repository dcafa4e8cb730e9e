// The HUD's push functions: quads appended to caller-owned lists.
#include <algorithm>

#include "ui/hud/player_hud.h"
#include "kit/layout_record.h"

namespace {

void vertex(std::vector<float>& l, float x, float y, float u, float v, float r, float g, float b, float a) {
    l.insert(l.end(), {x, y, u, v, r, g, b, a});
}

float light(float v) { return v < 0.65f ? v + 0.35f : 1.0f; }
float dark(float v) { return 0.5f * v; }

}  // namespace

void PlayerHUD::pushRect(std::vector<float>& l, float x, float y, float w, float h, float r, float g, float b,
                         float a) {
    vertex(l, x, y, 0, 0, r, g, b, a);
    vertex(l, x, y + h, 0, 0, r, g, b, a);
    vertex(l, x + w, y + h, 0, 0, r, g, b, a);
    vertex(l, x, y, 0, 0, r, g, b, a);
    vertex(l, x + w, y + h, 0, 0, r, g, b, a);
    vertex(l, x + w, y, 0, 0, r, g, b, a);
}

void PlayerHUD::pushText(std::vector<float>& l, const std::string& text, float x, float y, float scale, float r,
                         float g, float b, float a) {
    const float s = 8.0f * scale;
    layoutNoteText(text, x, y, s, s);
    for (unsigned char c : text) {
        // Bytes outside the font (control codes, UTF-8 sequences) leave an empty cell.
        if (c >= 32 && c <= 127) {
            const float u0 = static_cast<float>(c - 32) / 96.0f, u1 = u0 + 1.0f / 96.0f;
            vertex(l, x, y, u0, 1, r, g, b, a);
            vertex(l, x, y + s, u0, 0, r, g, b, a);
            vertex(l, x + s, y + s, u1, 0, r, g, b, a);
            vertex(l, x, y, u0, 1, r, g, b, a);
            vertex(l, x + s, y + s, u1, 0, r, g, b, a);
            vertex(l, x + s, y, u1, 1, r, g, b, a);
        }
        x += s;
    }
}

void PlayerHUD::pushBevelRect(std::vector<float>& l, float x, float y, float w, float h, float r, float g, float b,
                              float a, bool inset) {
    layoutNoteBox(LayoutKind::Button, x, y, w, h);
    pushRect(l, x, y, w, h, r, g, b, a);
    const float lr = light(r), lg = light(g), lb = light(b);
    const float dr = dark(r), dg = dark(g), db = dark(b);
    // Raised: lit from the top-left; inset swaps the two.
    const float tr = inset ? dr : lr, tg = inset ? dg : lg, tb = inset ? db : lb;
    const float br = inset ? lr : dr, bg = inset ? lg : dg, bb = inset ? lb : db;
    pushRect(l, x, y + h - 1, w, 1, tr, tg, tb, a);
    pushRect(l, x, y, 1, h, tr, tg, tb, a);
    pushRect(l, x, y, w, 1, br, bg, bb, a);
    pushRect(l, x + w - 1, y, 1, h, br, bg, bb, a);
}

void PlayerHUD::pushPanelCorners(std::vector<float>& l, float x, float y, float w, float h, float r, float g,
                                 float b, float L) {
    pushRect(l, x, y, L, 1, r, g, b, 1);
    pushRect(l, x, y, 1, L, r, g, b, 1);
    pushRect(l, x + w - L, y, L, 1, r, g, b, 1);
    pushRect(l, x + w - 1, y, 1, L, r, g, b, 1);
    pushRect(l, x, y + h - 1, L, 1, r, g, b, 1);
    pushRect(l, x, y + h - L, 1, L, r, g, b, 1);
    pushRect(l, x + w - L, y + h - 1, L, 1, r, g, b, 1);
    pushRect(l, x + w - 1, y + h - L, 1, L, r, g, b, 1);
}

void PlayerHUD::pushBar(std::vector<float>& l, float x, float y, float w, float h, float fraction, float r, float g,
                        float b, float bgR, float bgG, float bgB) {
    pushRect(l, x, y, w, h, bgR, bgG, bgB, 0.85f);
    const float f = std::clamp(fraction, 0.0f, 1.0f) * w;  // a NaN fraction fails f > 0: no fill
    if (f > 0) {
        pushRect(l, x, y, f, h, r, g, b, 1);
        pushRect(l, x, y + h - 2, f, 2, 1.4f * r, 1.4f * g, 1.4f * b, 0.6f);
    }
    pushRect(l, x - 1, y - 1, w + 2, 1, 0, 0, 0, 0.7f);
    pushRect(l, x - 1, y + h, w + 2, 1, 0, 0, 0, 0.7f);
    pushRect(l, x - 1, y, 1, h, 0, 0, 0, 0.7f);
    pushRect(l, x + w, y, 1, h, 0, 0, 0, 0.7f);
}
