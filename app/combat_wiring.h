#pragma once

// Fills the hook slots of fighting: the left press on creatures and players,
// the right press's creature pick, siege shots, the bow and parry inside the
// player-conditions step, and the projectile step with its creature hits.
void installCombat();
