#pragma once
#include <cstddef>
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
// The owner types a price of up to five digits (99999 gold: as much as the
// row shows, with the caret and its "g", beside its button).
inline constexpr size_t SHOP_PRICE_DIGITS = 5;
// Whether the owner's price text takes the typed character `c`: a digit
// while it holds fewer than SHOP_PRICE_DIGITS.
bool shopPriceTakes(const std::string& text, char c);
