#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"

// Stone from y 0 to the water level, Grass right above it, nothing else; no
// water.
void fillFlatWorld(GenContext& ctx) {
    const int wl = ctx.wl;
    const int height = flatColumnHeight(wl);
    for (int lx = 0; lx < 16; ++lx) {
        for (int lz = 0; lz < 16; ++lz) {
            ctx.heightMap[lx][lz] = height;
            ctx.biomeMap[lx][lz] = BIOME_PLAINS;
            for (int y = 0; y < CHUNK_H; ++y) {
                const int idx = cellIndex(lx, y, lz);
                BlockType b = B_AIR;
                if (y <= wl) b = B_STONE;
                else if (y == wl + 1) b = B_GRASS;
                ctx.chunk.set(idx, b);
                ctx.chunk.setWater(idx, 0);
            }
        }
    }
}
