/*
 * Turns a skill number into its colour and label, and a level with its experience into a bar
 * fraction. Numbers outside the tables get a fallback instead of an out-of-range read.
 */
#include "ui/hud/skill_look.h"

#include <algorithm>
#include <cmath>

const float SKILL_COLORS[SKILL_COUNT][3] = {
    {0.9f, 0.2f, 0.2f},    // COMBAT
    {0.2f, 0.75f, 0.3f},   // RANGED
    {0.4f, 0.2f, 0.9f},    // MAGIC
    {0.6f, 0.38f, 0.1f},   // WOODCUTTING
    {0.55f, 0.55f, 0.55f}, // MINING
    {0.9f, 0.55f, 0.1f},   // FORGING
    {0.2f, 0.65f, 0.8f},   // CRAFTING
    {0.6f, 0.9f, 0.2f},    // CHEMISTRY
    {0.9f, 0.7f, 0.2f},    // COOKING
    {0.9f, 0.4f, 0.1f},    // FIREMAKING
    {0.2f, 0.85f, 0.65f},  // AGILITY
    {0.2f, 0.5f, 0.9f},    // FISHING
    {0.35f, 0.8f, 0.25f},  // HORTICULTURE
    {0.2f, 0.2f, 0.2f},    // THIEVING
    {0.95f, 0.8f, 0.1f},   // TRADING
};

namespace {
const float kUnknownSkill[3] = {0.5f, 0.5f, 0.5f};
}

const float* skillColor(int skill) {
    return skill >= 0 && skill < SKILL_COUNT ? SKILL_COLORS[skill] : kUnknownSkill;
}

const char* skillLabel(int skill) { return skill >= 0 && skill < SKILL_COUNT ? SKILL_NAMES[skill] : "SKILL"; }

float skillProgress(int level, double xp) {
    if (level < 1) return 1.0f;
    if (!s_xpTableBuilt) buildXPTable();
    const auto T = [](int i) { return std::trunc(s_xpTable[std::clamp(i, 1, MAX_SKILL_LEVEL)]); };
    double lo = 0.0, hi = T(2);
    // With thresholds of 100 for level 5 and 200 for level 6, level 5 at 150 xp gives 0.5.
    if (level >= 2) {
        lo = T(std::min(level, MAX_SKILL_LEVEL));
        hi = T(level >= MAX_SKILL_LEVEL ? MAX_SKILL_LEVEL : level + 1);
    }
    // At the top level both bounds are the same entry, so this gives the full bar and keeps the
    // division below from dividing by zero.
    if (hi <= lo) return 1.0f;
    return static_cast<float>(std::clamp((xp - lo) / (hi - lo), 0.0, 1.0));
}
