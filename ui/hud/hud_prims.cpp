// The HUD's bar and a character-screen page's heading: quads appended to
// caller-owned lists.
#include <algorithm>

#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"

// Painted back to front: background, fill, a 2-pixel highlight along the fill's top, then the
// border. The border lies one pixel outside the box, so the bar covers w + 2 by h + 2. A fraction
// of 0.25 with w = 200 fills 50 pixels.
void PlayerHUD::pushBar(std::vector<float>& l, float x, float y, float w, float h, float fraction, float r, float g,
                        float b, float bgR, float bgG, float bgB) {
    pushRect(l, x, y, w, h, bgR, bgG, bgB, 0.85f);
    const float f = std::clamp(fraction, 0.0f, 1.0f) * w;  // a NaN fraction fails f > 0: no fill
    if (f > 0) {
        pushRect(l, x, y, f, h, r, g, b, 1);
        pushRect(l, x, y + h - 2, f, 2, 1.4f * r, 1.4f * g, 1.4f * b, 0.6f);
    }
    // The top and bottom strips take the corners and the side strips stop short of them, so no
    // translucent pixel is darkened twice.
    pushRect(l, x - 1, y - 1, w + 2, 1, 0, 0, 0, 0.7f);
    pushRect(l, x - 1, y + h, w + 2, 1, 0, 0, 0, 0.7f);
    pushRect(l, x - 1, y, 1, h, 0, 0, 0, 0.7f);
    pushRect(l, x + w, y, 1, h, 0, 0, 0, 0.7f);
}

void PlayerHUD::pushPageHeading(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float top,
                                const std::string& title, const PageHeadingLook& look) {
    const PmRgb& c = look.band;
    if (look.bevel)
        pushBevelRect(shapes, x0, top - 24, 652, 22, c.r, c.g, c.b, 1, false);
    else
        pushRect(shapes, x0, top - 24, 652, 22, c.r, c.g, c.b, 1);
    pushRect(shapes, x0, top - 26, 652, 2, look.rule.r, look.rule.g, look.rule.b, 1);
    const float s = look.titleScale;
    // 326 is half the 652 band: a title 100 pixels wide starts at x0 + 276.
    pushText(glyphs, title, x0 + 326 - textWidth(title, s) / 2, top - 21, s, look.title.r, look.title.g, look.title.b);
}
