#pragma once
// Column heights and biomes: the shaping of one column from its noise samples.
#include "world/gen/gen_noise.h"

// Continent value of a column: 0.8 * contN + 0.35, clamped to -1..1.
double continentValue(double contN);
// How far east the badlands reach at world x: 0.0012 x, clamped to -1..1.
double badlandsReach(double wx);
// Base relief for continent value c from the seven levels (n: base relief,
// hl: hills, mt: mountains, r: ridge value).
double baseShape(double c, double n, double hl, double mt, double r);
// Full relief of a column: base shape plus mountain, coastal, river and
// eastern-badland terms. wx is the column's world x.
double columnShape(const ColumnInputs& in, double wx);
// Height before the biome blend, 1..196.
int rawColumnHeight(double h, int wl, float landOceanRatio);
// Biome of a column from its raw height and its biome-noise sample.
int biomeOfRawHeight(int H, int wl, double biomeN);
// Blend target of point (x, z) given the column's raw height h. `v` is the
// point's biome-noise sample when already known (NaN: sample it here).
int biomeHeightAt(const GenNoise& n, double x, double z, int h, int wl, double v);
// Blended height of column (wx, wz), 1..196.
int blendedHeight(const GenNoise& n, double wx, double wz, int H, int wl, double biomeN);
// Height and biome of column (wx, wz) from its samples: what the column pass
// stores in heightMap and biomeMap.
int columnHeightAndBiome(const GenNoise& n, const ColumnInputs& in, int wx, int wz, int wl,
                         float landOceanRatio, int& biome);
