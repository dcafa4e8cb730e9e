// A top-down map of generated terrain: each column's highest block, its
// colour darkened with depth below y 160.
#include <cstdio>
#include <memory>
#include <vector>

#include "common/png_write.h"
#include "gen_tool/gen_tool.h"
#include "world/world.h"

namespace {
// One colour at full brightness; drawMap applies the height shading afterwards.
struct Rgb { uint8_t r, g, b; };

// Blocks that look alike from above share a colour. An id without a case still gets a steady
// colour of its own making, so a new block kind shows on the map without a change here.
Rgb colourOf(BlockType b) {
    switch (b) {
    case B_GRASS: case B_STONY_GRASS: return {96, 160, 56};
    case B_JUNGLE_GRASS: return {40, 140, 40};
    case B_TUNDRA_GRASS: return {130, 150, 110};
    case B_DIRT: case B_STONY_DIRT: return {120, 85, 55};
    case B_STONE: case B_MOUNTAIN_ROCK: return {125, 125, 125};
    case B_WATER: case B_SWAMP_WATER: return {40, 80, 200};
    case B_SAND: case B_TROPICAL_SAND: case B_SHELLY_TROPICAL_SAND: return {220, 205, 140};
    case B_SANDSTONE: return {200, 180, 120};
    case B_RED_SANDSTONE: return {190, 95, 50};
    case B_SNOW: case B_MOUNTAIN_SNOW: return {245, 245, 250};
    case B_ICE: case B_ICE_SHARD: return {170, 210, 240};
    case B_LAVA: return {255, 110, 20};
    case B_LAVA_ROCK: case B_VOLCANIC_ROCK: case B_OBSIDIAN: return {60, 45, 45};
    case B_SWAMP_MUD: case B_OCEAN_MUD: return {80, 75, 50};
    case B_CACTUS: return {30, 120, 50};
    case B_LEAVES: case B_APPLE_LEAVES: case B_MAPLE_LEAVES: return {50, 120, 30};
    case B_BIRCH_LEAVES: return {120, 170, 70};
    case B_CHERRY_LEAVES: return {230, 150, 190};
    case B_DARK_OAK_LEAVES: case B_DARK_WILLOW_LEAVES: return {30, 80, 25};
    case B_SPRUCE_LEAVES: case B_FIR_LEAVES: return {40, 90, 60};
    case B_REDWOOD_LEAVES: return {60, 100, 40};
    case B_WILLOW_LEAVES: return {90, 150, 60};
    case B_MAGIC_LEAVES: return {150, 80, 200};
    case B_CLUSTER_LEAVES: return {200, 160, 40};
    case B_PALM_LEAVES: return {70, 180, 60};
    case B_CHOCOBEAN_LEAVES: return {110, 70, 40};
    case B_DEAD_LEAVES: return {140, 110, 70};
    case B_MARBLE_WHITE: case B_MARBLE_WHITE_PILLAR: case B_MARBLE_WHITE_DECOR: case B_ALABASTER: return {235, 230, 220};
    case B_MARBLE_RED: return {180, 70, 60};
    default: {
        // Unsigned multiplication wraps, which spreads neighbouring ids over the upper bytes used
        // as red, green and blue. The result depends on the id alone, so a block keeps its colour
        // from one map to the next.
        const uint32_t h = static_cast<uint32_t>(b) * 2654435761u;
        return {static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(h >> 8)};
    }
    }
}
}  // namespace

// Generates each chunk of the range afresh and paints its columns into one image, x running right
// and z running down. With a world file, only its settings matter here: saved blocks are not
// drawn, and the request's seed, tree bias and erosion are ignored. The range must be ordered,
// since the image size is computed from it.
int drawMap(const MapRequest& r) {
    World w;
    if (!r.world.empty()) {
        if (!loadWorldFile(w, r.world)) return 2;
    } else {
        w.config.seed = r.seed;
        w.config.treeBias = r.treeBias;
        w.config.erosionStrength = r.erosion;
    }
    // Both ends are inclusive, hence the + 1: chunks -8 to 7 make 16 chunks, or 256 pixels.
    const int cw = r.cx1 - r.cx0 + 1, ch = r.cz1 - r.cz0 + 1;
    const int width = cw * 16, height = ch * 16;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int cz = r.cz0; cz <= r.cz1; ++cz)
        for (int cx = r.cx0; cx <= r.cx1; ++cx) {
            // Each chunk is freed once its pixels are painted, so memory does not grow with the
            // number of chunks beyond the image itself.
            auto c = std::make_unique<Chunk>(ChunkPos{cx, cz});
            w.generateChunk(*c);
            for (int lx = 0; lx < 16; ++lx)
                for (int lz = 0; lz < 16; ++lz) {
                    // The scan stops at y 0 whatever is there, so a column of nothing but Air
                    // still gives a valid cell to colour.
                    int y = CHUNK_H - 1;
                    while (y > 0 && c->get(cellIndex(lx, y, lz)) == B_AIR) --y;
                    const Rgb col = colourOf(c->get(cellIndex(lx, y, lz)));
                    // Height 160 and above keeps the full colour. At y 100 the shade is 60 and f
                    // is 196, so a green of 160 becomes 160 * 196 / 256 = 122. The cap of 128
                    // stops the darkening at half brightness, reached at y 32.
                    const int shade = 160 - y > 0 ? 160 - y : 0;
                    const int f = 256 - (shade > 128 ? 128 : shade);
                    // Subtracting the range's first chunk moves world columns to pixels from 0:
                    // with cx0 = -8, chunk 0 and lx 5 land at pixel x 8 * 16 + 5 = 133.
                    const size_t px = static_cast<size_t>((cz - r.cz0) * 16 + lz) * width + (cx - r.cx0) * 16 + lx;
                    rgba[px * 4 + 0] = static_cast<uint8_t>(col.r * f / 256);
                    rgba[px * 4 + 1] = static_cast<uint8_t>(col.g * f / 256);
                    rgba[px * 4 + 2] = static_cast<uint8_t>(col.b * f / 256);
                    rgba[px * 4 + 3] = 255;
                }
        }
    if (!writePngWhole(r.out, width, height, rgba.data())) return 2;
    std::printf("%s %dx%d\n", r.out.c_str(), width, height);
    return 0;
}
