/*
 * Builds the siege engine, bow, combo and shield displays as rectangles and text in the caller's
 * lists. Values such as charge, combo count and guard points are mapped to colour ramps, so a
 * bar's length and its colour tell the same story. wardOf copies the player's guard fields into a
 * WardView, and buildWardReadout works from that copy, with wardColour choosing the fill. The
 * other builders take plain values.
 */
#include "ui/readouts/combat_readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "npc/combat/combat_state.h"
#include "items/player.h"
#include "kit/text_layout.h"

void buildSiegeReadout(int w, int h, BlockType engine, float cooldown, float clock, std::vector<float>& rects,
                       std::vector<float>& glyphs) {
    // Every engine type other than the cannon is named a catapult.
    const char* name = engine == B_CANNON ? "CANNON" : "CATAPULT";
    char text[64];
    if (cooldown > 0.0f)
        std::snprintf(text, sizeof text, "[%s] Reload: %.1fs", name, cooldown);
    else
        std::snprintf(text, sizeof text, "[%s] RMB to Fire!", name);
    // Swings between 0.4 and 1.0 and drives the red of both the bottom line and the text.
    const float p = 0.7f + 0.3f * std::sin(3.0f * clock);
    const float bw = textWidth(text, 1.0f) + 20.0f;
    const float x = (static_cast<float>(w) - bw) / 2.0f, y = 0.18f * static_cast<float>(h);
    pm_pushRect(rects, x, y, bw, 26.0f, 0.1f, 0.05f, 0.05f, 0.85f);
    pm_pushRect(rects, x, y, bw, 2.0f, 0.9f * p, 0.3f, 0.1f, 1.0f);
    pm_pushText(glyphs, text, x + 10.0f, y + 8.0f, 1.0f, p, 0.5f, 0.1f, 1.0f);
}

void buildBowReadout(int w, int h, float c, std::vector<float>& rects, std::vector<float>& glyphs) {
    // Green turns to yellow, then to red: a charge of 0.25 gives (0.5, 1), 0.5 gives (1, 1) and
    // 0.75 gives (1, 0.5). Both halves meet at yellow, so there is no jump in colour.
    const float r = c < 0.5f ? 2.0f * c : 1.0f;
    const float g = c < 0.5f ? 1.0f : 2.0f - 2.0f * c;
    const float x = (static_cast<float>(w) - 120.0f) / 2.0f, cy = h / 2.0f;
    pm_pushRect(rects, x - 2.0f, cy + 22.0f, 124.0f, 18.0f, 0.05f, 0.05f, 0.05f, 0.8f);
    pm_pushRect(rects, x, cy + 24.0f, 120.0f * c, 14.0f, r, g, 0.0f, 0.9f);
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0f * c);
    // The figure stands in the middle of the bar.
    pm_pushText(glyphs, text, x + 60.0f - textWidth(text, 1.0f) / 2.0f, cy + 27.0f, 1.0f, r, g, 0.0f, 1.0f);
}

void buildComboReadout(int w, int h, int n, float display, float timer, std::vector<float>& rects,
                       std::vector<float>& glyphs) {
    const float fade = display < 0.5f ? 2.0f * display : 1.0f;
    // Enlarges the text while the timer is above 2.35. At 2.5 pop is 1 and the scale 1.3; by 2.35
    // the text is back to its normal size.
    const float pop = std::max((timer - 2.35f) * 6.6666665f, 0.0f);
    const float s = 1.0f + 0.3f * pop;
    // The ramp runs from 2 hits to 8 and then holds. Green drops from 0.85 to 0.1 along it; 5 hits
    // give t = 0.5 and green 0.475.
    const float t = std::min(static_cast<float>(n - 2) / 6.0f, 1.0f);
    const float g = 0.85f - 0.75f * t;
    char text[32];
    std::snprintf(text, sizeof text, "%d HIT COMBO", n);
    // Measured at the current scale, so the line stays centred while it shrinks.
    const float tw = textWidth(std::string_view(text), s);
    const float x = (static_cast<float>(w) - tw) / 2.0f, y = 0.38f * static_cast<float>(h);
    pm_pushRect(rects, x - 8.0f, y - 4.0f, tw + 16.0f, 22.0f * s, 0.15f, 0.15f * g, 0.0f, 0.72f * fade);
    pm_pushText(glyphs, text, x, y + 4.0f, s, 1.0f, g, 0.0f, fade);
    char factor[32];
    std::snprintf(factor, sizeof factor, "x%.1f DMG", comboDamageFactor(n));
    pm_pushText(glyphs, factor, (static_cast<float>(w) - textWidth(factor, 0.85f)) / 2.0f, y + 20.0f, 0.85f, 1.0f, g,
                0.0f, 0.85f * fade);
}

WardView wardOf(const Player& p) {
    return {p.shieldRaised != 0, p.guardPoints, p.guardCapacity, p.guardBrokenTimer};
}

// A broken guard is red whatever its fill. Otherwise the colour goes from red through yellow and
// green to cyan: 0.25 gives (1, 0.5, 0), 0.6 gives (0.8, 1, 0) and 1 gives (0, 1, 1). Blue starts
// at 0 just above 0.7, so the branches join without a step.
void wardColour(float f, bool broken, float& r, float& g, float& b) {
    if (broken) {
        r = 1.0f, g = 0.1f, b = 0.1f;
    } else if (f < 0.5f) {
        r = 1.0f, g = 2.0f * f, b = 0.0f;
    } else if (f <= 0.7f) {
        r = 2.0f - 2.0f * f, g = 1.0f, b = 0.0f;
    } else {
        r = 2.0f - 2.0f * f, g = 1.0f, b = (f - 0.7f) * 3.3333333f;
    }
}

void buildWardReadout(int w, int h, const WardView& ward, std::vector<float>& rects, std::vector<float>& glyphs) {
    // Covers a player without guard capacity and keeps the division below from dividing by zero;
    // the negated form also stops a NaN.
    if (!(ward.capacity > 0.0f)) return;
    const float f = std::clamp(ward.points / ward.capacity, 0.0f, 1.0f);
    float r, g, b;
    // The broken timer affects only the colour; the bar's length still follows the points.
    wardColour(f, ward.brokenTime > 0.0f, r, g, b);
    const float cx = w / 2.0f, cy = h / 2.0f;
    pm_pushRect(rects, cx - 132.0f, cy - 8.0f, 104.0f, 16.0f, 0.05f, 0.05f, 0.05f, 0.8f);
    pm_pushRect(rects, cx - 130.0f, cy - 6.0f, 100.0f * f, 12.0f, r, g, b, 0.9f);
    pm_pushText(glyphs, ward.raised ? "BLOCKING" : "SHIELD", cx - 130.0f, cy - 20.0f, 0.85f, 0.6f, 0.85f, 1.0f,
                ward.raised ? 1.0f : 0.6f);
}
