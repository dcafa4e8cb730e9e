#pragma once
// Memory for Chunk objects: 2 MB slabs that the kernel may back with huge
// pages, so a load that makes hundreds of chunks takes a few page faults
// instead of tens of thousands. A slab goes back to the system once its last
// chunk is freed. Sanitizer builds use the ordinary heap, which they watch.
#include <cstddef>

void* allocChunkMemory(size_t bytes);
void freeChunkMemory(void* p, size_t bytes);
