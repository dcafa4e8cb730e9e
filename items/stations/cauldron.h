#pragma once
// What a press on the cauldron's herb slots and BREW does, apart from where
// they are; the status line says what happened.
#include "items/player_inventory.h"

// A herb slot: the cursor's herb in (the old one back to the bag), or with
// an empty cursor the herb back to the bag.
void cauldronHerbClick(PlayerInventory& inv, int32_t& herb);
// BREW: starts the brew of the two herbs' recipe.
void cauldronBrewClick(PlayerInventory& inv, CauldronContents& c);
