#pragma once
// The enchanting table's rules apart from its picture.
#include "items/player_inventory.h"

// The enchantment kind a gem gives and the tiers one gem adds; kind 0 for
// anything that makes none (the COMET GEM).
struct GemEnchant {
    uint8_t kind;
    int step;
};
GemEnchant gemEnchant(ItemType gem);
// The gem that gives an enchantment kind back when it is removed.
ItemType gemOfEnchant(int kind);

// The item slot: place, take, or (right button, empty cursor) disenchant.
void enchantItemClick(PlayerInventory& inv, int button);
void enchantSocketClick(PlayerInventory& inv, int socket);
// ENCHANT.
void enchantApply(PlayerInventory& inv);
