// ATTRS tab: the five attributes with their soft caps and "+" buttons, the
// unspent points, both alignment axes and the shop-price line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "items/player.h"
#include "kit/text_layout.h"
#include "ui/hud/character_layout.h"
#include "ui/hud/player_hud.h"

// Draws the attribute rows and the two alignment axes, and holds the rules behind them: what a
// point costs, what a band is called and how alignment moves shop prices. The tables here are
// indexed by attribute number in the same order as the switch in attributeOf, so a reordering must
// touch all of them together. drawTabAttributes reads each value through attributeOf, prices the
// next point with attributeRaiseCost and takes the button's place from attributePlusButton, then
// hands each axis to pushAxis.
const char* const ATTR_NAMES[ATTRIBUTE_COUNT] = {"STRENGTH", "AGILITY", "ENDURANCE", "INTELLECT", "LUCK"};
const char* const ATTR_DESCS[ATTRIBUTE_COUNT] = {
    "+2% melee dmg per pt", "+0.5% speed, +0.3% crit per pt", "+5 max HP, +0.2 armour per pt",
    "+3% spell power, +2 mana per pt", "+0.5% crit, boosts loot rarity"};
const float ATTR_COLORS[ATTRIBUTE_COUNT][3] = {
    {0.9f, 0.25f, 0.2f}, {0.2f, 0.85f, 0.5f}, {0.55f, 0.55f, 0.85f}, {0.5f, 0.2f, 0.9f}, {0.9f, 0.78f, 0.1f}};
const int ATTR_SOFT_CAPS[3] = {20, 40, 60};

// The price of the next point, given the present value v. It steps up at the soft caps: going from
// 19 to 21 costs 1 + 2 = 3 points. The cap is tested first, and 0 means that no further raise is
// possible, not that it is free.
int attributeRaiseCost(int v) {
    if (v >= ATTRIBUTE_CAP) return 0;
    if (v < 20) return 1;
    if (v < 40) return 2;
    if (v < 60) return 3;
    return 4;
}

// Returns a reference, so callers can write the attribute through it. An index outside 0 to 3
// gives luck.
int& attributeOf(Player& p, int a) {
    switch (a) {
        case 0: return p.strength;
        case 1: return p.agility;
        case 2: return p.endurance;
        case 3: return p.intellect;
        default: return p.luck;
    }
}

// The cast picks the overload above rather than calling this one again. The result is returned by
// value, so the const player can't be changed through it.
int attributeOf(const Player& p, int a) { return attributeOf(const_cast<Player&>(p), a); }

// Sits 8 pixels above the base of row a, using the same 62 and 46 as the rows in
// drawTabAttributes. Change them together, or the button leaves its row.
HudRect attributePlusButton(const CharacterScreenBox& b, int a) {
    return {b.x0 + 594, b.ty - 62 - 46.0f * a + 8, 26, 26};
}

// Tested from the top down, with each limit belonging to the band further from zero: 10 is already
// Neutral-Good and -10 already Neutral-Evil, while 9.9 and -9.9 are Neutral. The flag picks the
// light axis wording over the order axis wording.
const char* alignmentBand(float v, bool light) {
    if (v >= 80) return light ? "Saintly" : "Lawful";
    if (v >= 40) return light ? "Good" : "Ordered";
    if (v >= 10) return light ? "Neutral-Good" : "Neutral-Order";
    if (v > -10) return "Neutral";
    if (v > -40) return light ? "Neutral-Evil" : "Neutral-Chaos";
    if (v > -80) return light ? "Evil" : "Chaotic";
    return light ? "Wicked" : "Pure Chaos";
}

// Both axes lower the price as they rise, order with the greater weight. Order 100 and light 100
// give s = -1 and print -30%; both at -100 give s = 1 and print +20%. Two zero axes give s = 0,
// which is a 5% discount, not the neutral line.
ShopPriceLine shopPriceLine(float order, float lightAxis) {
    // The factor is 0.95 + 0.25 s; its distance from 1 is printed. The build
    // never contracts, so the fused step is spelled out.
    const float s = std::fmaf(order, -0.006f, -0.004f * lightAxis);
    const float neutral = 0.20000005f, base = 0.050000012f;
    char buf[48];
    if (s < neutral) {
        std::snprintf(buf, sizeof buf, "Shop prices: -%.0f%%", (base - 0.25f * s) * 100.0f);
        return {buf, 0.3f, 0.9f, 0.4f};
    }
    if (s > neutral) {
        std::snprintf(buf, sizeof buf, "Shop prices: +%.0f%%", (0.25f * s - base) * 100.0f);
        return {buf, 0.9f, 0.3f, 0.4f};
    }
    return {"Shop prices: neutral", 0.7f, 0.7f, 0.4f};
}

namespace {

// One alignment axis: track, bar from the centre, centre mark, end labels, band.
void pushAxis(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y, float v, const float pos[3],
              const float neg[3], const char* left, const float leftC[3], const char* right, const float rightC[3],
              const char* band) {
    const float cx = x0 + 326;
    PlayerHUD::pushRect(shapes, x0 + 10, y, 632, 14, 0.12f, 0.1f, 0.14f, 0.8f);
    // Maps -100..100 onto the 632 pixel track, with 316 as its centre. At v = 50, f is 474 and the
    // bar runs 158 pixels right of the centre; at -50, f is 158 and the bar starts there and ends
    // at the centre. A value beyond 100 either way would leave the track.
    const float f = (v + 100) * 3.16f;
    if (v >= 0) PlayerHUD::pushRect(shapes, cx, y, f - 316, 14, pos[0], pos[1], pos[2], 0.9f);
    else PlayerHUD::pushRect(shapes, x0 + 10 + f, y, 316 - f, 14, neg[0], neg[1], neg[2], 0.9f);
    PlayerHUD::pushRect(shapes, x0 + 325, y - 1, 2, 16, 1, 1, 1, 0.5f);
    PlayerHUD::pushText(glyphs, left, x0 + 10, y - 13, 0.85f, leftC[0], leftC[1], leftC[2]);
    const std::string r = right;
    PlayerHUD::pushText(glyphs, r, x0 + 642 - textWidth(r, 0.85f), y - 13, 0.85f, rightC[0], rightC[1], rightC[2]);
    const std::string name = band;
    PlayerHUD::pushText(glyphs, name, cx - textWidth(name, 0.9f) / 2, y + 16, 0.9f, 0.85f, 0.82f, 0.75f);
}

}  // namespace

void PlayerHUD::drawTabAttributes(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                                  const Player& p, int windowHeight) const {
    const float top = y0 + h, cx = x0 + 326;
    const CharacterScreenBox b{x0 - 14, y0 - 34, x0, y0, h, top};
    pushPageHeading(shapes, glyphs, x0, top, "CHARACTER ATTRIBUTES", {.titleScale = 1.2f});

    char buf[48];
    std::snprintf(buf, sizeof buf, "Unspent Points: %d", p.attributePoints);
    const std::string points = buf;
    const float pointsX = cx - textWidth(points, 1.1f) / 2;
    if (p.attributePoints > 0) pushText(glyphs, points, pointsX, top - 46, 1.1f, 1.0f, 0.8f, 0.0f);
    else pushText(glyphs, points, pointsX, top - 46, 1.1f, 0.45f, 0.36f, 0.0f);

    // The mouse counts y from the top of the window and the layout from the bottom, so y is
    // flipped before the hover test.
    const float mx = static_cast<float>(mouseX), my = static_cast<float>(windowHeight - mouseY);
    for (int a = 0; a < ATTRIBUTE_COUNT; ++a) {
        const float y = top - 62 - 46.0f * a;
        if (y < y0) break;
        const float* c = ATTR_COLORS[a];
        const int v = attributeOf(p, a);
        const float plate = a % 2 == 0 ? 0.1f : 0.08f;
        pushRect(shapes, x0, y, 648, 44, plate, plate, a % 2 == 0 ? 0.12f : 0.1f, 0.75f);
        pushBevelRect(shapes, x0 + 4, y + 12, 14, 14, 0.5f * c[0], 0.5f * c[1], 0.5f * c[2], 1, false);
        pushRect(shapes, x0 + 6, y + 14, 10, 10, c[0], c[1], c[2], 0.9f);
        pushText(glyphs, ATTR_NAMES[a], x0 + 24, y + 6, 1.1f, c[0], c[1], c[2]);
        pushText(glyphs, ATTR_DESCS[a], x0 + 24, y + 22, 0.9f, 0.65f, 0.63f, 0.58f);
        pushBevelRect(shapes, x0 + 542, y + 8, 42, 26, 0.06f, 0.06f, 0.06f, 0.9f, true);
        std::snprintf(buf, sizeof buf, "%d", v);
        const std::string value = buf;
        pushText(glyphs, value, x0 + 563 - textWidth(value, 1.3f) / 2, y + 13, 1.3f, c[0], c[1], c[2]);
        for (int j = 0; j < 3; ++j) {
            const float gx = x0 + 492 + 46.0f * j;
            pushRect(shapes, gx, y + 18, 44, 8, 0.18f, 0.16f, 0.14f, 0.8f);
            // Each of the three bars measures the whole value against its own cap, not the part
            // above the previous one. A value of 30 fills 44, 33 and 22 pixels. The cast keeps
            // this from being an integer division.
            const float fill = 44 * std::min(static_cast<float>(v) / ATTR_SOFT_CAPS[j], 1.0f);
            if (fill > 0) pushRect(shapes, gx, y + 18, fill, 8, 0.7f * c[0], 0.7f * c[1], 0.7f * c[2], 1);
        }
        const HudRect plus = attributePlusButton(b, a);
        const float k = plus.contains(mx, my) ? 0.6f : 0.25f;
        const int cost = attributeRaiseCost(v);
        // Faded when the points don't cover the price, and also at the cap, where the cost of 0
        // would otherwise pass as affordable.
        const float alpha = cost > 0 && p.attributePoints >= cost ? 1.0f : 0.3f;
        pushBevelRect(shapes, plus.x, plus.y, plus.w, plus.h, k * c[0], k * c[1], k * c[2], alpha, false);
        pushText(glyphs, "+", x0 + 599, y + 11, 1.4f, 1, 1, 1, alpha);
    }

    // The alignment block hangs from the bottom of the box and the rows from the top, so it is
    // left out when they would come too close: it needs h above 390.
    if (!(top - 292 > y0 + 98)) return;
    pushRect(shapes, x0, y0 + 96, 652, 1, 0.35f, 0.3f, 0.2f, 0.5f);
    pushText(glyphs, "ALIGNMENT", cx - textWidth("ALIGNMENT", 1.0f) / 2, y0 + 82, 1, 0.75f, 0.65f, 0.35f);
    const float orderPos[3] = {0.3f, 0.5f, 0.9f}, orderNeg[3] = {0.7f, 0.2f, 0.6f};
    pushAxis(shapes, glyphs, x0, y0 + 56, p.orderAxis, orderPos, orderNeg, "CHAOS", orderNeg, "ORDER", orderPos,
             alignmentBand(p.orderAxis, false));
    const float lightPos[3] = {0.95f, 0.9f, 0.35f}, lightNeg[3] = {0.15f, 0.1f, 0.25f};
    const float darkLabel[3] = {0.25f, 0.15f, 0.35f};
    pushAxis(shapes, glyphs, x0, y0 + 24, p.lightAxis, lightPos, lightNeg, "DARK", darkLabel, "LIGHT", lightPos,
             alignmentBand(p.lightAxis, true));
    const ShopPriceLine line = shopPriceLine(p.orderAxis, p.lightAxis);
    pushText(glyphs, line.text, cx - textWidth(line.text, 0.85f) / 2, y0 + 9, 0.85f, line.r, line.g, line.b);
}
