// The always-on HUD: health and mana orbs, the COMBAT experience bar, the
// cooldown boxes of switched-on abilities and the total-level box.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "items/player.h"
#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"
#include "ui/clamp_unit.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kOrbY = 44.0f;

struct Rgba {
    float r, g, b, a;
};

void vert(std::vector<float>& l, float x, float y, Rgba c) { pm_pushShapeVertex(l, x, y, c.r, c.g, c.b, c.a); }

void tri(std::vector<float>& l, float ax, float ay, Rgba ca, float bx, float by, Rgba cb, float cx, float cy,
         Rgba cc) {
    vert(l, ax, ay, ca);
    vert(l, bx, by, cb);
    vert(l, cx, cy, cc);
}


// A fraction that is 0 for a maximum of 0 (or below) and never NaN.
float fractionOf(float value, float maximum) {
    if (!(maximum > 0)) return 0.0f;
    const float f = value / maximum;
    return std::isnan(f) ? 0.0f : clamp01(f);
}

// One glass orb at (cx, 44) filled to f in `fill`; core and rim tint the glass.
void pushOrb(std::vector<float>& l, float cx, float f, const float fill[3], const float core[3], const float rim[3]) {
    const float cy = kOrbY;
    auto P = [&](float r, float th, float& x, float& y) {
        x = cx + r * std::cos(th);
        y = cy + r * std::sin(th);
    };
    const float step = kPi / 16;
    // A. shadow disc
    const Rgba shadow{0, 0, 0, 0.55f};
    for (int k = 1; k <= 32; ++k) {
        float ax, ay, bx, by;
        P(30, (k - 1) * step, ax, ay);
        P(30, k * step, bx, by);
        tri(l, cx, cy, shadow, ax, ay, shadow, bx, by, shadow);
    }
    // B. rim ring, lit from the upper left
    for (int k = 1; k <= 32; ++k) {
        const float t0 = (k - 1) * step, t1 = k * step;
        const float c = std::cos((t0 + t1) / 2 - 2.35f);
        const float lit = clamp01(c) * 0.65f + 0.35f, shade = clamp01(-c) * 0.2f + 0.05f;
        const float rg = 0.85f * lit + 0.1f * shade;
        const Rgba col{rg, rg, 0.9f * lit + 0.15f * shade, 0.9f};
        float ix0, iy0, ox0, oy0, ix1, iy1, ox1, oy1;
        P(26, t0, ix0, iy0);
        P(28.5f, t0, ox0, oy0);
        P(26, t1, ix1, iy1);
        P(28.5f, t1, ox1, oy1);
        tri(l, ix0, iy0, col, ox0, oy0, col, ox1, oy1, col);
        tri(l, ix0, iy0, col, ox1, oy1, col, ix1, iy1, col);
    }
    // C. glass interior
    const Rgba centre{core[0], core[1], core[2], 0.92f};
    for (int k = 1; k <= 32; ++k) {
        const float t0 = (k - 1) * step, t1 = k * step;
        const float g = (1 + clamp01(-0.3f * std::sin(t0) - 0.2f * std::cos(t0))) / 2;
        const Rgba edge{rim[0] * g, rim[1] * g, rim[2] * g, 0.92f};
        float ax, ay, bx, by;
        P(26, t0, ax, ay);
        P(26, t1, bx, by);
        tri(l, cx, cy, centre, ax, ay, edge, bx, by, edge);
    }
    // D. fill: the cap of the disc above the line y = Y
    const float Y = 18 + 52 * (1 - f);
    const float s = 0.8f + 0.2f * clamp01((kOrbY - Y) * 0.03846f);
    const Rgba fc{s * fill[0], s * fill[1], s * fill[2], 1};
    for (int k = 1; k <= 32; ++k) {
        float xa, ya, xb, yb;
        P(26, (k - 1) * step, xa, ya);
        P(26, k * step, xb, yb);
        if (std::max({kOrbY, ya, yb}) > Y)
            tri(l, cx, std::max(kOrbY, Y), fc, xa, std::max(ya, Y), fc, xb, std::max(yb, Y), fc);
    }
    // E. glint
    const float gx = cx - 7.28f, gy = 51.8f, gr = 9.88f;
    const Rgba gc{1, 1, 1, 0.22f}, ge{1, 1, 1, 0.05f};
    for (int k = 1; k <= 12; ++k) {
        const float t0 = (k - 1) * kPi / 6, t1 = k * kPi / 6;
        tri(l, gx, gy, gc, gx + gr * std::cos(t0), gy + gr * std::sin(t0), ge, gx + gr * std::cos(t1),
            gy + gr * std::sin(t1), ge);
    }
}

// The value truncated toward zero, in decimal; huge or NaN values print as 0.
std::string wholeNumber(float v) {
    char buf[32];
    const double t = std::isfinite(v) ? std::trunc(static_cast<double>(v)) : 0.0;
    std::snprintf(buf, sizeof buf, "%.0f", t == 0.0 ? 0.0 : t);  // no "-0"
    return buf;
}

}  // namespace

void PlayerHUD::buildBottomHUD(int w, int h, const Player& p, std::vector<float>& shapes,
                               std::vector<float>& glyphs) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);

    // 1-2. health orb and its text
    const float fh = fractionOf(p.hp, p.maxHp);
    float hr = 1.0f, hg = 0.0f;
    if (p.maxHp > 0) {
        if (fh >= 0.5f) hr = 2 * (1 - fh), hg = 0.55f;
        else hr = 1.0f, hg = 1.1f * fh;
    }
    if (p.hurtFlash > 0) hr = 1.0f, hg = 1.0f;
    const float hpFill[3] = {hr, hg, 0.0f};
    const float hpCore[3] = {0.09f, 0.018f, 0.018f}, hpRim[3] = {0.1f, 0.02f, 0.02f};
    pushOrb(shapes, 40, fh, hpFill, hpCore, hpRim);
    const std::string hpText = wholeNumber(p.hp);
    pushText(glyphs, hpText, 40 - textWidth(hpText, 1.0f) / 2, 40, 1, 1, 1, 1);
    pushText(glyphs, "HP", 32, 72, 1, 0.8f, 0.3f, 0.3f);

    // 3. COMBAT experience bar with its label inside
    const float barX = (W - 0.4f * W) * 0.5f;
    pushBar(shapes, barX, 8, 0.4f * W, 10, skillProgress(p.level[COMBAT], p.xp[COMBAT]), 0.3f, 0.9f, 0.3f, 0.08f,
            0.08f, 0.08f);
    char label[48];
    std::snprintf(label, sizeof label, "LVL %d COMBAT", p.level[COMBAT]);
    pushText(glyphs, label, barX + 4, 9, 1, 0.8f, 1.0f, 0.8f, 0.9f);

    // 4-5. mana orb and its text
    const float fm = fractionOf(p.mana, p.maxMana);
    const float mpFill[3] = {0.25f, 0.4f, 1.0f};
    const float mpCore[3] = {0.018f, 0.018f, 0.108f}, mpRim[3] = {0.02f, 0.02f, 0.12f};
    pushOrb(shapes, W - 40, fm, mpFill, mpCore, mpRim);
    const std::string mpText = wholeNumber(p.mana);
    pushText(glyphs, mpText, (W - 40) - textWidth(mpText, 1.0f) / 2, 40, 1, 1, 1, 1);
    pushText(glyphs, "MP", W - 48, 72, 1, 0.4f, 0.5f, 1.0f);

    // 6. cooldown boxes of the switched-on, unlocked active abilities; the
    // row stops before it reaches the middle of the screen
    int n = 0;
    for (const Ability& a : p.abilities) {
        if (!a.activatable || !a.flag) continue;
        const bool known = a.skill >= 0 && a.skill < SKILL_COUNT;
        if (!known || p.level[a.skill] < a.unlockLevel) continue;
        if (76.0f * n + 162 > 0.5f * W - 10) break;
        const float x = 90.0f + 76.0f * n;
        const float* c = SKILL_COLORS[a.skill];
        const float prog = a.cooldown > 0 ? 1 - a.cooldownLeft / a.cooldown : 1.0f;
        pushBevelRect(shapes, x, 16, 72, 18, 0.2f * c[0], 0.2f * c[1], 0.2f * c[2], 0.88f, !(prog >= 1));
        if (prog > 0) pushRect(shapes, x, 16, 72 * std::min(prog, 1.0f), 18, 0.75f * c[0], 0.75f * c[1],
                               0.75f * c[2], 0.85f);
        // Names longer than the box are cut at its edge, so they never run
        // into the next box.
        if (a.name) pushText(glyphs, clipToWidth(a.name, 68, 0.85f), x + 4, 20, 0.85f, 1, 1, 1, 1);
        ++n;
    }

    // 7. total level, top-left
    char tl[32];
    std::snprintf(tl, sizeof tl, "TL:%d", p.totalLevel);
    pushBevelRect(shapes, 2, H - 22, 10 + textWidth(tl, 1.0f), 18, 0.12f, 0.10f, 0.06f, 0.88f, false);
    pushText(glyphs, tl, 6, H - 18, 1, 0.95f, 0.88f, 0.5f);
}

void PlayerHUD::drawBottomHUD(int W, int H, const Player& p) {
    std::vector<float> shapes, glyphs;
    shapes.reserve(4096);
    buildBottomHUD(W, H, p, shapes, glyphs);
    flush(shapes, glyphs, W, H);
}
