#pragma once

// Fills the hook slots of fighting: the left press on creatures and players,
// the right press's creature pick, siege shots, the bow and parry inside the
// player-conditions step, and the projectile step's creature hits.
void installCombat();

// The frame's projectile step: projectiles, confetti and the tornado's pull.
void projectilesStep(float dt);
