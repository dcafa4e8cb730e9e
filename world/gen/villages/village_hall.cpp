// The two-storey hall (house type 2): a stone ground floor of tables and
// lamps, a glazed plank upper floor of ten beds, a gable roof.
#include "world/gen/villages/village.h"

// Apples come to 10 to 15 and wood to 8 to 15; bits 4 to 6 of the hash pick the wood, so a hash of
// 53 gives 15 apples and 11 wood.
ChestContents hallChest(uint32_t hash) {
    return chestOfStacks({{B_APPLE, 10 + hash % 6u}, {B_TORCH, 6u}, {B_WOOD, 8 + ((hash >> 4) & 7u)}});
}

// Later writes replace earlier ones, so the order counts: air, piers, floor, walls, posts, then
// openings and furniture. The test spans 6 in x because the roof overhangs the walls by one there.
void VillageBuilder::house2(int x, int y, int z, uint32_t hash) {
    if (!holdsAny(x, z, -6, 6, -5, 5)) return;
    const glm::ivec3 o{x, y, z};
    auto at = [&](int dx, int dy, int dz, BlockType b) { put(x + dx, y + dy, z + dz, b); };
    box(o, -5, 5, 1, 13, -5, 5, B_AIR);
    pierRing(x, y, z, 5, 5);
    box(o, -5, 5, 0, 0, -5, 5, B_STONE_BRICKS);
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -5; dz <= 5; ++dz) {
            if (dx != -5 && dx != 5 && dz != -5 && dz != 5) continue;
            for (int dy = 1; dy <= 6; ++dy) at(dx, dy, dz, dy <= 3 ? B_STONE_BRICKS : B_OAK_PLANKS);
        }
    const int posts[8][2] = {{-5, -5}, {-5, 5}, {5, -5}, {5, 5}, {0, -5}, {0, 5}, {-5, 0}, {5, 0}};
    for (const auto& p : posts) box(o, p[0], p[0], 1, 6, p[1], p[1], B_DARK_OAK_LOG);
    box(o, -4, 4, 4, 4, -4, 4, B_OAK_PLANKS);
    // Panes go in after the posts: the one at dx 0 replaces a log of the middle post.
    for (int s = -1; s <= 1; s += 2) {
        at(-3, 2, 5 * s, B_GLASS_CLEAR);
        at(3, 2, 5 * s, B_GLASS_CLEAR);
        for (int dx = -4; dx <= 4; dx += 2) at(dx, 5, 5 * s, B_GLASS_CLEAR);
        at(5 * s, 5, -2, B_GLASS_CLEAR);
        at(5 * s, 5, 2, B_GLASS_CLEAR);
    }
    // Two doorways, one wide and two high, leave the post at dx 0 standing between them.
    box(o, -1, -1, 1, 2, -5, -5, B_AIR);
    box(o, 1, 1, 1, 2, -5, -5, B_AIR);
    for (int i = 0; i < 3; ++i) {  // rows dz = +-4, +-3, +-2 at dy 7..9, then the ridge
        box(o, -6, 6, 7 + i, 7 + i, i - 4, i - 4, B_WOOD_TOP);
        box(o, -6, 6, 7 + i, 7 + i, 4 - i, 4 - i, B_WOOD_TOP);
    }
    box(o, -6, 6, 10, 10, -1, 1, B_WOOD_TOP);
    at(-3, 1, -2, B_TABLE_UNIQUE);
    at(1, 1, -2, B_TABLE_UNIQUE);
    at(-2, 1, -2, B_CHAIR_UNIQUE);
    at(2, 1, -2, B_CHAIR_UNIQUE);
    for (int dx : {-3, -1, 1}) at(dx, 1, 3, B_CHAIR);
    box(o, -3, 1, 1, 1, 4, 4, B_TABLE);
    chest({x + 3, y + 1, z + 4}, hallChest(hash));
    // Beds stand at dy 5, on the planks laid at dy 4.
    for (int dx = -4; dx <= 4; dx += 2) {
        at(dx, 5, -4, B_BED_UNIQUE);
        at(dx, 5, 4, B_BED_UNIQUE);
    }
    for (int dx = -3; dx <= 3; dx += 3) {
        at(dx, 3, -3, B_COPPER_LAMP_LIT);
        at(dx, 3, 3, B_COPPER_LAMP_LIT);
        at(dx, 6, 0, B_COPPER_LAMP_LIT);
    }
    reportResident(x, y, z);
}
