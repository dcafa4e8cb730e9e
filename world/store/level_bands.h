#pragma once
// Memory for one band of fluid levels (world/store/fluid_levels.h), all zero.
// Bands are pooled beside the chunks (world/store/chunk_memory.cpp): a loader
// that makes hundreds of chunks with water makes no heap call for their
// levels, and trimChunkMemory() hands back the slabs (2 MB) whose bands are
// all free, beyond one kept in reserve. Sanitizer builds use the heap.
#include <cstddef>

constexpr size_t kLevelBandBytes = 4096;
constexpr size_t kKeptLevelBandSlabs = 1;
void* allocLevelBand();
void freeLevelBand(void* p);
