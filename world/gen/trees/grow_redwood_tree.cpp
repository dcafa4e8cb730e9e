/*
 * Sets a trunk and stacks round leaf layers from its top upward, so the leaves begin one cell
 * above the last log.
 */
#include "world/gen/trees/tree_builders.h"
#include "world/gen/trees/tree_writes.h"

void growRedwoodTree(Chunk& blocks, int x, int z, int base, int height) {
    const int top = base + height;
    if (top > REDWOOD_TREE_TOP_LIMIT) return;
    tree_writes::trunkColumn(blocks, x, z, base, top, B_REDWOOD_LOG);
    // Layers narrowing upward: (first dy, last dy, reach, bound on dx² + dz²).
    static constexpr int kLayers[3][4] = {{0, 1, 3, 10}, {2, 3, 2, 5}, {4, 4, 1, 2}};
    // In the widest layers (3, 1) gives 10 and stays, while (3, 2) gives 13 and is dropped.
    for (const auto& L : kLayers)
        for (int dy = L[0]; dy <= L[1]; ++dy)
            for (int dx = -L[2]; dx <= L[2]; ++dx)
                for (int dz = -L[2]; dz <= L[2]; ++dz)
                    if (dx * dx + dz * dz <= L[3]) tree_writes::leaf(blocks, x + dx, top + dy, z + dz, B_REDWOOD_LEAVES);
}
