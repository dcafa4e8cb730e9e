#pragma once
#include "items/skills.h"

// The texts of the skill trees. What a node does is coded in
// Player::recomputeStats; these only say it.
struct SkillNodeText {
    const char* name;
    const char* description;
};
constexpr int SKILL_BRANCHES = 2;
constexpr int SKILL_TREE_TIERS = 5;
// [skill][branch 0 or 1][tier 0..4]; tiers 0 and 1 are shared by both
// branches, so their effects read the same on both.
extern const SkillNodeText SKILL_TREE[SKILL_COUNT][SKILL_BRANCHES][SKILL_TREE_TIERS];
// Three summary lines per branch, entry 6 * skill + 3 * branch + line.
extern const char* const SKILL_NODE_DESC[SKILL_COUNT * SKILL_BRANCHES * 3];
