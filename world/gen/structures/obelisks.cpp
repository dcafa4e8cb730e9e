/*
 * Places at most one obelisk per 632-block grid cell. obeliskPhase visits the cells near the
 * chunk, takes a position from the cell hash, tests the ground there, then builds and registers.
 * The position depends on the cell numbers alone, so neighbouring chunks agree on it without
 * sharing state.
 */
#include "world/gen/structures/obelisks.h"

#include <cmath>

#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

// The factor is 1/632. floor, unlike a plain cast, keeps negative coordinates out of cell 0: c =
// -1 gives -1.
int obeliskGridCell(int c) { return static_cast<int>(std::floor(static_cast<float>(c) * 0.0015822785f)); }

bool obeliskInCell(int gx, int gz, int& px, int& pz) {
    const uint32_t h = cellHash(static_cast<uint32_t>(gx), static_cast<uint32_t>(gz), 55901u);
    // One hash value in four leaves the cell empty, with px and pz unwritten. Otherwise the offset
    // is 301 to 330, near the middle of the cell: gx = 1 gives px from 933 to 962.
    if ((h & 3u) == 0) return false;
    px = 632 * gx + static_cast<int>(h % 30u) + 301;
    pz = 632 * gz + static_cast<int>((h >> 8) % 30u) + 301;
    return true;
}

// With S at most 235, the column's top at S + 11 ends no higher than y 246.
bool obeliskGroundAccepts(int S, int wl) { return S > wl + 1 && S < 236; }

void buildObelisk(StructCanvas& cv, int px, int pz, int S) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            cv.set(px + dx, S, pz + dz, B_STONE_BRICKS);
            cv.set(px + dx, S + 1, pz + dz, B_STONE_BRICKS);
        }
    for (int y = S + 2; y <= S + 11; ++y) cv.set(px, y, pz, B_TERRITORY_OBELISK);
    cv.set(px + 1, S + 11, pz, B_STONE_BRICKS);
    cv.set(px - 1, S + 11, pz, B_STONE_BRICKS);
    cv.set(px, S + 11, pz + 1, B_STONE_BRICKS);
    cv.set(px, S + 11, pz - 1, B_STONE_BRICKS);
}

void obeliskPhase(GenContext& ctx) {
    if (!ctx.cfg.starterStructures) return;
    const int X0 = ctx.ox, Z0 = ctx.oz;
    for (int gx = obeliskGridCell(X0 - 20); gx <= obeliskGridCell(X0 + 36); ++gx)
        for (int gz = obeliskGridCell(Z0 - 20); gz <= obeliskGridCell(Z0 + 36); ++gz) {
            int px = 0, pz = 0;
            if (!obeliskInCell(gx, gz, px, pz)) continue;
            if (!ctx.canvas.inside(px, pz)) continue;  // only the chunk holding the column builds it
            const int S = ctx.canvas.height(px, pz);
            if (!obeliskGroundAccepts(S, ctx.wl)) continue;
            buildObelisk(ctx.canvas, px, pz, S);
            // A captured obelisk keeps its owner: insert only where none is.
            ctx.world.registerNeutralObelisk({px, S + 2, pz});
        }
}
