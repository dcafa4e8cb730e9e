#pragma once
#include <cstdint>

#include "world/item_type.h"

// "Items Cooked": one for each cooked food item the player takes out of a
// cooking station (a furnace, a cauldron or a campfire). Saved with the other
// lifetime counters in the player file.
extern int32_t g_cookCount;

// How many the "Seasoned Chef" achievement asks for, and its place in the table.
constexpr int COOKED_FOR_SEASONED_CHEF = 20;
constexpr int ACH_SEASONED_CHEF = 19;

// Food that cooking made: COOKED FISH, COOKED MEAT and hot coffee. Raw food,
// ingots and the halves of a split chocolate bar are not.
bool isCookedFood(ItemType item);

// The player took `count` of `item` out of a cooking station: cooked food
// adds to the counter and unlocks "Seasoned Chef" once it reaches its
// threshold; anything else, or a count below 1, changes nothing.
void countCookedTake(ItemType item, int count);
