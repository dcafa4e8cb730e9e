#include <algorithm>
#include <array>

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"

namespace {
// stoneBandBlock of every height, so the strata loop picks without branching.
std::array<BlockType, CHUNK_H> stoneBandTable() {
    std::array<BlockType, CHUNK_H> t{};
    for (int y = 0; y < CHUNK_H; ++y) t[y] = stoneBandBlock(y);
    return t;
}
}  // namespace

// Strata, subsurface, surface, water and air of one column. Every cell and
// water byte of the column is written, so the chunk's previous content never
// shows through. The column is written as its runs, bottom to top, so no
// cell asks which run it lies in.
void fillColumn(Chunk& c, int lx, int lz, int wx, int wz, int H, int biome, int wl) {
    static const std::array<BlockType, CHUNK_H> bands = stoneBandTable();
    const int d = subsurfaceDepth(biome);
    const BlockType sub = subsurfaceBlock(biome);
    const BlockType top = surfaceBlock(biome, wl >= H, wl - H);
    const uint32_t hx = static_cast<uint32_t>(wx);
    const uint32_t hz = static_cast<uint32_t>(wz);
    auto put = [&c, lx, lz](int y, BlockType b) { c.set(cellIndex(lx, y, lz), b); };

    put(0, B_STONE);
    // Stone below H - d, with sparse decorative bands fixed by position alone.
    const int strataEnd = std::clamp(H - d, 1, CHUNK_H);
    for (int y = 1; y < strataEnd; ++y) {
        const bool banded = cellHash(hx, hz ^ static_cast<uint32_t>(y), 77777u) % 14u == 0u;
        put(y, banded ? bands[y] : B_STONE);
    }
    // The subsurface up to the surface cell at H - 1.
    const int subEnd = std::clamp(H - 1, strataEnd, CHUNK_H);
    for (int y = strataEnd; y < subEnd; ++y) put(y, sub);
    int y = subEnd;
    if (y == H - 1 && y < CHUNK_H) put(y++, top);
    // Above the surface: water below the water level, air above it.
    const int waterBegin = y, waterEnd = std::clamp(wl, y, CHUNK_H);
    for (; y < waterEnd; ++y) put(y, B_WATER);
    for (; y < CHUNK_H; ++y) put(y, B_AIR);

    // Water levels: full in the water run, 0 elsewhere. A band of sixteen
    // heights with no level memory and no water cell would only be written
    // zeros the store drops: it is passed over.
    for (int y0 = 0; y0 < CHUNK_H; y0 += 16) {
        const bool wet = y0 < waterEnd && y0 + 16 > waterBegin;
        if (!wet && c.waterRow(cellIndex(lx, y0, lz)) == nullptr) continue;
        for (int yy = y0; yy < y0 + 16; ++yy)
            c.setWater(cellIndex(lx, yy, lz), yy >= waterBegin && yy < waterEnd ? 8 : 0);
    }
}
