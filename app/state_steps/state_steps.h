#pragma once
// The frame's late per-frame upkeep: the five achievements that follow from
// the player's state, and the hit flashes of struck players. (The PvP attack
// cooldown runs down with the other combat timers.)

// Unlocks Max Skill, Jack of All Trades, Deep Diver, Sky Walker and Hoarder
// on the frame their condition first holds, and runs the hit flashes down.
void achievementsAndFlashesStep(float dt);
// Fills the frame's achievements-and-flashes slot.
void installStateSteps();
