#pragma once
// The three writes of the tree builders.
#include <cassert>

#include "world/chunk.h"

namespace tree_writes {

inline bool columnInChunk(int x, int z) { return (static_cast<unsigned>(x) | static_cast<unsigned>(z)) <= 15u; }

// Trunk cells replace whatever is there. Never clipped: callers keep the
// trunk column inside the chunk and its base at 0 or above.
inline void trunk(Chunk& c, int x, int y, int z, BlockType b) {
    assert(columnInChunk(x, z) && y >= 0 && y < CHUNK_H);
    c.set(cellIndex(x, y, z), b);
}

// Leaves go only into Air inside the chunk: never over a log, terrain, water
// or an earlier leaf. The builders' limits keep y at most 255.
inline void leaf(Chunk& c, int x, int y, int z, BlockType b) {
    if (!columnInChunk(x, z) || y < 0) return;
    const int i = cellIndex(x, y, z);
    if (c.get(i) == B_AIR) c.set(i, b);
}

// Replaces whatever is there, clipped to the chunk like a leaf. False when
// the cell lies outside.
inline bool forced(Chunk& c, int x, int y, int z, BlockType b) {
    if (!columnInChunk(x, z) || y < 0) return false;
    c.set(cellIndex(x, y, z), b);
    return true;
}

inline void trunkColumn(Chunk& c, int x, int z, int base, int top, BlockType log) {
    for (int y = base; y < top; ++y) trunk(c, x, y, z, log);
}

}  // namespace tree_writes
