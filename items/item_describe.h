#pragma once
#include <cstdint>
#include <string>

#include "world/item_type.h"

// The multi-line description of an item ("\n" between lines): name, tier and
// every non-zero stat, then the imbue effects named by imbueBits. Values with
// no definition (0, 149, anything above 176) give the empty string.
std::string formatItemStats(int item, uint32_t imbueBits);

// A count in at most five characters: 999, 1.5k, 10k, 1.5M, 25M, 2.0B.
std::string formatCount(int count);

// "I" to "V" for 1-5; "" otherwise.
const char* romanNumeral(int n);
