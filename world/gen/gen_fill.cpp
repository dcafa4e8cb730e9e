#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"

// Strata, subsurface, surface, water and air of one column. Every cell and
// water byte of the column is written, so the chunk's previous content never
// shows through.
void fillColumn(Chunk& c, int lx, int lz, int wx, int wz, int H, int biome, int wl) {
    const int d = subsurfaceDepth(biome);
    const BlockType sub = subsurfaceBlock(biome);
    const BlockType top = surfaceBlock(biome, wl >= H, wl - H);
    const uint32_t hx = static_cast<uint32_t>(wx);
    const uint32_t hz = static_cast<uint32_t>(wz);

    c.set(cellIndex(lx, 0, lz), B_STONE);
    c.setWater(cellIndex(lx, 0, lz), 0);
    for (int y = 1; y < CHUNK_H; ++y) {
        const int idx = cellIndex(lx, y, lz);
        BlockType b;
        uint8_t level = 0;
        if (y < H - d) {
            // Sparse decorative bands, fixed by position alone.
            b = (cellHash(hx, hz ^ static_cast<uint32_t>(y), 77777u) % 14u == 0u) ? stoneBandBlock(y)
                                                                                 : B_STONE;
        } else if (y < H - 1) {
            b = sub;
        } else if (y == H - 1) {
            b = top;
        } else if (y < wl) {
            b = B_WATER;
            level = 8;
        } else {
            b = B_AIR;
        }
        c.set(idx, b);
        c.setWater(idx, level);
    }
}
