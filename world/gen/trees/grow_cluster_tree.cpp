/*
 * Grows a trunk, closes a leaf box of five layers around its upper end and pushes small leaf balls
 * out through the box's sides. The trunk has to come first: leaves only fill Air, so the crown
 * forms around the logs.
 */
#include "world/gen/trees/tree_builders.h"
#include "world/gen/trees/tree_writes.h"

void growClusterTree(Chunk& blocks, int x, int z, int base, int height) {
    const int top = base + height;
    if (top > CLUSTER_TREE_TOP_LIMIT) return;
    tree_writes::trunkColumn(blocks, x, z, base, top, B_CLUSTER_LOG);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -1; dy <= 3; ++dy)
            for (int dz = -2; dz <= 2; ++dz) {
                const bool corner = (dx == 2 || dx == -2) && (dz == 2 || dz == -2);
                // Only the lowest and highest layers lose their corners, which rounds the box.
                if (corner && (dy == -1 || dy == 3)) continue;
                tree_writes::leaf(blocks, x + dx, top + dy, z + dz, B_CLUSTER_LEAVES);
            }
    // x + z has the parity of the world sum (chunk origins are multiples of 16).
    static constexpr int kBalls[4][3] = {{2, -1, 0}, {-2, 0, 1}, {0, -2, -2}, {1, 0, -2}};
    // An odd sum drops the last ball, the one at (1, 0, -2).
    const int balls = ((x + z) & 1) == 0 ? 4 : 3;
    for (int i = 0; i < balls; ++i)
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 1; ++b)
                for (int c = -1; c <= 1; ++c)
                    if (a * a + b * b + c * c <= 2)
                        tree_writes::leaf(blocks, x + kBalls[i][0] + a, top + kBalls[i][1] + b, z + kBalls[i][2] + c,
                                          B_CLUSTER_LEAVES);
}
