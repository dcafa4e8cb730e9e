#pragma once
#include <cstdint>
#include <string>

#include "core/npc_types.h"

// Rules of the shop screen that the trades share.

// A row is offered when it holds a block or an item and at least one of it.
inline bool shopRowOffered(const ShopSlot& s) { return s.count >= 1 && !s.empty(); }
// The TRADING level a merchant's row asks for: rows 0-2 level 1, 3-11 level 5,
// 12 and up level 10.
int shopRowLevel(int row);
// What a merchant row priced `price` costs the player with the price factor
// `mult`: rounded to the nearest coin, at least 1, never past the int range.
int merchantPrice(int32_t price, float mult);
// The owner's price text as a price: its whole part, 1 when it is not a
// non-negative number.
int listingPrice(const std::string& text);
