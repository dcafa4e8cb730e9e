#pragma once
#include <cstdint>

#include "world/block_type.h"

// A block value read from a file: values no table names (a mod that is gone,
// a damaged file) become Air.
inline BlockType knownBlock(uint32_t v) {
    const uint32_t limit = BUILTIN_BLOCK_COUNT + static_cast<uint32_t>(g_dynBlockNames.size());
    return v < limit ? static_cast<BlockType>(v) : B_AIR;
}
