#pragma once
#include <functional>
#include <string>
#include <vector>

// The frame's player step: the walking-speed multiplier (weather, stats,
// water, mushroom spores), ejection from someone else's locked home, the
// body's movement unless a screen or a vehicle has the controls, and the
// distance and chunk statistics with their achievements.
void playerStep(float dt);

// Knockback from a creature's hit, added to the body's carried speed once.
extern float g_npcHitPushX, g_npcHitPushZ;

// What the step needs of subsystems that plug in later; empty slots are skipped.
struct PlayerStepHooks {
    std::function<float()> blizzardStrength;  // 0..1
    std::function<bool()> riding;             // surfboard, creature, rowboat, mine cart or balloon
    std::function<std::vector<std::string>(const std::string& group)> groupMembers;
    std::function<void(int cx, int cz)> modsChunkEnter;
    std::function<void(const float* feet)> modsPlayerTick;  // x, y, z every 0.5 s
};
extern PlayerStepHooks g_playerStepHooks;

// Puts the step's scan and report timers back to their start.
void resetPlayerStepState();
