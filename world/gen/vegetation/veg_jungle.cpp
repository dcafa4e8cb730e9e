// Jungle groves: patches of one family each, chocobean and dark-willow trees,
// and the undergrowth of the jungle floor.
#include "world/gen/trees/tree_builders.h"
#include "world/gen/vegetation/veg_site.h"

namespace {
bool jungleInChunk(int x, int z) { return (static_cast<unsigned>(x) | static_cast<unsigned>(z)) <= 15u; }

void airLeaf(Chunk& ch, int x, int y, int z, BlockType b) {
    // Leaves past the chunk's edge are dropped here, not passed on to the neighbour.
    if (!jungleInChunk(x, z) || !inWorldHeight(y)) return;
    const int i = cellIndex(x, y, z);
    if (ch.get(i) == B_AIR) ch.set(i, b);
}

void chocobeanTree(const VegSite& v, int h) {
    // Leaves reach top + 4, so this limit keeps them at 254 or lower. A refused tree gets no
    // undergrowth instead, since vegJungle has already taken its tree branch.
    if (v.sy + h >= 251) return;
    const int top = v.sy + h;
    for (int y = v.sy; y <= top; ++y) v.put(y, B_CHOCOBEAN_LOG);
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -3; dz <= 3; ++dz)
            for (int y = top; y <= top + 4; ++y) {
                // The canopy is a ball of squared radius 10 centred one above the trunk's top, cut
                // flat at dy = -1 by the loop's start.
                const int dy = y - top - 1;
                if (dx * dx + dz * dz + dy * dy <= 10) airLeaf(v.ctx.chunk, v.lx + dx, y, v.lz + dz, B_CHOCOBEAN_LEAVES);
            }
}

void darkWillowTree(const VegSite& v, int height) {
    if (v.sy + height >= 251) return;
    const int top = v.sy + height - 1;
    for (int y = v.sy; y <= top; ++y) v.put(y, B_DARK_WILLOW_LOG);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            const float r2 = static_cast<float>(dx * dx + dz * dz);
            if (r2 > 16.0f) continue;
            const int x = v.lx + dx, z = v.lz + dz;
            if (r2 < 9.0f) {
                airLeaf(v.ctx.chunk, x, top, z, B_DARK_WILLOW_LEAVES);
                airLeaf(v.ctx.chunk, x, top + 1, z, B_DARK_WILLOW_LEAVES);
            }
            // Outer columns hang longest: dx 3, dz 2 gives 13 and six cells; dx 2, dz 1 gives 5
            // and four cells. Near the trunk, -1 puts the loop's limit above its start, so it
            // writes nothing.
            const int strand = r2 > 10.0f ? 5 : (r2 > 4.0f ? 3 : -1);
            for (int y = top; y >= top - strand; --y) airLeaf(v.ctx.chunk, x, y, z, B_DARK_WILLOW_LEAVES);
        }
}

// g selects the patch's family and c the tree within it, so neighbouring trees vary but stay
// related. The fifth family, g = 4, is the default case.
void groveTree(const VegSite& v, uint32_t g, int height) {
    const uint32_t c = v.colHash;
    Chunk& ch = v.ctx.chunk;
    switch (g) {
    case 0:
        switch (c % 7u) {
        case 0: v.tree(B_WOOD, B_LEAVES, height, v.size(5)); break;
        case 1: v.tree(B_DARK_OAK_LOG, B_DARK_OAK_LEAVES, height - 1, v.size(6)); break;
        case 2: growRedwoodTree(ch, v.lx, v.lz, v.sy, v.treeH(height + 4)); break;
        case 3: growClusterTree(ch, v.lx, v.lz, v.sy, height); break;
        case 4: chocobeanTree(v, v.treeH(static_cast<int>(c & 3u) + 3)); break;
        default: v.tree(B_MAPLE_LOG, B_MAPLE_LEAVES, height - 1, v.size(5)); break;
        }
        break;
    case 1:
        if (c % 6u == 0) darkWillowTree(v, height);
        else v.tree(B_DARK_OAK_LOG, B_DARK_OAK_LEAVES, height, v.size(6));
        break;
    case 2:
        if (c % 3u == 0) v.tree(B_CHERRY_LOG, B_CHERRY_LEAVES, height - 1, v.size(4));
        else v.tree(B_BIRCH_LOG, B_BIRCH_LEAVES, height, v.size(4));
        break;
    case 3:
        if (c % 5u == 0) v.tree(B_DARK_OAK_LOG, B_DARK_OAK_LEAVES, height - 2, v.size(4));
        else growWillowTree(ch, v.lx, v.lz, v.sy, height);
        break;
    default:
        switch (c % 3u) {
        case 0: growMagicTree(ch, v.lx, v.lz, v.sy, height, c); break;
        case 1: v.tree(B_BIRCH_LOG, B_BIRCH_LEAVES, height, v.size(4)); break;
        default: v.tree(B_DARK_OAK_LOG, B_DARK_OAK_LEAVES, height - 1, v.size(5)); break;
        }
        break;
    }
}
}  // namespace

void vegJungle(const VegSite& v) {
    const uint32_t c = v.colHash;
    // Columns of one 23-block cell share a family. These cells do not line up with the 11-block
    // grove cells, so one grove can straddle two families.
    const uint32_t g = cellHash(static_cast<uint32_t>(floorDiv(v.wx, 23)), static_cast<uint32_t>(floorDiv(v.wz, 23)), 77u) % 5u;
    const bool tree = v.grove(11, 11111) && v.treeHash % (g == 3 ? 12u : 10u) == 0;
    if (tree) {
        groveTree(v, g, v.treeH(static_cast<int>(c % 9u) + 4));
    } else if (v.s == B_JUNGLE_GRASS && v.sy < 255) {
        // The jungle's own surface carries its undergrowth (Coffee Bush only here).
        static constexpr BlockType kGround[13] = {B_FERN,           B_FERN,         B_TALL_GRASS,     B_TALL_GRASS,
                                                  B_FLOWER_RED,     B_FLOWER_BLUE,  B_MUSHROOM_BROWN, B_MUSHROOM_BROWN,
                                                  B_MUSHROOM_RED,   B_BUSH,         B_MOSS_PATCH,     B_COFFEE_BUSH,
                                                  B_FLOWER_YELLOW};
        // Both tests together mean c % 60 == 40, one column in 60. Otherwise higher bits pick the
        // plant: c = 200 leaves remainder 2 by 3, and 200 >> 4 = 12 gives B_FLOWER_YELLOW.
        if (c % 3u == 1 && c % 20u == 0) v.plant(B_PINEAPPLE);
        else v.plant(kGround[(c >> 4) % 13u]);
    }
    // The cell is read from the chunk again, not taken from v.s, because the tree step may have
    // put a trunk there; a trunk is then left alone.
    if (c % 20u == 0 && v.cell(v.sy) == B_GRASS) {
        v.setSurface(B_STONY_GRASS);
        if (v.sy >= 1 && v.cell(v.sy - 1) == B_DIRT) v.put(v.sy - 1, B_STONY_DIRT);
    }
}
