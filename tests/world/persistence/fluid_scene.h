#pragma once
#include <mutex>

#include "support/world_fixture.h"

// Fluid levels and blocks read under the chunk lock, for checking a scene.
inline uint8_t waterLevelAt(World& w, int x, int y, int z) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = w.findChunkLocked(cx, cz);
    return c ? c->water(cellIndex(lx, y, lz)) : 0;
}

inline uint8_t lavaLevelAt(World& w, int x, int y, int z) {
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* c = w.findChunkLocked(cx, cz);
    return c ? c->lava(cellIndex(lx, y, lz)) : 0;
}

// Fills the box [x0,x1] x [y0,y1] x [z0,z1] with one block, chunks created as needed.
inline void fillBox(World& w, int x0, int y0, int z0, int x1, int y1, int z1, BlockType b) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) poke(w, x, y, z, b);
}
