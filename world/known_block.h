#pragma once
#include <cstdint>

#include "world/block_type.h"

// Block values below this one are named by a table.
inline uint32_t knownBlockLimit() { return BUILTIN_BLOCK_COUNT + static_cast<uint32_t>(g_dynBlockNames.size()); }
// A block value read from a file: values no table names (a mod that is gone,
// a damaged file) become Air.
inline BlockType knownBlock(uint32_t v) { return v < knownBlockLimit() ? static_cast<BlockType>(v) : B_AIR; }
