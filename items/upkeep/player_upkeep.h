#pragma once

class Player;
class EquipmentManager;

// One frame of the player's own clocks, in order: buffs run down (the stats
// are rebuilt when one ends), invulnerability, passive regeneration (1 HP
// after 4 s unhurt), regeneration buffs, mana, the hurt flash and the
// ability cooldowns. Health never rises above the maximum.
void tickPlayer(Player& p, float dt);

// Rebuilds the derived stats from nothing: the record, then what is worn.
void rebuildStats(Player& p, const EquipmentManager* eq);
