#pragma once

// Fills the frame's survival slots (death and respawn, the player's
// conditions with the Radiant sparkles into the confetti, upkeep and the
// periodic sends) and the held-consumable road.
void installSurvivalRules();
