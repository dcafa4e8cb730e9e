#pragma once
// Memory for Chunk objects: 2 MB slabs that the kernel may back with huge
// pages, so a load that makes hundreds of chunks takes a few page faults
// instead of tens of thousands.
//
// Freeing a chunk makes no system call: its slot is kept, pages and all, for
// the next chunk (streaming frees chunks at one edge as it makes them at the
// other). trimChunkMemory() hands back what is kept beyond a small reserve,
// in batches: one munmap per empty slab and one madvise per run of adjacent
// free slots, made outside the allocator's lock. Each such call splits a huge
// page or flushes every core's TLB, so it runs where no frame waits on it:
// idle generation workers and a world's teardown.
//
// Sanitizer builds use the ordinary heap, which they watch; there the pool
// keeps nothing and trimming does nothing.
#include <cstddef>

void* allocChunkMemory(size_t bytes);
void freeChunkMemory(void* p, size_t bytes);

// Freed chunk slots kept resident for reuse after a trim (about 8 MB).
constexpr size_t kKeptChunkSlots = 64;

// Returns the memory of freed chunks beyond `keepSlots` slots to the system.
// Cheap when there is nothing to return; two trims at once do not wait on
// each other (the second returns at once).
void trimChunkMemory(size_t keepSlots = kKeptChunkSlots);

struct ChunkMemoryStats {
    bool pooled = false;    // false in sanitizer builds (ordinary heap)
    size_t slabs = 0;       // slabs mapped
    size_t liveSlots = 0;   // slots holding a chunk
    size_t keptSlots = 0;   // free slots whose pages are still resident
};
ChunkMemoryStats chunkMemoryStats();
