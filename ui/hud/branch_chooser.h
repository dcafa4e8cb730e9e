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
struct ClickEvent;
// Stores the choice of branch b (0 or 1) for the waiting skill: the branch,
// its first two tiers, the TREE tab on that skill, the stats, and the
// branch's ability once. Nothing happens when no choice waits.
void chooseBranch(Player& p, int b);
// Adds the ability of every chosen branch that the list lacks: the player
// file keeps the branches, not the abilities they granted.
void grantBranchAbilities(Player& p);
// The branch (0 or 1) whose CHOOSE THIS PATH button lies under the pointer
// in a W x H window (pointer y from the bottom), or -1: the drawing's hover
// and the press ask the same spot.
int branchButtonAt(int W, int H, int mx, int my);
// The chooser's turn at a press the click routing hands it: a left press on
// a card's button chooses that branch. True when a branch was chosen.
bool pressBranchChooser(const ClickEvent& ev, Player& p);
