#include <algorithm>

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"

// Strata, subsurface, surface, water and air of one column. Every cell and
// water byte of the column is written, so the chunk's previous content never
// shows through. The column is written as its runs, bottom to top, so no
// cell asks which run it lies in.
void fillColumn(Chunk& c, int lx, int lz, int wx, int wz, int H, int biome, int wl) {
    const int d = subsurfaceDepth(biome);
    const BlockType sub = subsurfaceBlock(biome);
    const BlockType top = surfaceBlock(biome, wl >= H, wl - H);
    const uint32_t hx = static_cast<uint32_t>(wx);
    const uint32_t hz = static_cast<uint32_t>(wz);
    auto put = [&c, lx, lz](int y, BlockType b, uint8_t level) {
        const int idx = cellIndex(lx, y, lz);
        c.set(idx, b);
        c.setWater(idx, level);
    };

    put(0, B_STONE, 0);
    // Stone below H - d, with sparse decorative bands fixed by position alone.
    const int strataEnd = std::clamp(H - d, 1, CHUNK_H);
    for (int y = 1; y < strataEnd; ++y)
        put(y,
            (cellHash(hx, hz ^ static_cast<uint32_t>(y), 77777u) % 14u == 0u) ? stoneBandBlock(y) : B_STONE, 0);
    // The subsurface up to the surface cell at H - 1.
    const int subEnd = std::clamp(H - 1, strataEnd, CHUNK_H);
    for (int y = strataEnd; y < subEnd; ++y) put(y, sub, 0);
    int y = subEnd;
    if (y == H - 1 && y < CHUNK_H) put(y++, top, 0);
    // Above the surface: water below the water level, air above it.
    const int waterEnd = std::clamp(wl, y, CHUNK_H);
    for (; y < waterEnd; ++y) put(y, B_WATER, 8);
    for (; y < CHUNK_H; ++y) put(y, B_AIR, 0);
}
