#pragma once
// Helpers for generation tests: fresh chunks and a digest of their content.
#include <cstdint>
#include <memory>

#include "world/chunk.h"
#include "world/world.h"

inline std::unique_ptr<Chunk> generatedChunk(World& w, int cx, int cz) {
    auto c = std::make_unique<Chunk>(ChunkPos{cx, cz});
    w.generateChunk(*c);
    return c;
}

// FNV-1a over cells, water and lava levels, the parts of a chunk generation writes.
inline uint64_t chunkDigest(const Chunk& c, uint64_t h = 1469598103934665603ull) {
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        uint16_t b = c.get(i);
        h = (h ^ (b & 0xff)) * 1099511628211ull;
        h = (h ^ (b >> 8)) * 1099511628211ull;
        h = (h ^ c.water(i)) * 1099511628211ull;
        h = (h ^ c.lava(i)) * 1099511628211ull;
    }
    return h;
}

inline bool sameContent(const Chunk& a, const Chunk& b) {
    for (int i = 0; i < CHUNK_CELLS; ++i)
        if (a.get(i) != b.get(i) || a.water(i) != b.water(i) || a.lava(i) != b.lava(i)) return false;
    return true;
}
