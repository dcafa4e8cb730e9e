/*
 * Appends the HUD strip's rectangles and text to the two vectors the caller passes in, and flushes
 * neither. Each builder works from its arguments and the constant gem tables alone, so nothing is
 * remembered between calls and the builders can run in any order. Heights are measured down from
 * the window's top, because y grows upward. In each builder the backing rectangle is pushed before
 * those meant to lie over it.
 */
#include "ui/hud/hud_banners.h"

#include <cmath>
#include <cstdio>

#include "body/camera.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"

namespace {

// Indexed by the gem's item id less 97, as is GEM_COLOURS, so the two tables must keep the same
// order and length.
const char* const GEM_POWERS[5] = {"FIRE AURA: 2x Melee", "THORNS: +15 Armor", "SAPPHIRE: Double Jump",
                                   "AMETHYST: XP Boost", "DIAMOND: Glide"};
const float GEM_COLOURS[5][3] = {
    {1.0f, 0.2f, 0.1f}, {0.2f, 0.9f, 0.2f}, {0.2f, 0.5f, 1.0f}, {0.7f, 0.3f, 1.0f}, {0.7f, 0.85f, 1.0f}};

}  // namespace

void buildNaviBanner(int w, int h, float t, float distance, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // Brightness swings between 0.2 and 1.0, so the pulsing bar and title dim but never go black.
    const float p = 0.6f + 0.4f * std::sin(2.8f * t);
    pm_pushRect(rects, W / 2 - 364, H - 54, 728, 44, 0.05f, 0.1f, 0.18f, 0.82f);
    pm_pushRect(rects, W / 2 - 364, H - 14, 728, 2, 0.3f * p, 0.85f * p, p, 1.0f);
    pm_pushText(glyphs, "[ NAVIGATOR MODE ]  Tab = return to body  |  WASD = fly  |  Space/Shift = up/down", W / 2 - 360,
                H - 32, 0.85f, 0.3f * p, 0.85f * p, p, 1.0f);
    char line[64];
    std::snprintf(line, sizeof line, "Body: %.0f blocks away", distance);
    pm_pushText(glyphs, line, W / 2 - 360, H - 48, 0.85f, 0.7f, 0.9f, 1.0f, 0.9f);
}

bool buildWeatherBanner(int w, int h, const WeatherBannerState& s, std::vector<float>& rects,
                        std::vector<float>& glyphs) {
    // Either condition alone hides the name, and a sum of exactly 0.05 still counts as too faint.
    // Nothing has been pushed by then.
    if (s.intensitySum <= 0.05f || s.current == 0) return false;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // Measured at the scale it is drawn at, or the name would sit off centre in its box. With w
    // 1280 and a width of 100, the text starts at 590 and the box runs from 582 to 698.
    const float tw = textWidth(s.description, 1.1f);
    const float x0 = (W - tw) / 2 - 8, x1 = x0 + tw + 16;
    pm_pushRect(rects, x0, H - 52, x1 - x0, 18, 0.0f, 0.0f, 0.0f, 0.5f);
    pm_pushText(glyphs, s.description.c_str(), (W - tw) / 2, H - 48, 1.1f, 0.6f * s.skyTint.r + 0.4f,
                0.6f * s.skyTint.g + 0.4f, 0.6f * s.skyTint.b + 0.5f, 1.0f);
    return true;
}

void buildHatReadout(int, int h, const Camera& cam, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float H = static_cast<float>(h);
    // Stays null when neither hat is worn, which ends the function before the label's box. The
    // runner hat wins if both flags are set.
    const char* label = nullptr;
    float lr = 0, lg = 0, lb = 0;
    float labelY = H - 145;
    if (cam.runnerHat) {
        // A speed of 22 fills the 120-pixel track; 11 gives 0.5, a bar of 60.
        const float f = cam.runnerSpeed / 22.0f;
        pm_pushRect(rects, 11, H - 161, 122, 12, 0, 0, 0, 0.7f);
        pm_pushRect(rects, 12, H - 160, 120, 10, 0.06f, 0.25f, 0.28f, 0.8f);
        if (f > 0) pm_pushRect(rects, 12, H - 160, 120 * f, 10, 0.2f, 0.95f, 1.0f, 1.0f);
        pm_pushText(glyphs, "SPEED", 12, H - 147, 0.9f, 0.2f, 0.9f, 1.0f, 1.0f);
        if (cam.dashCooldown <= 0) {
            pm_pushText(glyphs, "[SHIFT] Air Dash", 12, H - 132, 0.85f, 0.8f, 1.0f, 0.8f, 0.9f);
        } else {
            char cd[24];
            std::snprintf(cd, sizeof cd, "Dash CD: %.1fs", cam.dashCooldown);
            pm_pushText(glyphs, cd, 12, H - 132, 0.85f, 0.8f, 0.5f, 0.3f, 0.9f);
        }
        label = "RUNNER HAT";
        lr = 0.2f, lg = 0.9f, lb = 1.0f;
        // The label goes above the dash line (it sat on "SPEED"), and the
        // double-jump line above the label (it sat on the dash line).
        labelY = H - 125;
        if (!cam.doubleJumpUsed) pm_pushText(glyphs, "Double Jump Ready", 12, H - 117, 0.85f, 0.4f, 1.0f, 0.4f, 0.8f);
    } else if (cam.powerHat) {
        // The range check keeps the table index within 0 to 4. A gem id that is neither in range
        // nor 0 gets no power line, only the hat's label.
        if (cam.powerGem >= 97 && cam.powerGem <= 101) {
            const int g = cam.powerGem - 97;
            const float q = 0.6f + 0.4f * std::sin(cam.hatPhase);
            const float c[3] = {GEM_COLOURS[g][0] * q, GEM_COLOURS[g][1] * q, GEM_COLOURS[g][2] * q};
            pm_pushRect(rects, 10, H - 162, 180, 16, 0.3f * c[0], 0.3f * c[1], 0.3f * c[2], 0.7f);
            pm_pushText(glyphs, GEM_POWERS[g], 12, H - 160, 1.0f, c[0], c[1], c[2], 1.0f);
        } else if (cam.powerGem == 0) {
            pm_pushText(glyphs, "Hold a gem for power", 12, H - 160, 0.85f, 0.6f, 0.6f, 0.5f, 0.9f);
        }
        label = "POWER HAT";
        lr = 1.0f, lg = 0.7f, lb = 0.2f;
    }
    if (!label) return;
    pm_pushRect(rects, 10, labelY - 2, 120, 16, 0, 0, 0, 0.55f);
    pm_pushText(glyphs, label, 12, labelY, 1.0f, lr, lg, lb, 1.0f);
}
