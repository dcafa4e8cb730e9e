#pragma once

#include "items/upkeep/worn_items.h"

class Player;
class EquipmentManager;

// One frame of the player's own clocks, in order: buffs run down (the stats
// are rebuilt when one ends), invulnerability, passive regeneration (1 HP
// after 4 s unhurt), regeneration buffs, mana, the hurt flash and the
// ability cooldowns. Health never rises above the maximum.
void tickPlayer(Player& p, float dt);

// Rebuilds the derived stats from nothing: the record, then what is worn.
void rebuildStats(Player& p, const EquipmentManager* eq);

// The whole upkeep of one frame: the clocks, the stats rebuilt from nothing,
// the shield guard (`guardHeld`: the raise button is held while walking with
// no panel open) and the power hat's gem. Returns what the worn items do.
WornItems upkeepPlayer(Player& p, EquipmentManager* eq, bool guardHeld, float dt);
