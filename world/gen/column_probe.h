#pragma once
// The column probe: a column's height and biome from noise alone, by the
// column pass's own code, so it equals what the column pass stores for every
// generated column. Placement values that several chunks need come from here
// (or from another chunk-independent function), never from one chunk's columns.
#include "world/world_config.h"

struct GenNoise;

struct ColumnProbe {
    int height = 0;  // heightMap convention: the first cell above the surface block
    int biome = 0;   // BiomeId
};

// On the calling thread's noise set; safe on any thread.
ColumnProbe probeColumn(const WorldConfig& cfg, int wx, int wz);
// On a given noise set, refreshed for cfg first (a generation run's own).
ColumnProbe probeColumn(GenNoise& n, const WorldConfig& cfg, int wx, int wz);
