// The watchtower (house type 4): three storeys on a solid footing, banded
// walls, one ladder through every floor, merlons and a chest on top.
#include "world/gen/villages/village.h"

ChestContents watchtowerChest(uint32_t hash) {
    return chestOfStacks({{B_IRON_ORE, 8 + (hash & 7u)}, {B_TORCH, 6u}, {B_APPLE, 4 + ((hash >> 4) & 3u)}});
}

void VillageBuilder::house4(int x, int y, int z, uint32_t hash) {
    if (!holdsAny(x, z, -3, 3, -3, 3)) return;
    const glm::ivec3 o{x, y, z};
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    box(o, -3, 3, 1, 24, -3, 3, B_AIR);
    // The footing fills every column, the shaft too: it is the ground floor.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) pier(x + dx, y, z + dz);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) {
            if (dx != -2 && dx != 2 && dz != -2 && dz != 2) continue;
            for (int dy = 1; dy <= 18; ++dy) at(dx, dy, dz, dy % 3 == 0 ? B_COBBLESTONE : B_STONE_BRICKS);
        }
    for (int dy = 6; dy <= 18; dy += 6) box(o, -1, 1, dy, dy, -1, 1, B_OAK_PLANKS);
    const int middles[4][2] = {{0, -2}, {0, 2}, {-2, 0}, {2, 0}};
    for (int w = 5; w <= 17; w += 6)
        for (const auto& m : middles) box(o, m[0], m[0], w, w + 1, m[1], m[1], B_AIR);
    for (int dx = -2; dx <= 2; dx += 2)
        for (int dz = -2; dz <= 2; dz += 2)
            if (dx != 0 || dz != 0) at(dx, 19, dz, B_STONE_BRICKS);
    box(o, 0, 0, 1, 18, 1, 1, B_LADDER);
    box(o, 0, 0, 1, 2, 2, 2, B_AIR);
    chest({x - 1, y + 19, z - 1}, watchtowerChest(hash));
    for (int dy = 7; dy <= 19; dy += 6) at(0, dy, 0, B_COPPER_LAMP_LIT);
    reportResident(x, y, z);
}
