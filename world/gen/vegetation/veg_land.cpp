// Plains, Desert, Tundra and Mesa.
#include "world/gen/trees/tree_builders.h"
#include "world/gen/vegetation/veg_site.h"

void vegPlains(const VegSite& v) {
    const uint32_t c = v.colHash;
    if (v.grove(13, 22222) && (v.treeHash & 15u) == 0) {
        const int h = v.treeH(static_cast<int>(c & 7u) + 3);
        Chunk& ch = v.ctx.chunk;
        switch (c % 7u) {
        case 0: v.tree(B_BIRCH_LOG, B_BIRCH_LEAVES, h, v.size(4)); break;
        case 1: v.tree(B_MAPLE_LOG, B_MAPLE_LEAVES, h, v.size(4)); break;
        case 2: v.tree(B_CHERRY_LOG, B_CHERRY_LEAVES, h - 1, v.size(4)); break;
        case 3: v.tree(B_WOOD, B_APPLE_LEAVES, h, v.size(5)); break;
        case 4: growClusterTree(ch, v.lx, v.lz, v.sy, h); break;
        case 5:
            if (v.sy > v.wl + 4) v.tree(B_BIRCH_LOG, B_BIRCH_LEAVES, h, v.size(4));
            else growWillowTree(ch, v.lx, v.lz, v.sy, h);
            break;
        default: growMagicTree(ch, v.lx, v.lz, v.sy, h + 1, c); break;
        }
    } else if (v.s == B_GRASS && v.sy < 255) {
        const auto& var = v.ctx.noise.variationNoise;
        // The second coordinate, 40 or 50, takes the two berries from separate slices of one
        // noise. At 0.08 a noise unit spans 12.5 blocks and at 0.025 it spans 40, so blueberry
        // patches are broader.
        const double q1 = var.GetValue(v.wx * 0.08, 40, v.wz * 0.08);
        const double q2 = var.GetValue(v.wx * 0.025, 50, v.wz * 0.025);
        static constexpr BlockType kGround[14] = {
            B_FLOWER_RED, B_FLOWER_YELLOW, B_FLOWER_BLUE, B_ROSE_BUSH,     B_ROSE_BUSH,     B_TALL_GRASS,  B_TALL_GRASS,
            B_BUSH,       B_FERN,          B_MOSS_PATCH,  B_MUSHROOM_BROWN, B_MUSHROOM_RED, B_FLOWER_BLUE, B_FLOWER_YELLOW};
        // Raspberries win where both patches overlap. Inside a patch every column that gets here
        // is planted, outside one in three.
        if (q1 > 0.35) v.plant(B_RASPBERRY_BUSH);
        else if (q2 > 0.35) v.plant(B_BLUEBERRY_BUSH);
        else if (c % 3u == 0) v.plant(kGround[c % 14u]);
    }
    // Stony patches, under trees' canopies too: the tree step comes first.
    if (c % 25u == 0 && v.cell(v.sy) == B_GRASS) {
        v.setSurface(B_STONY_GRASS);
        // The height guard keeps the cell below inside the world; a block other than Dirt there
        // stays as it is.
        if (v.sy >= 1 && v.cell(v.sy - 1) == B_DIRT) v.put(v.sy - 1, B_STONY_DIRT);
    }
}

void vegDesert(const VegSite& v) {
    const uint32_t c = v.colHash;
    // A column fitting both tests, such as c = 180, gets the cactus and not the bush.
    if (c % 18u == 0 && v.sy <= 255) {
        const int top = v.sy + static_cast<int>(c % 3u) + 1;
        // The cactus starts at sy, so its foot replaces the surface block.
        for (int y = v.sy; y <= top && y <= 255; ++y) v.put(y, B_CACTUS);
    } else if (c % 60u == 0) {
        v.setSurface(B_DESERT_BUSH);
    }
}

void vegTundra(const VegSite& v) {
    const uint32_t c = v.colHash;
    Chunk& ch = v.ctx.chunk;
    if (v.grove(11, 44444) && v.treeHash % 14u == 0) {
        const int h = v.treeH(static_cast<int>(c & 7u) + 3);
        switch (c & 3u) {
        case 0: growRoundTree(ch, v.lx, v.lz, v.sy, B_FIR_WOOD, B_FIR_LEAVES, h); break;
        case 1: growRoundTree(ch, v.lx, v.lz, v.sy, B_SPRUCE_LOG, B_SPRUCE_LEAVES, h); break;
        case 2: growRedwoodTree(ch, v.lx, v.lz, v.sy, h + 3); break;
        // The dead tree draws its own height: c = 7 gives treeH(4), not the treeH(10) held in h.
        default: v.tree(B_DEAD_LOG, B_DEAD_LEAVES, v.treeH(static_cast<int>(c % 6u) + 3), v.size(3)); break;
        }
        return;
    }
    if (v.sy >= 255) return;
    const auto& var = v.ctx.noise.variationNoise;
    const double q1 = var.GetValue(v.wx * 0.08, 20, v.wz * 0.08);
    const double q2 = var.GetValue(v.wx * 0.025, 30, v.wz * 0.025);
    // Berries need grass; a patch column with another surface falls through to the hash rules
    // below.
    const bool grassy = v.s == B_TUNDRA_GRASS || v.s == B_GRASS;
    static constexpr BlockType kGround[4] = {B_FERN, B_TALL_GRASS, B_MOSS_PATCH, B_MUSHROOM_BROWN};
    if (q1 > 0.35 && grassy) {
        v.plant(B_RASPBERRY_BUSH);
    } else if (q2 > 0.35 && grassy) {
        v.plant(B_BLUEBERRY_BUSH);
    } else if ((c & 7u) == 0) {
        // k can run past the four-entry table, so 4 and up become the blue flower: c = 40 gives k
        // = 4, while c = 8 gives k = 2, B_MOSS_PATCH.
        const uint32_t k = c % 6u;
        v.plant(k >= 4 ? B_TUNDRA_FLOWER_BLUE : kGround[k]);
    } else if (c % 6u == 0) {
        v.setSurface(B_SNOW);
    }
}

// The surface cell is repainted in both branches before any tree is grown. That order has to stay,
// or the repaint would cover a trunk's foot.
void vegMesa(const VegSite& v) {
    const uint32_t c = v.colHash;
    auto& plateau = v.ctx.noise.mesaPlateau(v.ctx.cfg.seed);
    const double p = plateau.GetValue(v.wx, 0, v.wz);
    if (p > 0.2) {
        const double q = plateau.GetValue(v.wx * 0.5, 100, v.wz * 0.5);
        v.setSurface(q > 0.3 ? B_MARBLE_WHITE : (q > -0.2 ? B_MARBLE_RED : B_MARBLE_WHITE_DECOR));
        if (c % 45u == 0)
            for (int y = v.H; y <= v.H + static_cast<int>(c % 5u) + 2 && y <= 255; ++y) v.put(y, B_MARBLE_WHITE_PILLAR);
    } else {
        // The factor 0.08 against the plateau's 0.5 stretches the colour patches of this lower
        // ground to about six times the length.
        const double q = plateau.GetValue(v.wx * 0.08, 200, v.wz * 0.08);
        v.setSurface(q > 0.2 ? B_MARBLE_RED : (q > -0.3 ? B_MARBLE_WHITE : B_ALABASTER));
        if (c % 30u == 0)
            for (int y = v.H; y <= v.H + static_cast<int>(c % 3u) + 1 && y <= 255; ++y) v.put(y, B_ALABASTER);
    }
    if (c % 35u == 0 && v.sy > v.wl + 5)
        v.tree(B_DEAD_LOG, B_DEAD_LEAVES, v.treeH(static_cast<int>(c % 6u) + 3), v.size(3));
    // This height test is the opposite of the one above, so a column gets a dead tree or a willow,
    // not both.
    if (v.treeHash % 40u == 0 && v.sy <= v.wl + 5)
        growWillowTree(v.ctx.chunk, v.lx, v.lz, v.sy, v.treeH(static_cast<int>(c % 3u) + 5));
    // Low grassy ground; Mesa columns are never laid with Grass, so this
    // stays for surfaces that other work may give them.
    if (v.s == B_GRASS && v.sy <= v.wl + 4 && v.sy < 255 && c % 6u == 0) {
        static constexpr BlockType kLow[3] = {B_ROSE_BUSH, B_FLOWER_YELLOW, B_FERN};
        v.plant((c & 3u) == 3u ? B_TALL_GRASS : kLow[c & 3u]);
    }
}
