/*
 * Grows the bamboo around a player. Each column is summed up in a small Stalk under the chunk
 * lock, the checks run on that copy, and new cells go through setBlock. A Stalk left at top -1
 * means there is nothing to grow.
 */
#include <cmath>

#include "world/chunk_distance.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

namespace {
// The bamboo stalk that tops a column, read under chunkMutex.
struct Stalk {
    int top = -1;
    int bottom = -1;
    bool airAbove = false;
};

Stalk findStalk(const Chunk& c, int lx, int lz) {
    Stalk s;
    int y = 254;
    while (y >= 1 && c.get(cellIndex(lx, y, lz)) == B_AIR) --y;
    if (y < 1 || c.get(cellIndex(lx, y, lz)) != B_BAMBOO) return s;
    int top = y;
    while (top < 255 && c.get(cellIndex(lx, top + 1, lz)) == B_BAMBOO) ++top;
    if (top >= 255) return s;  // a stalk reaching the ceiling stays as it is
    int bottom = y;
    while (bottom > 0 && c.get(cellIndex(lx, bottom - 1, lz)) == B_BAMBOO) --bottom;
    s.top = top;
    s.bottom = bottom;
    // Can be false only for a top at 254: for a lower one the scan down has already passed Air
    // above it.
    s.airAbove = c.get(cellIndex(lx, top + 1, lz)) == B_AIR;
    return s;
}
}  // namespace

// Every stalk within 40 blocks grows by the same 1 or 2 cells each pass, up
// to 14 blocks.
void World::growBamboo(const glm::vec3& playerPos) {
    if (!std::isfinite(playerPos.x) || !std::isfinite(playerPos.z)) return;
    const int bx = blockOfCoord(playerPos.x), bz = blockOfCoord(playerPos.z);
    for (int X = bx - 40; X <= bx + 40; ++X) {
        for (int Z = bz - 40; Z <= bz + 40; ++Z) {
            int cx, cz, lx, lz;
            worldToChunk(X, Z, cx, cz, lx, lz);
            Stalk s;
            {
                // Held for the scan alone: setBlock locks the same mutex, so growing inside this
                // block would deadlock.
                std::lock_guard<std::mutex> lk(chunkMutex);
                const Chunk* c = findChunkLocked(cx, cz);
                if (!c || !c->genDone.load(std::memory_order_acquire)) continue;
                s = findStalk(*c, lx, lz);
            }
            if (s.top < 0 || s.top - s.bottom > 12 || !s.airAbove) continue;
            const int g = static_cast<int>(cellHash(static_cast<uint32_t>(X), static_cast<uint32_t>(Z), 77213u) % 2u) + 1;
            for (int d = 1; d <= g; ++d) {
                // With bottom 60 and top 72 the first new cell gives 73 - 60 = 13, the 14th block;
                // a second would give 14 and stops here.
                if (s.top + d > 255 || s.top + d - s.bottom > 13) break;
                setBlock(X, s.top + d, Z, B_BAMBOO);
            }
        }
    }
}
