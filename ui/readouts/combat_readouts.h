#pragma once
#include <vector>

#include "kit/overlay.h"
#include "world/block_type.h"

class Player;

// Fighting read-outs: the manned siege engine's reload, the bow's draw, the
// melee combo counter and the ward bar. Each builds its shapes and glyphs
// for a w x h window (origin bottom-left).

// "[CANNON] Reload: 1.5s" / "[CATAPULT] RMB to Fire!"; `clock` (process
// seconds) drives the glow.
void buildSiegeReadout(int w, int h, BlockType engine, float cooldown, float clock, std::vector<float>& rects,
                       std::vector<float>& glyphs);
// The draw bar, charge 0..1 (green to red).
void buildBowReadout(int w, int h, float charge, std::vector<float>& rects, std::vector<float>& glyphs);
// "<n> HIT COMBO" with the damage factor its last blow dealt; `display` is the seconds it stays
// on screen (fading over the last half second), `timer` the combo's own
// clock (a fresh strike makes the counter pop).
void buildComboReadout(int w, int h, int n, float display, float timer, std::vector<float>& rects,
                       std::vector<float>& glyphs);

// The ward as the bar reads it.
struct WardView {
    bool raised = false;
    float points = 0.0f, capacity = 0.0f;
    float brokenTime = 0.0f;  // seconds left of a break
};
WardView wardOf(const Player& player);
// The fill colour for a ward share f (0..1), red while broken.
void wardColour(float f, bool broken, float& r, float& g, float& b);
// The ward bar left of the cross-hair; nothing without a capacity.
void buildWardReadout(int w, int h, const WardView& ward, std::vector<float>& rects, std::vector<float>& glyphs);
