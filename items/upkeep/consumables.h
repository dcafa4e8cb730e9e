#pragma once
#include <cstdint>
#include <functional>

#include "world/item_type.h"

class Player;
struct Inventory;

// What a used consumable tells others; until filled, nobody hears of it.
struct ConsumeHooks {
    std::function<void(uint16_t item, int x, int y, int z)> itemUsed = [](auto&&...) {};  // the mods
    std::function<void()> playEat = [] {};
};

// The Cooking experience eating a food gives: COOKED FISH 25, COOKED MEAT 20,
// POTATO 15, anything else none.
float cookingXpOf(ItemType item);

// Eats or drinks the consumable in the selected hotbar slot. Only a use that
// had an effect (Player::useItem) takes one from the slot, gives the Cooking
// experience and plays the sound; otherwise nothing is used up and false
// tells the press to go on to the creature and block roads.
bool useHeldConsumable(Player& p, Inventory& hotbar, ItemType item, const ConsumeHooks& hooks);
