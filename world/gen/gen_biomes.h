#pragma once
// The generator's biomes and the blocks each one lays down.
#include "world/block_type.h"

// A column's biome. 13 has no name and is never produced; its blocks exist
// only so every id below 15 has a row.
enum BiomeId : int {
    BIOME_JUNGLE = 0,
    BIOME_PLAINS = 1,
    BIOME_DESERT = 2,
    BIOME_TUNDRA = 3,
    BIOME_BEACH = 4,
    BIOME_MESA = 5,
    BIOME_OCEAN = 6,
    BIOME_SWAMP = 7,
    BIOME_SAVANNA = 8,
    BIOME_FLATLANDS = 9,
    BIOME_VALLEYS = 10,
    BIOME_GLACIER = 11,
    BIOME_VOLCANO = 12,
    BIOME_UNNAMED = 13,
    BIOME_SKYLAND = 14,
};
constexpr int BIOME_COUNT = 15;

// Land biome of each of the chunk generator's 12 biome-noise bands.
extern const int LAND_BIOMES_V[12];
// Land biome of each of the surface sampler's 11 bands (no Skyland).
extern const int LAND_BIOMES[11];

// Layers of a generated column, by biome (ids outside 0..14 read as Plains).
int subsurfaceDepth(int biome);                  // 10 for Beach and Ocean, else 4
BlockType subsurfaceBlock(int biome);
// Surface block; `submerged` when the water level reaches the column's height,
// `depth` = water level - height (only Ocean looks at it).
BlockType surfaceBlock(int biome, bool submerged, int depth);
// Decorative band block of stone-body height y (Stone from y 64 up).
BlockType stoneBandBlock(int y);
// Surface block the surface sampler reports for a land biome.
BlockType sampledSurfaceBlock(int biome);
