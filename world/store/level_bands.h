#pragma once
// Memory for one band of fluid levels (world/store/fluid_levels.h), all zero.
// Bands are pooled beside the chunks (world/store/chunk_memory.cpp): a loader
// that makes hundreds of chunks with water makes no heap call for their
// levels, and trimChunkMemory() hands back the pages of freed bands beyond a
// reserve (about 2 MB), which come back zero. Sanitizer builds use the heap.
#include <cstddef>

constexpr size_t kLevelBandBytes = 4096;
constexpr size_t kKeptLevelBands = 512;
void* allocLevelBand();
void freeLevelBand(void* p);
