/*
 * Holds two separate passes over one chunk. The first empties water cells lying below the column's
 * height, and the second searches each column's low Air runs and sets a single lava cell, bedded
 * in lava rock, at the bottom of those that qualify.
 */
#include "world/gen/underground/underground.h"

void trappedWaterCleanup(GenContext& ctx) {
    Chunk& c = ctx.chunk;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            // A crater lake's water is meant to stand below the column's height.
            if (ctx.craterLake[lx][lz]) continue;
            // The cap keeps y inside the chunk; water from H - 1 upward is left in place.
            const int H = ctx.heightMap[lx][lz] > CHUNK_H ? CHUNK_H : ctx.heightMap[lx][lz];
            for (int y = 1; y <= H - 2; ++y) {
                const int idx = cellIndex(lx, y, lz);
                const BlockType b = c.get(idx);
                if (b != B_WATER && b != B_SWAMP_WATER) continue;
                c.set(idx, B_AIR);
                c.setWater(idx, 0);
            }
        }
}

namespace {
constexpr int POOL_Y0 = 8;
constexpr int POOL_Y1 = 30;
}  // namespace

void deepLavaPools(GenContext& ctx) {
    Chunk& c = ctx.chunk;
    auto at = [&c](int x, int y, int z) { return c.get(cellIndex(x, y, z)); };
    auto inside = [](int x, int z) { return x >= 0 && x < 16 && z >= 0 && z < 16; };
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            int y = POOL_Y0;
            while (y <= POOL_Y1) {
                if (at(lx, y, lz) != B_AIR) {
                    ++y;
                    continue;
                }
                // Counting stops at POOL_Y1, so a run starting at y 28 can still reach the three
                // cells a pool needs, but one starting at 29 cannot.
                int run = 0;
                while (y + run <= POOL_Y1 && at(lx, y + run, lz) == B_AIR) ++run;
                const int next = y + run;  // the run's top
                // Can be Air only when y is 8, since any later run starts right above a filled
                // cell.
                const BlockType floor = at(lx, y - 1, lz);
                const bool site = run >= 3 && floor != B_AIR && floor != B_WATER && floor != B_SWAMP_WATER &&
                                  ((lx > 0 && at(lx - 1, y, lz) == B_AIR) || (lx < 15 && at(lx + 1, y, lz) == B_AIR) ||
                                   (lz > 0 && at(lx, y, lz - 1) == B_AIR) || (lz < 15 && at(lx, y, lz + 1) == B_AIR));
                if (site) {
                    const int idx = cellIndex(lx, y, lz);
                    c.set(idx, B_LAVA);
                    c.setLava(idx, 7);
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dz = -1; dz <= 1; ++dz) {
                            const int nx = lx + dx, nz = lz + dz;
                            if ((dx == 0 && dz == 0) || !inside(nx, nz)) continue;
                            // Walls the lava in at its own level. A neighbouring column scanned
                            // later then finds its Air starting one cell higher.
                            if (at(nx, y, nz) == B_AIR) c.set(cellIndex(nx, y, nz), B_LAVA_ROCK);
                            // Lava is spared because it may be the pool of a neighbouring column,
                            // one level down.
                            const BlockType under = at(nx, y - 1, nz);
                            if (under != B_AIR && under != B_LAVA_ROCK && under != B_LAVA)
                                c.set(cellIndex(nx, y - 1, nz), B_LAVA_ROCK);
                        }
                    if (floor != B_LAVA) c.set(cellIndex(lx, y - 1, lz), B_LAVA_ROCK);
                }
                // Skips the whole run, so it gets at most one pool and the loop always moves up.
                y = next;
            }
        }
}
