#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/combat_globals.h"
#include "app/homes_wiring.h"
#include "app/mods_wiring.h"
#include "app/weather_wiring.h"
#include "input/riding/install_riding.h"

// What the step asks of the weather, the rides, the build groups and the
// mods, the game's own by default. Tests put their own here to set the
// blizzard, a ride or a home's guests and to watch what the mods are told,
// and restore them with PlayerStepCalls{}.
struct PlayerStepCalls {
    std::function<float()> blizzardStrength = ::blizzardStrength;  // 0..1
    std::function<bool()> riding = ridingAnything;  // surfboard, creature, rowboat, mine cart or balloon
    std::function<std::vector<std::string>(const std::string& group)> groupMembers = homeGroupMembers;
    std::function<void(int cx, int cz)> modsChunkEnter = ::modsChunkEnter;
    std::function<void(const float* feet)> modsPlayerTick = ::modsPlayerTick;  // x, y, z every 0.5 s
};
extern PlayerStepCalls g_playerStepCalls;

// The frame's player step: the walking-speed multiplier (weather, stats,
// water, mushroom spores), ejection from someone else's locked home, the
// body's movement unless a screen or a vehicle has the controls, and the
// distance and chunk statistics with their achievements.
void playerStep(float dt);

// The creature knockback it consumes (g_npcHitPushX, g_npcHitPushZ) lives in core/combat_globals.h.

// Puts the step's scan and report timers back to their start.
void resetPlayerStepState();
