#pragma once
#include "world/item_type.h"

// The rotating index into a wand's forged gems; shared by every wand, so
// switching between two forged wands continues the count.
extern int g_wandSpellIdx;

// The right press with the selected hotbar item: the fixed-spell wands, the
// spell-forge wands and the MAGIC WAND cast here. False sends the press on to
// the empty hand: any other item, a wand that lacks its world or creatures,
// or a spell-forge wand still cooling.
bool castWand(ItemType item);
