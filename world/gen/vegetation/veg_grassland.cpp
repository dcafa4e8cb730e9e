// Swamp, Savanna, Flatlands and Valleys.
#include "world/gen/trees/tree_builders.h"
#include "world/gen/vegetation/veg_site.h"

// A tree needs an open 11-block grove cell and then a treeHash divisible by 14, so trees stand in
// clumps with gaps between. A column that gets one returns early, which keeps the mud rules off
// its trunk.
void vegSwamp(const VegSite& v) {
    const uint32_t c = v.colHash;
    // floorDiv keeps the cells 11 wide across zero: x = -1 falls in cell -1, where plain division
    // would put it in cell 0 together with x = 0. Two of the three remainders leave a cell open.
    const bool grove = cellHash(static_cast<uint32_t>(floorDiv(v.wx, 11)), static_cast<uint32_t>(floorDiv(v.wz, 11)),
                                77123u) % 3u != 0;
    if (grove && v.treeHash % 14u == 0) {
        const int h = v.treeH(static_cast<int>(c & 7u) + 3);
        if (c % 3u == 0) v.tree(B_DARK_OAK_LOG, B_DARK_OAK_LEAVES, h - 1, v.size(5));
        else growWillowTree(v.ctx.chunk, v.lx, v.lz, v.sy, h);
        return;
    }
    if (v.s != B_SWAMP_MUD || v.sy >= 255) return;
    if (c % 3u == 0) {
        v.setSurface(B_SWAMP_WATER);
        // setSurface writes the block alone, so the water level has to be set separately at the
        // same cell.
        v.ctx.chunk.setWater(cellIndex(v.lx, v.sy, v.lz), 8);
    } else if (c % 5u != 0) {
        static constexpr BlockType kGround[8] = {B_FERN,       B_FERN,           B_TALL_GRASS, B_TALL_GRASS,
                                                 B_MOSS_PATCH, B_MUSHROOM_BROWN, B_MOSS_PATCH, B_BUSH};
        // Bits 3 to 5 pick the plant: c = 41 passes both tests above (remainders 2 and 1), and 41
        // >> 3 = 5 gives B_MUSHROOM_BROWN.
        v.plant(kGround[(c >> 3) & 7u]);
    }
}

void vegSavanna(const VegSite& v) {
    const uint32_t c = v.colHash;
    if (v.grove(13, 77777) && v.treeHash % 14u == 0) {
        const int h = v.treeH(static_cast<int>(c % 6u) + 3);
        if (c & 1u) v.tree(B_DARK_OAK_LOG, B_DARK_OAK_LEAVES, h, v.size(6));
        else v.tree(B_MAPLE_LOG, B_MAPLE_LEAVES, h, v.size(7));
        return;
    }
    if (v.s == B_GRASS && v.sy < 255 && (c & 3u) != 3u) {
        // Indexes 3 and 7 cannot occur (c & 3 is never 3 here).
        static constexpr BlockType kGround[8] = {B_TALL_GRASS, B_TALL_GRASS, B_TALL_GRASS, B_FLOWER_YELLOW,
                                                 B_FLOWER_RED, B_BUSH,       B_MOSS_PATCH, B_MOSS_PATCH};
        v.plant(kGround[c & 7u]);
    }
}

void vegFlatlands(const VegSite& v) {
    const uint32_t c = v.colHash;
    // No grove test here: trees stand singly wherever their own hash allows, about one column in
    // 40.
    if (v.treeHash % 40u == 0) {
        const int h = v.treeH(static_cast<int>(c & 7u) + 3);
        if (c & 1u) v.tree(B_WOOD, B_LEAVES, h, v.size(4));
        else v.tree(B_BIRCH_LOG, B_BIRCH_LEAVES, h, v.size(4));
        return;
    }
    if (v.s == B_GRASS && v.sy < 255 && c % 5u == 0) {
        static constexpr BlockType kGround[8] = {B_FLOWER_RED, B_FLOWER_YELLOW, B_FLOWER_BLUE, B_TALL_GRASS,
                                                 B_TALL_GRASS, B_TALL_GRASS,    B_MOSS_PATCH,  B_BUSH};
        // 5 and 8 share no factor, so the one-in-five test still leaves all eight entries
        // reachable: c = 35 gives index 3, B_TALL_GRASS.
        v.plant(kGround[c & 7u]);
    }
}

void vegValleys(const VegSite& v) {
    const uint32_t c = v.colHash;
    if (v.grove(11, 33333) && v.treeHash % 14u == 0) {
        const int h = v.treeH(static_cast<int>(c % 9u) + 3);
        // Up to six blocks above the water level a willow stands whatever c says; the mixed kinds
        // below are for higher ground.
        if (v.sy <= v.wl + 6) {
            growWillowTree(v.ctx.chunk, v.lx, v.lz, v.sy, h);
            return;
        }
        switch (c & 3u) {
        case 0: v.tree(B_MAPLE_LOG, B_MAPLE_LEAVES, h, v.size(4)); break;
        case 1: v.tree(B_BIRCH_LOG, B_BIRCH_LEAVES, h, v.size(4)); break;
        case 2: v.tree(B_CHERRY_LOG, B_CHERRY_LEAVES, h, v.size(3)); break;
        default: v.tree(B_WOOD, B_LEAVES, h, v.size(4)); break;
        }
        return;
    }
    if (v.s == B_GRASS && v.sy < 255 && (c & 1u) == 0) {
        static constexpr BlockType kGround[10] = {B_FERN,         B_FERN,       B_TALL_GRASS,     B_TALL_GRASS,
                                                  B_MOSS_PATCH,   B_FLOWER_BLUE, B_FLOWER_RED,    B_MUSHROOM_BROWN,
                                                  B_ROSE_BUSH,    B_BUSH};
        v.plant(kGround[c % 10u]);
    }
}
