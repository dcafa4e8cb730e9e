#pragma once

// Fills the survival slots (the Radiant sparkles into the confetti) and the
// held-consumable road.
void installSurvivalRules();

// The frame's survival steps over the running game: death and respawn, the
// player's conditions, upkeep (stats and worn items), and the periodic sends
// of the equipment's look, the stats and the inventory to the other players.
void deathStep(float dt);
void playerConditionsStep(float dt);
void playerUpkeep(float dt);
void sendEquipment();
void sendStats();
void sendInventory();
