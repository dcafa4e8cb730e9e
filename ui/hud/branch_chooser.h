#pragma once
#include "items/skills.h"

// The active ability each branch grants when it is chosen.
struct BranchActive {
    const char* name;
    const char* description;
    float cooldown;  // seconds
};
extern const BranchActive BRANCH_ACTIVES[SKILL_COUNT][2];

class Player;
// Stores the choice of branch b (0 or 1) for the waiting skill: the branch,
// its first two tiers, the TREE tab on that skill, the stats, and the
// branch's ability once. Nothing happens when no choice waits.
void chooseBranch(Player& p, int b);
// Adds the ability of every chosen branch that the list lacks: the player
// file keeps the branches, not the abilities they granted.
void grantBranchAbilities(Player& p);
