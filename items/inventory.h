#pragma once
#include <string>
#include <vector>

#include "world/block_type.h"

// Names of blocks registered by mods, in registration order (value - 397).
extern std::vector<std::string> g_dynBlockNames;

struct Inventory {
    // Display names of the built-in block kinds; entry 314 is empty.
    static const char* const BLOCK_NAMES[BUILTIN_BLOCK_COUNT];
};

// Display name of any block value: built-in table, then mod names; "" when unknown.
const char* blockName(BlockType b);
