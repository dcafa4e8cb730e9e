// The forge (house type 1): open front, flat roof with battlements, a lava
// hearth in an obsidian bed under a stone hood and flue.
#include "world/gen/villages/village.h"

ChestContents forgeChest(uint32_t hash) {
    return chestOfStacks({{B_IRON_ORE, 16 + (hash & 7u)},
                          {B_COAL_ORE, 12 + ((hash >> 3) % 6u)},
                          {B_GOLD_ORE, 4 + ((hash >> 6) % 3u)},
                          {B_COPPER_ORE, 8 + ((hash >> 9) & 3u)}});
}

void VillageBuilder::house1(int x, int y, int z, uint32_t hash) {
    if (!holdsAny(x, z, -4, 4, -4, 4)) return;
    const glm::ivec3 o{x, y, z};
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    box(o, -4, 4, 1, 10, -4, 4, B_AIR);
    pierRing(x, y, z, 4, 4);
    box(o, -4, 4, 0, 0, -4, 4, B_COBBLESTONE);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            if (dx != -4 && dx != 4 && dz != -4 && dz != 4) continue;
            const bool doorway = dz == -4 && dx >= -3 && dx <= 3;  // seven wide, two high
            for (int dy = doorway ? 3 : 1; dy <= 4; ++dy) at(dx, dy, dz, B_STONE_BRICKS);
        }
    for (int sx = -4; sx <= 4; sx += 8)
        for (int sz = -4; sz <= 4; sz += 8) box(o, sx, sx, 1, 4, sz, sz, B_DARK_OAK_LOG);
    box(o, -4, 4, 5, 5, -4, 4, B_STONE_BRICKS);
    for (int i = -4; i <= 4; i += 2) {
        at(i, 6, -4, B_STONE_BRICKS);
        at(i, 6, 4, B_STONE_BRICKS);
        at(-4, 6, i, B_STONE_BRICKS);
        at(4, 6, i, B_STONE_BRICKS);
    }
    at(-2, 0, 2, B_OBSIDIAN);
    // The lava's level comes with its block, so only the chunk holding the hearth writes one.
    cv_.setWithLevels(x - 2, y + 1, z + 2, B_LAVA);
    at(-2, 2, 2, B_STONE_BRICKS);
    at(-2, 3, 2, B_STONE_BRICKS);
    box(o, -2, -2, 4, 12, 3, 3, B_STONE_BRICKS);
    at(1, 1, 1, B_IRON_BLOCK);
    at(2, 1, 1, B_WOOD_TOP);
    at(2, 1, 3, B_IRON_BLOCK);
    chest({x + 3, y + 1, z + 3}, forgeChest(hash));
    at(0, 4, -2, B_COPPER_LAMP_LIT);
    at(0, 4, 2, B_COPPER_LAMP_LIT);
    reportResident(x, y, z);
}
