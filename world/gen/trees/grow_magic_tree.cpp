/*
 * Builds a trunk, a leaf ball around its top, then branches of two or three logs, each ending in a
 * smaller ball. Branch logs replace crown leaves in their way, while the tip balls fill only the
 * Air still left.
 */
#include "world/gen/trees/tree_builders.h"
#include "world/gen/trees/tree_writes.h"

namespace {
void leafBall(Chunk& c, int cx, int cy, int cz, int r, int bound) {
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            for (int dz = -r; dz <= r; ++dz)
                if (dx * dx + dy * dy + dz * dz <= bound) tree_writes::leaf(c, cx + dx, cy + dy, cz + dz, B_MAGIC_LEAVES);
}
}  // namespace

void growMagicTree(Chunk& blocks, int x, int z, int base, int height, uint32_t hash) {
    const int top = base + height;
    if (top > MAGIC_TREE_TOP_LIMIT) return;
    tree_writes::trunkColumn(blocks, x, z, base, top, B_MAGIC_LOG);
    leafBall(blocks, x, top + 2, z, 3, 10);

    static constexpr int kDir[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    const int branches = static_cast<int>(hash % 3u) + 4;
    for (int i = 0; i < branches; ++i) {
        const int sx = kDir[i][0], sz = kDir[i][1];
        const int rise = i < 2 ? 1 : 0;
        // Starts cycle through top - 1, top - 2 and top - 3, so branch 4 leaves at top - 2.
        const int start = top - 1 - (i % 3);
        // Length uses the even bit 4i and ball size the odd bit 2i + 1, so no bit serves both.
        const int len = 2 + static_cast<int>((hash >> (4 * i)) & 1u);
        bool whole = true;
        for (int k = 1; k <= len && whole; ++k)
            whole = tree_writes::forced(blocks, x + k * sx, start + k * rise, z + k * sz, B_MAGIC_LOG);
        if (!whole) continue;  // a branch leaving the chunk ends there, ball and all
        const bool big = ((hash >> (2 * i + 1)) & 1u) != 0;
        leafBall(blocks, x + len * sx, start + len * rise, z + len * sz, big ? 2 : 1, big ? 5 : 2);
    }
}
