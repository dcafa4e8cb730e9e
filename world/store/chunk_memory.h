#pragma once
// Memory for Chunk objects: 2 MB slabs that the kernel may back with huge
// pages, so a load that makes hundreds of chunks takes a few page faults
// instead of tens of thousands. A freed chunk's pages go back to the system at
// once, and a slab is unmapped with its last chunk. Sanitizer builds use the
// ordinary heap, which they watch.
#include <cstddef>

void* allocChunkMemory(size_t bytes);
void freeChunkMemory(void* p, size_t bytes);
