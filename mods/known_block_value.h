#pragma once
// Block values the game knows: the built-in kinds and the registered mod blocks.
// A mod's call naming any other value is refused.
#include <cstddef>
#include <cstdint>

#include "world/block_type.h"

inline bool knownBlockValue(uint16_t block) {
    return block < static_cast<size_t>(BUILTIN_BLOCK_COUNT) + g_dynBlockNames.size();
}
