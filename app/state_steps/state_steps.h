#pragma once
// The frame's late per-frame upkeep: the PvP cooldown, the five achievements
// that follow from the player's state, and the hit flashes of struck players.

// The PvP attack cooldown runs down.
void guardAndCooldownsStep(float dt);
// Unlocks Max Skill, Jack of All Trades, Deep Diver, Sky Walker and Hoarder
// on the frame their condition first holds, and runs the hit flashes down.
void achievementsAndFlashesStep(float dt);
// Fills the two frame slots.
void installStateSteps();
