#pragma once
#include <functional>
#include <string>
#include <vector>

// What the step needs of subsystems that plug in later; empty slots are skipped.
struct PlayerStepHooks {
    std::function<float()> blizzardStrength;  // 0..1
    std::function<bool()> riding;             // surfboard, creature, rowboat, mine cart or balloon
    std::function<std::vector<std::string>(const std::string& group)> groupMembers;
    std::function<void(int cx, int cz)> modsChunkEnter;
    std::function<void(const float* feet)> modsPlayerTick;  // x, y, z every 0.5 s
};
extern PlayerStepHooks g_playerStepHooks;
