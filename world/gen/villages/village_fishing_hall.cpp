// The fishing hall: the contest furnishings inside, a walled pond with three
// pairs of jetties behind it. One in every village, on plot vh AND 7.
#include "world/gen/villages/village.h"

void VillageBuilder::fishingHall(int x, int y, int z) {
    if (!holdsAny(x, z, -5, 5, -4, 13)) return;
    const glm::ivec3 o{x, y, z};
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    box(o, -4, 4, 1, 10, -3, 3, B_AIR);
    pierRing(x, y, z, 4, 3);
    box(o, -4, 4, 0, 0, -3, 3, B_STONE_BRICKS);
    // The side walls run one cell past the front and back walls, with no pier under their ends.
    for (int dy = 1; dy <= 5; ++dy) {
        const BlockType b = dy <= 2 ? B_STONE_BRICKS : B_OAK_PLANKS;
        for (int i = -4; i <= 4; ++i) {
            at(i, dy, -3, b);
            at(i, dy, 3, b);
            at(-4, dy, i, b);
            at(4, dy, i, b);
        }
    }
    for (int sx = -4; sx <= 4; sx += 8)
        for (int sz = -3; sz <= 3; sz += 6) box(o, sx, sx, 1, 5, sz, sz, B_DARK_OAK_LOG);
    box(o, 0, 0, 1, 2, -3, -3, B_AIR);
    for (int sx = -2; sx <= 2; sx += 4)
        for (int sz = -3; sz <= 3; sz += 6) at(sx, 4, sz, B_GLASS_CLEAR);
    box(o, -5, 5, 6, 6, -2, -2, B_WOOD_TOP);
    box(o, -5, 5, 6, 6, 2, 2, B_WOOD_TOP);
    box(o, -5, 5, 7, 7, -1, 1, B_WOOD_TOP);
    at(-2, 1, -1, B_LEADERBOARD_DOCK);
    at(2, 1, -1, B_FISH_CONTEST_BOARD);
    at(-1, 1, 1, B_CHAIR);
    at(1, 1, 1, B_CHAIR);
    at(-1, 1, -1, B_TABLE_UNIQUE);
    at(1, 1, -1, B_TABLE_UNIQUE);
    at(0, 1, 2, B_TROPHY_BLOCK);
    for (int sx = -3; sx <= 3; sx += 6)
        for (int sz = -2; sz <= 2; sz += 4) at(sx, 3, sz, B_COPPER_LAMP_LIT);
    // The pond: nothing is filled under its rim or its bed.
    box(o, -4, 4, 1, 6, 4, 13, B_AIR);
    box(o, -4, -4, 0, 1, 4, 13, B_STONE_BRICKS);
    box(o, 4, 4, 0, 1, 4, 13, B_STONE_BRICKS);
    box(o, -3, 3, 0, 1, 4, 4, B_STONE_BRICKS);
    box(o, -3, 3, 0, 1, 13, 13, B_STONE_BRICKS);
    box(o, -3, 3, -1, -1, 5, 12, B_STONE);
    // Water as a block kind alone: its level is left as the terrain had it.
    box(o, -3, 3, 0, 1, 5, 12, B_WATER);
    for (int dz = 5; dz <= 11; dz += 3) {
        for (int dx : {-4, -3, 3, 4}) at(dx, 2, dz, B_OAK_PLANKS);
        at(-3, 3, dz, B_TORCH);
        at(3, 3, dz, B_TORCH);
    }
    at(0, 2, 4, B_FISH_TANK);
    reportResident(x, y, z);
}
