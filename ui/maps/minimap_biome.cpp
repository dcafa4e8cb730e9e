/*
 * Samples a Perlin module at a column, scales the value to the twelve bands and turns it into two
 * band names and a blend. The module's setup is kept between calls and redone when seed or biome
 * size changes. Formatting the label is a separate step on the result.
 */
#include "ui/maps/minimap_biome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const MM_BIOME[MM_BIOME_COUNT] = {"Plains", "Jungle",  "Desert",  "Savanna",  "Tundra", "Mesa",
                                              "Swamp",  "Flatlands", "Valleys", "Glacier", "Volcanic", "Skyland"};

MinimapBiome mm_biomeFromValue(float v) {
    MinimapBiome b;
    // A NaN would pass through clamp and make the int cast undefined.
    if (!std::isfinite(v)) v = 0.0f;
    const float f = std::floor(v);
    const int i = static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(MM_BIOME_COUNT - 1)));
    const int n = std::min(i + 1, MM_BIOME_COUNT - 1);
    // A value of 3.25 gives Savanna, next Tundra, blend 0.25, and the label "Savanna 75% Tundra".
    b.biomeBlend = v - f;
    b.biomeName = MM_BIOME[i];
    b.nextBiomeName = MM_BIOME[n];
    return b;
}

std::string mm_biomeLabel(const MinimapBiome& b) {
    if (b.biomeBlend < 0.12f) return b.biomeName;
    if (b.biomeBlend > 0.88f) return b.nextBiomeName;
    char text[96];
    std::snprintf(text, sizeof text, "%s %d%% %s", b.biomeName.c_str(), 100 - static_cast<int>(b.biomeBlend * 100.0f),
                  b.nextBiomeName.c_str());
    return text;
}

MinimapBiome MinimapBiomeNoise::sample(int seed, float biomeSize, int cx, int cz) {
    if (configured == 0 || seed != lastSeed || biomeSize != lastBiomeSize) {
        // 0.012 x 20^(-biome size)
        frequency = 0.012 * std::exp(-2.995732273553991 * static_cast<double>(biomeSize));
        module.SetFrequency(frequency);
        module.SetOctaveCount(3);
        module.SetPersistence(0.5);
        // Unsigned addition lets the largest seed wrap instead of overflowing a signed int.
        module.SetSeed(static_cast<int>(static_cast<unsigned>(seed) + 1u));
        lastSeed = seed;
        lastBiomeSize = biomeSize;
        ++configured;
    }
    // The module scales by its frequency again inside.
    const double k = 2.5 * frequency;
    // Maps noise of -1 to 1 onto 0 to 12.
    const double v = (module.GetValue(cx * k, 5.5, cz * k) + 1.0) * 6.0;
    return mm_biomeFromValue(static_cast<float>(v));
}
