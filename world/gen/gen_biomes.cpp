/*
 * Lookups that turn a biome id into the blocks of a generated column. The column shaping picks a
 * land biome from LAND_BIOMES_V by noise band, and fillColumn then asks for that id's subsurface
 * depth and blocks and for the stone bands. No state is kept between calls, so the results depend
 * on the arguments alone.
 */
#include "world/gen/gen_biomes.h"

// Indexed by noise band, so the order decides which biomes lie side by side: band 5 is Mesa and
// band 6 Swamp. Beach and Ocean are absent because biomeOfRawHeight assigns them by height.
const int LAND_BIOMES_V[12] = {1, 0, 2, 8, 3, 5, 7, 9, 10, 11, 12, 14};
const int LAND_BIOMES[11] = {1, 0, 2, 8, 3, 5, 7, 9, 10, 11, 12};

namespace {
struct BiomeBlocks {
    BlockType subsurface;
    BlockType surface;     // above the water level
    BlockType underwater;  // at or below it (Ocean turns abyssal when deep)
};
// Rows are picked by id, so they must stay in BiomeId order.
constexpr BiomeBlocks BIOME_BLOCKS[BIOME_COUNT] = {
    {B_DIRT, B_JUNGLE_GRASS, B_JUNGLE_GRASS},        // Jungle
    {B_DIRT, B_GRASS, B_GRASS},                      // Plains
    {B_SANDSTONE, B_SAND, B_SAND},                   // Desert
    {B_DIRT, B_TUNDRA_GRASS, B_TUNDRA_GRASS},        // Tundra
    {B_SAND, B_TROPICAL_SAND, B_TROPICAL_SAND},      // Beach
    {B_SANDSTONE, B_RED_SANDSTONE, B_RED_SANDSTONE}, // Mesa
    {B_SAND, B_OCEAN_MUD, B_OCEAN_MUD},              // Ocean
    {B_DIRT, B_SWAMP_MUD, B_SWAMP_MUD},              // Swamp
    {B_DIRT, B_GRASS, B_GRASS},                      // Savanna
    {B_DIRT, B_GRASS, B_GRASS},                      // Flatlands
    {B_DIRT, B_GRASS, B_GRASS},                      // Valleys
    {B_SNOW, B_ICE, B_ICE},                          // Glacier
    {B_LAVA_ROCK, B_VOLCANIC_ROCK, B_VOLCANIC_ROCK}, // Volcano
    {B_DIRT, B_JUNGLE_GRASS, B_JUNGLE_GRASS},        // 13
    {B_DIRT, B_STONY_GRASS, B_OCEAN_MUD},            // Skyland
};

const BiomeBlocks& blocksOf(int biome) {
    return BIOME_BLOCKS[(biome >= 0 && biome < BIOME_COUNT) ? biome : BIOME_PLAINS];
}
}  // namespace

int subsurfaceDepth(int biome) { return (biome == BIOME_BEACH || biome == BIOME_OCEAN) ? 10 : 4; }

BlockType subsurfaceBlock(int biome) { return blocksOf(biome).subsurface; }

BlockType surfaceBlock(int biome, bool submerged, int depth) {
    if (!submerged) return blocksOf(biome).surface;
    // Depth 30 still gives ocean mud; 31 is the first abyssal depth.
    if (biome == BIOME_OCEAN && depth > 30) return B_ABYSSAL_STONE;
    return blocksOf(biome).underwater;
}

// Each limit is the last y of its band: y 15 gives an alabaster slab, y 16 red marble.
BlockType stoneBandBlock(int y) {
    if (y < 1) return B_STONE;
    if (y <= 7) return B_MARBLE_BLACK;
    if (y <= 15) return B_ALABASTER_SLAB;
    if (y <= 23) return B_MARBLE_RED;
    if (y <= 33) return B_MARBLE_GREEN;
    if (y <= 43) return B_ALABASTER;
    if (y <= 53) return B_MARBLE_WHITE;
    if (y <= 63) return B_ALABASTER_SLAB;
    return B_STONE;
}

// Beach and Ocean would read as Grass here, unlike in surfaceBlock, but LAND_BIOMES holds neither.
BlockType sampledSurfaceBlock(int biome) {
    switch (biome) {
    case BIOME_JUNGLE: return B_JUNGLE_GRASS;
    case BIOME_DESERT: return B_SAND;
    case BIOME_TUNDRA: return B_TUNDRA_GRASS;
    case BIOME_MESA: return B_RED_SANDSTONE;
    case BIOME_SWAMP: return B_SWAMP_MUD;
    case BIOME_GLACIER: return B_ICE;
    case BIOME_VOLCANO: return B_VOLCANIC_ROCK;
    default: return B_GRASS;  // Plains, Savanna, Flatlands, Valleys
    }
}
