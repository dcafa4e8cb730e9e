/*
 * Shows the player's timed effects as a row of small pills. The times are first copied into a
 * StatusTimes, and the shapes are built from that copy alone, without the player or the globals.
 * Slots fill from the left, so an absent effect leaves no gap.
 */
#include "ui/readouts/status_pills.h"

#include "core/combat_globals.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "items/player.h"
#include "kit/overlay.h"

StatusTimes statusTimesOf(const Player& p) {
    StatusTimes t;
    t.burn = p.statusTimers[STATUS_BURN];
    t.freeze = p.statusTimers[STATUS_FREEZE];
    t.poison = p.statusTimers[STATUS_POISON];
    t.stun = p.statusTimers[STATUS_STUN];
    t.home = p.statusTimers[STATUS_HOME];
    // The parry window comes from globals, not from p, so p should be the local player.
    t.parryActive = g_parryActive;
    t.parryTimer = g_parryTimer;
    return t;
}

int buildStatusPills(int W, int H, const StatusTimes& t, std::vector<float>& rects, std::vector<float>& glyphs) {
    constexpr float SIZE = 22.0f, PITCH = 26.0f;
    // Six pills span five pitches of 26 plus one square of 22, 152 pixels; fewer keep the same
    // left start.
    const float x0 = W / 2.0f - 80.0f;
    const float y = static_cast<float>(H) - 110.0f;
    int k = 0;
    // The fill hangs from the square's top and shrinks upward as time runs out.
    auto pill = [&](const char* label, float r, float g, float b, float remaining, float total) {
        const float x = x0 + PITCH * static_cast<float>(k);
        pm_pushRect(rects, x, y, SIZE, SIZE, 0.06f, 0.06f, 0.08f, 0.8f);
        // Burn at 4 of 8 seconds gives q = 0.5: a fill 11 high, from y + 11 to the top.
        const float q = total > 0.0f ? remaining / total : 0.0f;
        pm_pushRect(rects, x, y + SIZE * (1.0f - q), SIZE, SIZE * q, r, g, b, 0.75f);
        pm_pushText(glyphs, label, x + 2.0f, y + 6.0f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f);
        ++k;
    };
    if (t.burn > 0.0f) pill("BRN", 1.0f, 0.3f, 0.0f, t.burn, 8.0f);
    if (t.freeze > 0.0f) pill("FRZ", 0.3f, 0.7f, 1.0f, t.freeze, 5.0f);
    if (t.poison > 0.0f) pill("PSN", 0.5f, 0.0f, 0.8f, t.poison, 8.0f);
    if (t.stun > 0.0f) pill("STN", 1.0f, 0.9f, 0.1f, t.stun, 2.0f);
    // The flag decides here, not the timer, so this pill can show with an empty fill.
    if (t.parryActive) pill("PRY", 0.4f, 0.9f, 1.0f, t.parryTimer, 0.25f);
    if (t.home > 0.0f) pill("HOME", 1.0f, 0.8f, 0.3f, t.home, 300.0f);
    return k;
}

void drawPlayerStatusEffects(int width, int height, PmFlushFn flush) {
    if (!g_player) return;
    std::vector<float> rects, glyphs;
    if (buildStatusPills(width, height, statusTimesOf(*g_player), rects, glyphs) > 0)
        flush(rects, glyphs, width, height);
}
