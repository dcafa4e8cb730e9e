// The HUD's bar: quads appended to a caller-owned list.
#include <algorithm>

#include "ui/hud/player_hud.h"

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
