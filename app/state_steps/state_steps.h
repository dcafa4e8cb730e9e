#pragma once
// The frame's late per-frame upkeep: the pickpocket and PvP strike
// cooldowns, the five achievements that follow from the player's state, the
// hit flashes of struck players and the other players' pickpocket marks.

// Unlocks Max Skill, Jack of All Trades, Deep Diver, Sky Walker and Hoarder
// on the frame their condition first holds, runs the hit flashes down and
// clears each other player's pickpocket mark when its timer runs out.
void achievementsAndFlashesStep(float dt);
// The pickpocket and PvP strike cooldowns lose dt while above 0 (the frame
// counts them here only).
void cooldownsStep(float dt);
