#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/combat_globals.h"
#include "core/player_step_hooks.h"

// The frame's player step: the walking-speed multiplier (weather, stats,
// water, mushroom spores), ejection from someone else's locked home, the
// body's movement unless a screen or a vehicle has the controls, and the
// distance and chunk statistics with their achievements.
void playerStep(float dt);

// The creature knockback it consumes (g_npcHitPushX, g_npcHitPushZ) lives in core/combat_globals.h.

// Puts the step's scan and report timers back to their start.
void resetPlayerStepState();
