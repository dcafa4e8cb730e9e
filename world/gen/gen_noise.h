#pragma once
// The chunk generator's per-thread noise modules and the per-column samples
// taken from them before any height is computed.
// libnoise's headers trip -Wunused-parameter; they are not ours to change.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <noise.h>
#pragma GCC diagnostic pop

#include "world/world_config.h"

// One set per generating thread. Lacunarity and quality keep libnoise's
// defaults: they are part of the terrain's definition.
struct GenNoise {
    noise::module::Perlin perlin, biomeNoise, continentNoise, mountainNoise, variationNoise,
        featureNoise, hillsNoise, riverNoise, ageNoise, islandNoise, erosionNoise, tunnelNoise,
        skyBiomeNoise, connNoise, chamberNoise, canyonNoise, mesaPlateauNoise;

    // Settings the modules were last configured with.
    int lastSeed = -99999;
    float lastFreq = -1.0f;
    float lastBiome = -1.0f;
    float lastErosion = -1.0f;
    float lastFoothill = -1.0f;
    int lastMesaSeed = -99999;
    // The keys alone cannot tell a fresh set from one configured for settings
    // equal to their initial values; without these flags such a world would
    // come out differently on a fresh thread and on a reused one.
    bool configured = false;
    bool mesaConfigured = false;

    // Reconfigures every module but mesaPlateauNoise when any of seed,
    // terrain scale, biome size, erosion or foothills changed.
    void refresh(const WorldConfig& cfg);
    // mesaPlateauNoise, configured for `seed` on first need.
    noise::module::Perlin& mesaPlateau(int seed);
    // Biome-noise sampling scale k (2.5 x the module's frequency).
    double biomeScale() const { return 2.5 * biomeNoise.GetFrequency(); }

    // The calling thread's set.
    static GenNoise& forThisThread();
};

// The noise samples of one column, taken once per chunk: those the column's
// shape will read; the rest are NaN.
struct ColumnInputs {
    double contN, baseN1, baseN2, hillsN, mountainN, connN1, connN2;
    double varN1, varN2, featN1, featN2, riverN, varN3, varN4, varN5, biomeN;
};

// Samples all 256 columns of the chunk whose first world column is (ox, oz).
void sampleColumnNoise(const GenNoise& n, int ox, int oz, ColumnInputs cols[16][16]);
// The samples of one world column, the same for every chunk and thread.
void sampleColumnInputs(const GenNoise& n, int wx, int wz, ColumnInputs& c);

// World seed plus a module offset, wrapping like 32-bit signed arithmetic.
inline int offsetSeed(int seed, int offset) {
    return static_cast<int>(static_cast<unsigned>(seed) + static_cast<unsigned>(offset));
}
