/*
 * Estimates the surface block and ground height of a single column from noise. The settings first
 * bring a per-thread set of Perlin modules up to date, then a continent value C selects and blends
 * height curves, rivers are cut, and the result becomes a row. Water, beach and snow follow from
 * that row alone; the remaining land asks a biome noise, and swamp, glacier and volcano then put
 * their own row in its place. The module set is the state kept between calls, so refresh must run
 * before a module is read.
 */
#include <algorithm>
#include <cmath>

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_noise.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

namespace {
// The sampler's own modules, one set per calling thread.
struct SurfaceNoise {
    noise::module::Perlin sf_perlin, sf_biomeNoise, sf_continentNoise, sf_mountainNoise,
        sf_connNoise, sf_variationNoise, sf_featureNoise, sf_hillsNoise, sf_riverNoise;
    int sf_lastSeed = -99999;
    float sf_lastFreq = -1.0f;
    float sf_lastBiome = -1.0f;
    // A fresh set is configured even when the settings equal the initial keys,
    // so a thread's history never changes its answers.
    bool configured = false;

    static void setup(noise::module::Perlin& m, double f, int oct, double p, int seed) {
        m.SetFrequency(f);
        m.SetOctaveCount(oct);
        m.SetPersistence(p);
        m.SetSeed(seed);
    }
    // The three arguments are the whole cache key: a further setting used in here must join the
    // comparison, or the modules keep stale values.
    void refresh(int seed, float scale, float biomeSize) {
        if (configured && seed == sf_lastSeed && scale == sf_lastFreq && biomeSize == sf_lastBiome)
            return;
        const double ts = scale;
        setup(sf_perlin, ts, 6, 0.5, seed);
        // biomeSize lowers the frequency exponentially: exp(-2.9957) is about 0.05, so size 0
        // gives 0.012 and size 1 about 0.0006, which makes for wider biomes.
        setup(sf_biomeNoise, 0.012 * std::exp(static_cast<double>(biomeSize) * -2.995732273553991), 3,
              0.5, offsetSeed(seed, 999));
        setup(sf_continentNoise, 0.003, 4, 0.4, offsetSeed(seed, 1111));
        setup(sf_mountainNoise, 0.008, 5, 0.55, offsetSeed(seed, 2222));
        setup(sf_connNoise, 0.018, 4, 0.55, offsetSeed(seed, 7779));
        setup(sf_variationNoise, 0.02, 3, 0.45, offsetSeed(seed, 3333));
        setup(sf_featureNoise, 0.01, 2, 0.4, offsetSeed(seed, 4444));
        setup(sf_hillsNoise, ts * 0.3, 3, 0.45, offsetSeed(seed, 1234));
        setup(sf_riverNoise, 0.004, 2, 0.5, offsetSeed(seed, 2468));
        sf_lastSeed = seed;
        sf_lastFreq = scale;
        sf_lastBiome = biomeSize;
        configured = true;
    }
};

double clampD(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
// The slope is zero at both ends, so blended bands meet without a kink.
double smooth(double t) {
    t = clampD(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
double lerpD(double a, double b, double w) { return a + (b - a) * w; }
}  // namespace

// An approximation of the generated terrain from noise alone: no blending
// between biomes, no erosion, landforms or caves. Reads only the settings.
BlockType World::sampleSurfaceFast(int x, int z, int* heightOut) const {
    // refresh rewrites the modules that GetValue reads, so a set per thread lets several threads
    // sample without a lock.
    thread_local SurfaceNoise n;
    n.refresh(config.seed, config.terrainScale, config.biomeSize);
    const int wl = guardedWaterLevel(config.waterLevel);
    const double X = x, Z = z;

    const double C = clampD(0.8 * n.sf_continentNoise.GetValue(X * 0.0004, 0, Z * 0.0004) + 0.35, -1.0, 1.0);
    const double base1 = n.sf_perlin.GetValue(X * 0.3, 0, Z * 0.3);
    const double base2 = n.sf_perlin.GetValue(X * 0.6, 0, Z * 0.6);
    // The weights 1 and 0.5 sum to 1.5, and the factor 2/3 brings them back to 1.
    const double base = (base1 + 0.5 * base2) * (2.0 / 3.0);
    const double hills = n.sf_hillsNoise.GetValue(X * 0.18, 0, Z * 0.18);
    const double mount = n.sf_mountainNoise.GetValue(X * 0.4, 0, Z * 0.4);
    const double G = n.sf_connNoise.GetValue(X * 0.018, 100, Z * 0.018);
    const double Hc = n.sf_connNoise.GetValue(X * 0.038, 110, Z * 0.038);

    const double deep = 0.05 * base - 1.0;
    const double P = 1.5 * (C + 0.7) + 0.08 * hills - 0.7;
    const double shelf = 0.15 * hills - 0.35;
    const double shore = 0.2 * hills - 0.08;
    const double L = 0.25 * hills + 0.1 * base;
    const double M = 0.25 * base + 0.3 * mount + 0.55 * hills;
    // Ridges rise where both noises cross zero: G = Hc = 0 gives (1 - 0.3) / 0.7 = 1, while |G| =
    // |Hc| = 0.7 gives 0. The max keeps negative values from being squared into peaks.
    const double r = std::max(0.0, (0.65 * (1.0 - std::fabs(G)) + 0.35 * (1.0 - std::fabs(Hc)) - 0.3) / 0.7);
    const double peak = 2.8 * (r * r) + 0.3 * std::fabs(base) + 0.4 * hills;
    auto step = [C](double lo, double hi) { return smooth((C - lo) / (hi - lo)); };

    double h;
    // Neighbouring bands share a curve at their common edge, so h does not jump there: at C = -0.5
    // the second band has reached P and the third starts from P. Moving a threshold means moving
    // the matching step bounds too.
    if (C < -0.7) h = deep;
    else if (C < -0.5) h = lerpD(deep, P, step(-0.7, -0.5));
    else if (C < -0.35) h = lerpD(P, shelf, step(-0.5, -0.35));
    else if (C < -0.2) h = lerpD(shelf, shore, step(-0.35, -0.2));
    else if (C < 0.05) h = lerpD(shore, L, step(-0.2, 0.05));
    else if (C < 0.2) h = L;
    else if (C < 0.35) h = lerpD(L, M, step(0.2, 0.35));
    else if (C < 0.45) h = M;
    else h = lerpD(M, peak, step(0.45, 0.7));

    if (C < 0.2) {
        const double R = n.sf_riverNoise.GetValue(X * 0.1, 0, Z * 0.1);
        // The cut fades to nothing at |R| = 0.1 and is 0.12 at R = 0, which is 9 rows after the
        // factor of 75 below.
        if (std::fabs(R) < 0.1) h = h - (0.1 - std::fabs(R)) * 1.2;
    }

    const int Y = truncClamp(wl + 75.0 * h, 1, 196);
    auto answer = [heightOut](int y, BlockType b) {
        if (heightOut) *heightOut = y;
        return b;
    };
    // The row returned is the ground, so a water column reports its bed and not the water level.
    if (Y <= wl) return answer(Y, B_WATER);
    if (Y <= wl + 2) return answer(Y, B_TROPICAL_SAND);
    if (Y > wl + 75) return answer(Y, B_SNOW);

    const double F = n.sf_biomeNoise.GetFrequency();
    const double B = n.sf_biomeNoise.GetValue(X * 2.5 * F, 5.5, Z * 2.5 * F);
    // B = -1 gives index 0, B = 0 gives 5, and B = 1 gives 11, which the clamp brings back to 10;
    // the table needs at least 11 entries.
    const int biome = LAND_BIOMES[truncClamp((B + 1.0) * 5.5, 0, 10)];

    switch (biome) {
    case BIOME_SWAMP: {
        const double V = n.sf_variationNoise.GetValue(X * 0.05, 77.7, Z * 0.05);
        // k is 0 for negative V and 1 from 0 upwards. With wl = 62 and k = 0, Y = 70 flattens to
        // 64, and Y = 100 would give 72 but is capped at 67.
        const int k = static_cast<int>((V + 2.0) * 0.5);
        const int y = std::min(static_cast<int>(0.25 * Y + 0.75 * (wl + 1 + k)), wl + 5);
        // Below a water level under 0 the swamp rule alone would leave the world.
        return answer(std::max(y, 1), B_SWAMP_MUD);
    }
    case BIOME_GLACIER: {
        const double V = n.sf_variationNoise.GetValue(X * 0.018, 7.7, Z * 0.018);
        int y;
        // Rare high noise raises ice peaks, from about wl + 20 at the threshold to wl + 100 at V =
        // 1; elsewhere the sheet stays near wl + 8.
        if (V > 0.72) {
            const double q = (V - 0.72) / 0.28;
            y = static_cast<int>(wl + 20 + 80.0 * (q * q));
        } else {
            y = static_cast<int>(wl + 8 + 5.0 * n.sf_variationNoise.GetValue(X * 0.06, 3.3, Z * 0.06));
        }
        return answer(std::clamp(std::min(std::max(y, wl + 2), 196), 1, 196), B_ICE);
    }
    case BIOME_VOLCANO: {
        const double R = n.sf_featureNoise.GetValue(X * 0.012, 44.4, Z * 0.012);
        const double Sv = n.sf_variationNoise.GetValue(X * 0.045, 55.5, Z * 0.045);
        int y;
        // The cone grows with the square of the distance past 0.5: R = 1 adds 280 * 0.25 = 70
        // rows.
        if (R > 0.5) {
            const double d = R - 0.5;
            y = static_cast<int>(wl + 12 + 4.0 * Sv + 280.0 * (d * d));
        } else {
            y = static_cast<int>(wl + 6 + 6.0 * Sv);
        }
        return answer(std::clamp(std::min(std::max(y, wl + 2), 196), 1, 196), B_VOLCANIC_ROCK);
    }
    default:
        return answer(Y, sampledSurfaceBlock(biome));
    }
}
