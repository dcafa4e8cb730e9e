/*
 * Draws a wheel of emotes and finds which one the cursor points at. drawEmoteWheel stores the
 * hovered sector in g_emoteHovered and builds the picture from that same value, so highlight and
 * stored choice agree. Sectors run counter-clockwise from the positive x axis in y-up coordinates,
 * for hit test and drawing alike.
 */
#include "ui/readouts/emote_wheel.h"

#include <cmath>

#include "core/emotes.h"
#include "core/pi.h"
#include "input/panel_state.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"

namespace {

constexpr float TWO_PI = 6.2831853f;

}  // namespace

int emoteWheelSector(int w, int h, float mx, float my) {
    const float dx = mx - w / 2.0f, dy = my - h / 2.0f;
    const float d2 = dx * dx + dy * dy;
    // Comparing with the squares of 55 and 200 spares a root, and a NaN distance also gives -1.
    if (!(d2 > 3025.0f && d2 < 40000.0f)) return -1;
    float a = std::atan2(dy, dx);
    // atan2 gives negative angles below the centre: straight down is -1.571, becomes 4.712 and
    // lands in sector 7. The % 10 brings an angle that rounds up to a full turn back to 0.
    if (a < 0.0f) a += TWO_PI;
    return static_cast<int>(std::floor(a * 10.0f / TWO_PI)) % 10;
}

void buildEmoteWheel(int w, int h, int hovered, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float cx = w / 2.0f, cy = h / 2.0f;
    pm_pushRect(rects, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f, 0.0f, 0.4f);
    for (int i = 0; i < EMOTE_COUNT; ++i) {
        const EmoteDef& e = EMOTES[i];
        const bool hot = i == hovered;
        const float k = hot ? 1.0f : 0.45f, alpha = hot ? 0.88f : 0.55f;
        // The hovered sector only looks larger; the hit test keeps 55 to 200.
        const float inner = hot ? 47.0f : 55.0f, outer = hot ? 214.0f : 200.0f;
        const float a0 = 0.2f * PI * i + 0.04f, a1 = 0.2f * PI * (i + 1) - 0.04f;
        auto pushWheelVertex = [&](float radius, float angle) {
            pm_pushShapeVertex(rects, cx + radius * std::cos(angle), cy + radius * std::sin(angle), k * e.r, k * e.g, k * e.b,
                       alpha);
        };
        pushWheelVertex(inner, a0), pushWheelVertex(outer, a0), pushWheelVertex(outer, a1);
        pushWheelVertex(inner, a0), pushWheelVertex(outer, a1), pushWheelVertex(inner, a1);
    }
    // Pushed after the sectors so the disc of radius 53 covers the hovered one's inner edge at 47.
    for (int k = 0; k < 20; ++k) {
        const float b0 = 0.1f * PI * k, b1 = 0.1f * PI * (k + 1);
        pm_pushShapeVertex(rects, cx, cy, 0.08f, 0.08f, 0.1f, 0.9f);
        pm_pushShapeVertex(rects, cx + 53.0f * std::cos(b0), cy + 53.0f * std::sin(b0), 0.08f, 0.08f, 0.1f, 0.9f);
        pm_pushShapeVertex(rects, cx + 53.0f * std::cos(b1), cy + 53.0f * std::sin(b1), 0.08f, 0.08f, 0.1f, 0.9f);
    }
    for (int i = 0; i < EMOTE_COUNT; ++i) {
        const char* label = EMOTES[i].label;
        const float angle = 0.2f * PI * (i + 0.5f);
        const bool hot = i == hovered;
        pm_pushText(glyphs, label, cx + 127.5f * std::cos(angle) - textWidth(label, 1.1f) / 2,
                    cy - 6.0f + 127.5f * std::sin(angle), 1.1f, hot ? 1.0f : 0.8f, hot ? 1.0f : 0.78f,
                    hot ? 1.0f : 0.72f, 1.0f);
    }
    const char* centre = isEmote(hovered) ? EMOTES[hovered].label : "CLICK SEGMENT | Z TO CLOSE";
    pm_pushText(glyphs, centre, cx - textWidth(centre, 1.15f) / 2, cy - 7.0f, 1.15f, 0.98f, 0.9f, 0.4f, 1.0f);
}

void drawEmoteWheel(int w, int h, PmFlushFn flush) {
    // Mouse y grows downward, so it is flipped for the y-up overlay.
    g_emoteHovered = emoteWheelSector(w, h, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY));
    std::vector<float> rects, glyphs;
    buildEmoteWheel(w, h, g_emoteHovered, rects, glyphs);
    flush(rects, glyphs, w, h);
}
