#pragma once
#include <cstddef>
#include <string>

// What the exchange's typed fields take, one character at a time: a search
// a few dozen characters long, a quantity of up to six digits (999999 of an
// item) and a price of up to five whole digits and four decimals (the
// places the offers show), with one dot.
inline constexpr size_t GE_SEARCH_MAX = 32;
inline constexpr size_t GE_QTY_DIGITS = 6;
inline constexpr size_t GE_PRICE_WHOLE_DIGITS = 5;
inline constexpr size_t GE_PRICE_DECIMALS = 4;

// Whether each field, holding `text`, takes the typed character `c`.
bool geSearchTakes(const std::string& text, char c);
bool geQtyTakes(const std::string& text, char c);
bool gePriceTakes(const std::string& text, char c);
