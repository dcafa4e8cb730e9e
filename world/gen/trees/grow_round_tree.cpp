/*
 * Raises a trunk and sets the whole canopy above its last log, finishing with the cap.
 */
#include "world/gen/trees/tree_builders.h"
#include "world/gen/trees/tree_writes.h"

void growRoundTree(Chunk& blocks, int x, int z, int base, BlockType log, BlockType leaf, int height) {
    const int top = base + height;
    if (top > ROUND_TREE_TOP_LIMIT) return;
    tree_writes::trunkColumn(blocks, x, z, base, top, log);
    for (int y = top; y <= top + 1; ++y)
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz)
                if (dx * dx + dz * dz <= 5) tree_writes::leaf(blocks, x + dx, y, z + dz, leaf);
    for (int y = top + 2; y <= top + 3; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) tree_writes::leaf(blocks, x + dx, y, z + dz, leaf);
    // One cell above the last leaves; the result can be ignored because the trunk's column is
    // inside the chunk.
    tree_writes::forced(blocks, x, top + 4, z, B_SNOW);
}
