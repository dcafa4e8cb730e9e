#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "kit/overlay.h"

// The alignment display: a tint over the whole screen that deepens as the
// player's alignment passes +-60 on either axis, and the line of the G-key
// ability that an axis at +-90 grants.

// The tint for the order axis a and the light axis b (each -100..100):
// rgb capped at 1 per channel, alpha 0 when neither axis is beyond 60.
// `clock` (process seconds) makes the alpha breathe.
glm::vec4 alignmentTint(float a, float b, float clock);

// The ability clocks the line reads.
struct AbilityClocks {
    float fortify = 0.0f, chaosSurge = 0.0f, cooldown = 0.0f;
};
// The ability line at the top of the screen; nothing when no axis reaches
// +-90. `clock` (process seconds) makes a running ability's frame glow.
void buildAbilityLine(int w, int h, float a, float b, const AbilityClocks& clocks, float clock,
                      std::vector<float>& rects, std::vector<float>& glyphs);

// Puts a colour with its alpha over the whole window (the GL side).
using ScreenTint = std::function<void(const glm::vec4& colour)>;

// The local player's tint (through `tint`, only when its alpha is above 0)
// and ability line. Nothing without a player.
void drawAlignmentAndAbility(int w, int h, float clock, const ScreenTint& tint, PmFlushFn flush = pm_flush);
