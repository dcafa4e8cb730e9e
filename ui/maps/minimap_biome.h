#pragma once
#include <string>

// libnoise's headers trip -Wunused-parameter; they are not ours to change.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <noise.h>
#pragma GCC diagnostic pop

// The minimap's biome label: its own noise bands, not the generator's biomes.
constexpr int MM_BIOME_COUNT = 12;
extern const char* const MM_BIOME[MM_BIOME_COUNT];

// The band the player stands in, the next band and how far into the band
// (0-1) the player is.
struct MinimapBiome {
    std::string biomeName;
    std::string nextBiomeName;
    float biomeBlend = 0.0f;
};

// The label state of a noise value v (0-12 over the bands): band floor(v)
// clamped to 0-11; the last band is its own successor.
MinimapBiome mm_biomeFromValue(float v);

// The text above the picture: one name near a band's ends (blend below 0.12
// or above 0.88), otherwise "<name> <percent>% <next>".
std::string mm_biomeLabel(const MinimapBiome& b);

// The label's noise module. Set up again only when the world's seed or biome
// size differs from what it was last set up with.
class MinimapBiomeNoise {
public:
    MinimapBiome sample(int seed, float biomeSize, int cx, int cz);
    // How many times the module has been set up.
    int configurations() const { return configured; }

private:
    noise::module::Perlin module;
    int configured = 0;
    int lastSeed = 0;
    float lastBiomeSize = 0.0f;
    double frequency = 0.0;
};
