#pragma once
#include <cstdint>

// How each block kind's three faces are painted: a pattern and up to three
// colours (and one small pattern parameter). The painter turns these into the
// block atlas; nothing here comes from any image.

enum class Pat : uint8_t {
    Empty,        // nothing (Air)
    Noise,        // base colour, per-texel jitter, specks of b
    Sand,         // fine grain, a few darker grains b
    GrassTop,     // green with darker blades b and lighter tips c
    GrassSide,    // earth b, with a ragged band of a along the top
    SnowSide,     // earth b, with a ragged white band a along the top
    Planks,       // four boards with seams b and end joints
    Bark,         // vertical furrows b on a
    Rings,        // growth rings a/b with a bark rim c
    Bricks,       // small bricks a, mortar b
    StoneBricks,  // large staggered blocks a with joints b
    Cobble,       // rounded stones a in mortar b
    Ore,          // stone a with clusters of ore b, glints c
    Leaves,       // leaves a/b with see-through gaps
    Glass,        // frame a, clear inside with glints b
    Plant,        // stem a, leaves, flower head b (k: 0 flower, 1 blades, 2 bush)
    Metal,        // smooth plate a, bevel, rivets b
    MetalBricks,  // metal bricks a, seams b
    Crystal,      // facets a, b, c
    Marble,       // base a with veins b
    Pillar,       // vertical fluting on a, bands b
    Decor,        // base a, border b, diamond motif c
    Wool,         // soft woven a
    Fluid,        // water: bands of a and b
    Lava,         // molten blotches a, b, crust c
    Device,       // casing a with a screen b and marks c
    Chest,        // boards a, frame b, latch c
    Tnt,          // red a, white band b, marks c
    Rail,         // rails a on ties b (k: 0 straight, 1..4 bends)
    RailEdge,     // the thin edge of a rail seen from the side
    Torch,        // stick c, flame a/b
    Ladder,       // rails and rungs a
    Door,         // panels a, frame b, handle c
    Fence,        // post and rails a
    Egg,          // egg a with spots b in a nest c
    Mushroom,     // stem c, cap a with spots b
    Crop,         // stalks a with heads b over soil c (k: height 1..4)
    Flame,        // fire tongues a/b/c
    Bars,         // bars a over dark b
    Books,        // shelves a with book spines
    Grid,         // work top: planks a with grid b and tools c
    Mouth,        // casing a with an opening b, glow c
    Lamp,         // bright panel a, frame b
    Checker,      // squares a/b
    Swirl,        // portal swirl a/b/c
    Scaffold,     // frame a with cross braces, gaps b
    Cactus,       // ribbed green a with spines b
    Blob,         // a round thing a with highlight b, outline c (k: radius)
    Strands,      // hanging or rising strands a/b (vines, kelp)
    Coral,        // branching coral a/b
    Thin,         // a thin layer a along the bottom edge (moss, lily pads from the side)
    Disc,         // a round pad a seen from above, notch b
    Stalk,        // a single jointed stalk a with nodes b (bamboo)
    Sign,         // board a on a post b, writing c
    Slab,         // lower half a, upper half b
};

struct FaceLook {
    Pat pat;
    uint32_t a, b, c;  // 0xRRGGBB
    uint8_t k;
};

struct BlockLook {
    FaceLook top, side, bottom;
};

// The look of a built-in kind (0..396).
const BlockLook& blockLook(int kind);
