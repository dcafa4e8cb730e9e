/*
 * Raises a trunk, then fills a leaf canopy that starts beside its last log and ends two cells
 * above top.
 */
#include "world/gen/trees/tree_builders.h"
#include "world/gen/trees/tree_writes.h"

void growTree(Chunk& blocks, int x, int z, int base, BlockType log, BlockType leaf, int height, int size) {
    const int top = base + height;
    if (top > TREE_TOP_LIMIT) return;
    tree_writes::trunkColumn(blocks, x, z, base, top, log);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -1; dy <= 2; ++dy)
            for (int dz = -2; dz <= 2; ++dz) {
                // The layer term in single precision, truncated: 0, 0, 0, 2.
                const int layer = static_cast<int>(static_cast<float>(dy * dy) * 0.6f);
                // With size 5 the lower three layers lose only their corners, and the top one
                // shrinks to 3 by 3.
                if (dx * dx + dz * dz + layer <= size) tree_writes::leaf(blocks, x + dx, top + dy, z + dz, leaf);
            }
}
