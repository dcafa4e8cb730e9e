/*
 * Turns the player's two alignment axes into a screen tint and a line for one ability. The tint
 * begins beyond 60 on either axis and the ability line at 90, so the tint shows well before an
 * ability does. drawAlignmentAndAbility reads the axes and the ability timers from the globals and
 * applies the tint before it flushes the line. The two build functions work only from their
 * arguments.
 */
#include "ui/readouts/alignment_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_globals.h"
#include "npc/combat/ability_timers.h"
#include "items/player.h"
#include "kit/text_layout.h"
#include "ui/readouts/pulse.h"

glm::vec4 alignmentTint(float a, float b, float clock) {
    // The strength is 0 up to 60 and reaches 1 at 100 on either side; an axis at 80 or -80 gives
    // 0.5.
    const float ka = std::max((std::fabs(a) - 60.0f) * 0.025f, 0.0f);
    const float kb = std::max((std::fabs(b) - 60.0f) * 0.025f, 0.0f);
    if (!(ka > 0.0f || kb > 0.0f)) return glm::vec4(0.0f);
    glm::vec3 c(0.0f);
    // Each axis adds its own colour, weighted by its strength. With a = 80 and b = 0 the sum is
    // (0.1, 0.2, 0.45).
    if (a > 60.0f) c += ka * glm::vec3(0.2f, 0.4f, 0.9f);
    if (a < -60.0f) c += ka * glm::vec3(0.6f, 0.1f, 0.5f);
    if (b > 60.0f) c += kb * glm::vec3(0.9f, 0.8f, 0.2f);
    if (b < -60.0f) c += kb * glm::vec3(0.1f, 0.05f, 0.2f);
    // Two full axes can add up to more than 1: a = b = 100 gives (1.1, 1.2, 1.1) before the cap.
    c = glm::min(c, glm::vec3(1.0f));
    // The stronger axis alone sets the alpha, so two axes do not darken the screen twice. The sine
    // moves the factor between 0.7 and 1.0; at strength 0.5 the alpha swings between 0.063 and
    // 0.09.
    return glm::vec4(c, 0.18f * std::max(ka, kb) * (0.85f + 0.15f * std::sin(1.8f * clock)));
}

void buildAbilityLine(int w, int h, float a, float b, const AbilityClocks& clocks, float clock,
                      std::vector<float>& rects, std::vector<float>& glyphs) {
    const char* name;
    glm::vec3 c;
    bool running = false;
    // The order of the tests decides when both axes qualify: the light axis wins, so a = b = 95
    // shows "HOLY SMITE". The two light-axis abilities never set running and show either the
    // cooldown or the name.
    if (b >= 90.0f) {
        name = "HOLY SMITE", c = {1.0f, 0.95f, 0.3f};
    } else if (b <= -90.0f) {
        name = "SHADOW STRIKE", c = {0.5f, 0.1f, 0.9f};
    } else if (a >= 90.0f) {
        name = "FORTIFY AURA", c = {0.3f, 0.7f, 1.0f}, running = clocks.fortify > 0.0f;
    } else if (a <= -90.0f) {
        name = "CHAOS SURGE", c = {0.9f, 0.3f, 0.8f}, running = clocks.chaosSurge > 0.0f;
    } else {
        return;
    }
    const float cx = w / 2.0f, top = static_cast<float>(h);
    char text[64];
    // A running effect takes precedence over the cooldown, so the cooldown is seen only once the
    // effect has ended.
    if (running)
        std::snprintf(text, sizeof text, "[G] %s %.1fs", name,
                      clocks.fortify > 0.0f ? clocks.fortify : clocks.chaosSurge);
    else if (clocks.cooldown > 0.0f)
        std::snprintf(text, sizeof text, "[G] %.0fs", clocks.cooldown);
    else
        std::snprintf(text, sizeof text, "[G] %s", name);
    // The box is 120 wide, or wider when the line needs it (a running aura's
    // line with its seconds), the line 6 px in from its left edge.
    const float bw = std::max(120.0f, textWidth(text, 0.75f) + 12.0f);
    const float x = cx - bw / 2.0f;
    pm_pushRect(rects, x, top - 36.0f, bw, 22.0f, 0.05f, 0.05f, 0.1f, running ? 0.65f : 0.45f);
    if (running) {
        const glm::vec3 e = readoutPulse(4.0f, clock) * c;
        pm_pushRect(rects, x, top - 15.0f, bw, 1.0f, e.r, e.g, e.b, 0.9f);
        pm_pushRect(rects, x, top - 36.0f, bw, 1.0f, e.r, e.g, e.b, 0.9f);
        pm_pushRect(rects, x, top - 36.0f, 1.0f, 22.0f, e.r, e.g, e.b, 0.9f);
        pm_pushRect(rects, x + bw - 1.0f, top - 36.0f, 1.0f, 22.0f, e.r, e.g, e.b, 0.9f);
    } else if (clocks.cooldown > 0.0f) {
        // Dims the text while the ability cannot be shown as ready; the name's full colour returns
        // when the cooldown reaches zero.
        c *= 0.5f;
    }
    pm_pushText(glyphs, text, x + 6.0f, top - 30.0f, 0.75f, c.r, c.g, c.b, 1.0f);
}

void drawAlignmentAndAbility(int w, int h, float clock, const ScreenTint& tint, PmFlushFn flush) {
    if (!g_player) return;
    const float a = g_player->orderAxis, b = g_player->lightAxis;
    const glm::vec4 colour = alignmentTint(a, b, clock);
    // The tint may be an empty std::function, and calling one would throw.
    if (colour.a > 0.0f && tint) tint(colour);
    std::vector<float> rects, glyphs;
    buildAbilityLine(w, h, a, b, {g_fortifyTimer, g_chaosSurgeTimer, g_alignAbilityCooldown}, clock, rects, glyphs);
    // An ability line always has its background box, so empty rects mean that no axis grants an
    // ability.
    if (!rects.empty()) flush(rects, glyphs, w, h);
}
