#pragma once

// Plugs the world-boss bar into the frame's 2D pass. (The status pills are
// drawn by the activity read-outs, through drawPlayerStatusEffects.)
void installBossBar();

// Plugs the companion roster (and its rename box) into the 2D pass.
void installCompanionRoster();
