// The house builders' common mechanics and the cottage (house type 0). A
// house is rebuilt by every chunk holding a piece of it and reads no block:
// heights come from surfaceHeightAt only, so every piece agrees.
#include <algorithm>

#include "world/gen/villages/village.h"

ChestContents cottageChest(uint32_t hash) {
    return chestOfStacks({{B_WOOD, 20 + (hash & 7u)},
                          {B_IRON_ORE, 6 + ((hash >> 3) & 3u)},
                          {B_APPLE, 4 + ((hash >> 6) & 3u)},
                          {B_TORCH, 8u}});
}

bool VillageBuilder::holdsAny(int x, int z, int dx0, int dx1, int dz0, int dz1) const {
    return x + dx1 >= cv_.minX() && x + dx0 < cv_.endX() && z + dz1 >= cv_.minZ() && z + dz0 < cv_.endZ();
}

void VillageBuilder::pier(int wx, int y, int wz) {
    // Columns outside the canvas would be skipped write by write: skip the look-up too.
    if (!cv_.inside(wx, wz)) return;
    const int h = surfaceHeightAt(wx, wz);
    for (int yy = std::min(h, y); yy <= std::max(h, y); ++yy) put(wx, yy, wz, B_STONE_BRICKS);
}

void VillageBuilder::pierRing(int x, int y, int z, int hx, int hz) {
    for (int dx = -hx; dx <= hx; dx += 2 * hx)
        for (int dz = -hz; dz <= hz; ++dz) pier(x + dx, y, z + dz);
    for (int dz = -hz; dz <= hz; dz += 2 * hz)
        for (int dx = -hx + 1; dx <= hx - 1; ++dx) pier(x + dx, y, z + dz);
}

void VillageBuilder::chest(glm::ivec3 c, const ChestContents& slots) {
    put(c.x, c.y, c.z, B_CHEST);
    // The chest rule registers it once, in the chunk holding the cell.
    if (cv_.inside(c.x, c.z)) cv_.addChest(c, slots);
}

void VillageBuilder::reportResident(int x, int y, int z) {
    if (!cv_.inside(x, z) || !env_.resident) return;
    env_.resident({x, y, z}, glm::vec3(static_cast<float>(x), static_cast<float>(y) + 1.5f, static_cast<float>(z)));
}

void VillageBuilder::house0(int x, int y, int z, uint32_t hash) {
    // A window holding no column of the roof's 11 x 9 span gets nothing.
    if (!holdsAny(x, z, -5, 5, -4, 4)) return;
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz)
            for (int dy = 1; dy <= 12; ++dy) at(dx, dy, dz, B_AIR);
    pierRing(x, y, z, 4, 4);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) at(dx, 0, dz, B_STONE_BRICKS);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            if (dx != -4 && dx != 4 && dz != -4 && dz != 4) continue;
            for (int dy = 1; dy <= 5; ++dy) at(dx, dy, dz, dy <= 2 ? B_STONE_BRICKS : B_OAK_PLANKS);
        }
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
    for (int dx = -5; dx <= 5; ++dx) {
        at(dx, 6, -3, B_WOOD_TOP);
        at(dx, 6, 3, B_WOOD_TOP);
        at(dx, 7, -2, B_WOOD_TOP);
        at(dx, 7, 2, B_WOOD_TOP);
        for (int dz = -1; dz <= 1; ++dz) at(dx, 8, dz, B_WOOD_TOP);
    }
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
    for (int sx = -3; sx <= 3; sx += 6)
        for (int sz = -3; sz <= 3; sz += 6) at(sx, 3, sz, B_TORCH);
    chest({x + 3, y + 1, z - 1}, cottageChest(hash));
    reportResident(x, y, z);
}
