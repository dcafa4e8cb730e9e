// The house builders' common mechanics and the cottage (house type 0). A
// house is rebuilt by every chunk holding a piece of it and reads no block:
// heights come from surfaceHeightAt only, so every piece agrees.
#include <algorithm>

#include "world/gen/structures/village.h"

ChestContents cottageChest(uint32_t hash) {
    // Separate hash bits vary the counts: 20..27 wood, 6..9 iron ore, 4..7 apples. Hash 77 gives
    // 25, 7 and 5, and the torches stay at 8.
    return chestOfStacks({{B_WOOD, 20 + (hash & 7u)},
                          {B_IRON_ORE, 6 + ((hash >> 3) & 3u)},
                          {B_APPLE, 4 + ((hash >> 6) & 3u)},
                          {B_TORCH, 8u}});
}

void VillageBuilder::pierRing(int x, int y, int z) {
    auto pier = [&](int dx, int dz) {
        const int h = surfaceHeightAt(x + dx, z + dz);
        // Ground below the floor gets a pier up to it, and ground above gets bricks from the floor
        // up to the surface. With y 70 and h 67, the cells 67..70 are filled.
        for (int yy = std::min(h, y); yy <= std::max(h, y); ++yy) put(x + dx, yy, z + dz, B_STONE_BRICKS);
    };
    for (int dx = -4; dx <= 4; dx += 8)
        for (int dz = -4; dz <= 4; ++dz) pier(dx, dz);
    // The corners already belong to the first two sides, so these run from -3 to 3; the ring has
    // 18 + 14 = 32 columns.
    for (int dz = -4; dz <= 4; dz += 8)
        for (int dx = -3; dx <= 3; ++dx) pier(dx, dz);
}

void VillageBuilder::reportResident(int x, int y, int z) {
    // Only the canvas holding the origin column reports, so a house cut by chunk borders is not
    // reported by each piece. The second test is needed because calling an empty std::function
    // throws.
    if (!cv_.inside(x, z) || !env_.resident) return;
    env_.resident({x, y, z}, glm::vec3(static_cast<float>(x), static_cast<float>(y) + 1.5f, static_cast<float>(z)));
}

void VillageBuilder::house0(int x, int y, int z, uint32_t hash) {
    // A window holding no column of the roof's 11 x 9 span gets nothing.
    if (x + 5 < cv_.minX() || x - 5 >= cv_.endX() || z + 4 < cv_.minZ() || z - 4 >= cv_.endZ()) return;
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    // From here on later writes replace earlier ones, so the space is cleared before anything is
    // built in it.
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz)
            for (int dy = 1; dy <= 12; ++dy) at(dx, dy, dz, B_AIR);
    pierRing(x, y, z);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) at(dx, 0, dz, B_STONE_BRICKS);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            if (dx != -4 && dx != 4 && dz != -4 && dz != 4) continue;
            for (int dy = 1; dy <= 5; ++dy) at(dx, dy, dz, dy <= 2 ? B_STONE_BRICKS : B_OAK_PLANKS);
        }
    // The corner logs replace wall blocks and must follow the walls, as must the windows and the
    // doorway.
    for (int sx = -4; sx <= 4; sx += 8)
        for (int sz = -4; sz <= 4; sz += 8)
            for (int dy = 1; dy <= 5; ++dy) at(sx, dy, sz, B_DARK_OAK_LOG);
    for (int s = -1; s <= 1; s += 2) {
        at(4 * s, 4, -2, B_DARK_OAK_LOG);
        at(4 * s, 4, 2, B_DARK_OAK_LOG);
        at(-2, 4, 4 * s, B_GLASS_CLEAR);
        at(2, 4, 4 * s, B_GLASS_CLEAR);
        at(4 * s, 4, -1, B_GLASS_CLEAR);
        at(4 * s, 4, 1, B_GLASS_CLEAR);
    }
    at(0, 1, -4, B_AIR);
    at(0, 2, -4, B_AIR);
    // The roof overhangs the walls by one column at each end in x and rises in steps from 6 to 8.
    for (int dx = -5; dx <= 5; ++dx) {
        at(dx, 6, -3, B_WOOD_TOP);
        at(dx, 6, 3, B_WOOD_TOP);
        at(dx, 7, -2, B_WOOD_TOP);
        at(dx, 7, 2, B_WOOD_TOP);
        for (int dz = -1; dz <= 1; ++dz) at(dx, 8, dz, B_WOOD_TOP);
    }
    // The chimney passes through the roof at height 6, so it comes after it.
    for (int dy = 3; dy <= 12; ++dy) at(3, dy, 3, B_STONE_BRICKS);
    at(3, 13, 3, B_AIR);
    at(-2, 1, -2, B_CRAFTING_TABLE);
    at(-3, 1, -1, B_BOOKSHELF_UNIQUE);
    at(-3, 1, 0, B_BOOKSHELF_UNIQUE);
    at(-1, 1, -1, B_CHAIR);
    at(0, 1, -1, B_TABLE_UNIQUE);
    at(1, 1, -1, B_CHAIR_UNIQUE);
    at(-2, 1, 2, B_BED_UNIQUE);
    at(-1, 1, 2, B_BED_UNIQUE);
    at(2, 1, 2, B_BED_UNIQUE);
    // The torch at (3, 3, 3) takes the place of the chimney's lowest brick.
    for (int sx = -3; sx <= 3; sx += 6)
        for (int sz = -3; sz <= 3; sz += 6) at(sx, 3, sz, B_TORCH);
    at(3, 1, -1, B_CHEST);
    // The chest rule registers it once, in the chunk holding the cell.
    if (cv_.inside(x + 3, z - 1)) cv_.addChest({x + 3, y + 1, z - 1}, cottageChest(hash));
    reportResident(x, y, z);
}
