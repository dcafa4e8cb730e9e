#pragma once

// The coin value the hotbar's tooltip shows for a block kind (1 for a number
// that names no block kind).
int goldValueOfBlockId(int block);

// Fills the slots through which the game reaches the guild registry, the
// market, reputation and notoriety: a murdered
// Human's notoriety, the player's guild for placing, devices and the
// territory rules, guards fallen in guild wars, the Trade Post blocks, and
// the guild and reputation files at every save (reputation at shutdown too).
void installEconomy();

// Shutdown: "saves/reputation.json" (the server files' rules apply, so a game
// that does not hold them leaves the host's file alone).
void writeReputation();
