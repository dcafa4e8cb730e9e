/*
 * Raises a trunk, lays two round leaf layers over it and lets strands of up to three leaves hang
 * from the rim.
 */
#include "world/gen/trees/tree_builders.h"
#include "world/gen/trees/tree_writes.h"

void growWillowTree(Chunk& blocks, int x, int z, int base, int height) {
    const int top = base + height;
    if (top > WILLOW_TREE_TOP_LIMIT) return;
    tree_writes::trunkColumn(blocks, x, z, base, top, B_WILLOW_LOG);
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -3; dz <= 3; ++dz) {
            const int d = dx * dx + dz * dz;
            const int cx = x + dx, cz = z + dz;
            // Tested here because the strand loop below writes cells directly, without the
            // clipping that leaf does.
            if (d > 10 || !tree_writes::columnInChunk(cx, cz)) continue;
            tree_writes::leaf(blocks, cx, top, cz, B_WILLOW_LEAVES);
            tree_writes::leaf(blocks, cx, top + 1, cz, B_WILLOW_LEAVES);
            // The ring that hangs strands has d of 8, 9 or 10, such as (2, 2) or (3, 1).
            if (d <= 5) continue;
            // Strands of the outer ring hang until they meet anything but Air.
            for (int y = top - 1; y >= top - 3 && y >= 0; --y) {
                const int i = cellIndex(cx, y, cz);
                if (blocks.get(i) != B_AIR) break;
                blocks.set(i, B_WILLOW_LEAVES);
            }
        }
}
