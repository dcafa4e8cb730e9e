// The barn: a plank barn with a wide doorway, a dirt floor, stalls and a
// trough. No one lives there: it reports no resident and holds no chest.
#include "world/gen/villages/village.h"

void VillageBuilder::barn(int x, int y, int z) {
    if (!holdsAny(x, z, -6, 6, -4, 4)) return;
    const glm::ivec3 o{x, y, z};
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    box(o, -5, 5, 1, 12, -4, 4, B_AIR);
    pierRing(x, y, z, 5, 4);
    box(o, -5, 5, 0, 0, -4, 4, B_DIRT);
    box(o, -5, 5, 1, 5, -4, -4, B_OAK_PLANKS);
    box(o, -5, 5, 1, 5, 4, 4, B_OAK_PLANKS);
    box(o, -5, -5, 1, 5, -4, 4, B_OAK_PLANKS);
    box(o, 5, 5, 1, 5, -4, 4, B_OAK_PLANKS);
    for (int dx = -5; dx <= 5; dx += 5)
        for (int dz = -4; dz <= 4; dz += 8) box(o, dx, dx, 1, 5, dz, dz, B_DARK_OAK_LOG);
    box(o, -2, 2, 1, 4, -4, -4, B_AIR);
    for (int i = 0; i < 4; ++i) {  // rows dz = +-3, +-2, +-1 at dy 6..8, the ridge dz 0 at dy 9
        box(o, -6, 6, 6 + i, 6 + i, i - 3, i - 3, B_WOOD_TOP);
        box(o, -6, 6, 6 + i, 6 + i, 3 - i, 3 - i, B_WOOD_TOP);
    }
    box(o, -4, 4, 1, 1, 3, 3, B_FENCE);
    at(-3, 1, 2, B_DIRT);
    at(3, 1, 2, B_DIRT);
    at(-3, 2, 2, B_WOOD);
    at(3, 2, 2, B_WOOD);
    // Trough water as a block kind alone, like the pond's.
    at(0, 1, 2, B_WATER);
    at(-4, 1, -2, B_DIRT);
    at(3, 1, -2, B_DIRT);
    at(-3, 1, -2, B_WOOD);
    at(4, 1, -2, B_WOOD);
    for (int sx = -4; sx <= 4; sx += 8)
        for (int sz = -3; sz <= 3; sz += 6) at(sx, 4, sz, B_TORCH);
}
