#pragma once
// Frame step 13: tourists by exhibits and arcades pay the bank vault every
// 60 s, a mentor's fresh tip is shown to a player close by, and every mod
// gets its frame hooks.
#include <functional>

#include <glm/glm.hpp>

#include "app/mods_wiring.h"

class NPCManager;
class World;

// One payout: every living tourist with an Exhibit Diorama or Arcade Cabinet
// within 6 columns at its own height adds a coin to the vault; three or more
// say so. Returns the coins paid.
int payTourists(const NPCManager& npcs, World& world);
// Shows the first fresh tip of a living mentor within 12 blocks of the eye,
// unless it is the tip shown last.
void showMentorTip(const NPCManager& npcs, const glm::vec3& eye);
// The mods' frame hooks the step calls, the game's own by default; tests put
// watchers here to see which run, and restore them with ModFrameSteps{}.
struct ModFrameSteps {
    std::function<void(float dt)> modsFrame = ::modsFrame;
    std::function<void(float dt)> modsServerTick = ::modsServerTick;  // only while hosting
};
extern ModFrameSteps g_modFrameSteps;

// The whole step over the running game; `hosting` lets the mods' server tick run.
void tourismAndModFramesStep(float dt, bool hosting);
// Forgets the payout clock and the last tip shown.
void resetTourismStep();
