/*
 * Keeps a set of Perlin modules per thread, configured from the world's settings, and samples them
 * for the columns of a chunk. refresh has to run before any sampling, as runGenerationPhases does;
 * it costs only a comparison while the settings stay the same. sampleColumnNoise then fills the
 * inputs that the column shaping reads, leaving NaN where the continent value rules a sample out.
 */
#include "world/gen/gen_noise.h"

#include <cmath>
#include <limits>

#include "world/gen/gen_columns.h"

namespace {
void setup(noise::module::Perlin& m, double freq, int octaves, double persistence, int seed) {
    m.SetFrequency(freq);
    m.SetOctaveCount(octaves);
    m.SetPersistence(persistence);
    m.SetSeed(seed);
}
}  // namespace

// Built on a thread's first call and destroyed when that thread ends. Since refresh rewrites the
// modules without a lock, the reference must stay on its own thread.
GenNoise& GenNoise::forThisThread() {
    thread_local GenNoise set;
    return set;
}

void GenNoise::refresh(const WorldConfig& cfg) {
    const int S = cfg.seed;
    const float TS = cfg.terrainScale, B = cfg.biomeSize;
    const float E = cfg.erosionStrength, F = cfg.foothills;
    if (configured && S == lastSeed && TS == lastFreq && B == lastBiome && E == lastErosion &&
        F == lastFoothill)
        return;
    // Terrain scale reaches just perlin and hillsNoise; the other frequencies below do not depend
    // on it.
    const double ts = TS;
    setup(perlin, ts, 6, 0.5, S);
    // 0.012 * 0.05^B, through exp so every machine gets the same bits.
    setup(biomeNoise, 0.012 * std::exp(static_cast<double>(B) * -2.995732273553991), 3, 0.5,
          offsetSeed(S, 999));
    setup(continentNoise, 0.003, 4, 0.4, offsetSeed(S, 1111));
    setup(mountainNoise, 0.008, 5, 0.55, offsetSeed(S, 2222));
    setup(variationNoise, 0.02, 3, 0.45, offsetSeed(S, 3333));
    setup(featureNoise, 0.01, 2, 0.4, offsetSeed(S, 4444));
    setup(hillsNoise, 0.3 * ts, 3, 0.45, offsetSeed(S, 1234));
    // riverNoise and ageNoise share all settings but the seed offset, which alone keeps their
    // patterns apart.
    setup(riverNoise, 0.004, 2, 0.5, offsetSeed(S, 2468));
    setup(ageNoise, 0.004, 2, 0.5, offsetSeed(S, 3141));
    setup(islandNoise, 0.035, 5, 0.55, offsetSeed(S, 5555));
    setup(erosionNoise, 0.07, 4, 0.5, offsetSeed(S, 8888));
    setup(tunnelNoise, 0.06, 3, 0.5, offsetSeed(S, 6677));
    setup(skyBiomeNoise, 0.006, 2, 0.5, offsetSeed(S, 6661));
    setup(connNoise, 0.018, 4, 0.55, offsetSeed(S, 7779));
    setup(chamberNoise, 0.035, 3, 0.6, offsetSeed(S, 5566));
    setup(canyonNoise, 0.012, 3, 0.55, offsetSeed(S, 9988));
    lastSeed = S;
    lastFreq = TS;
    lastBiome = B;
    lastErosion = E;
    lastFoothill = F;
    configured = true;
}

// Configured on demand and keyed by its own seed, apart from refresh. A call with another seed
// changes the same module that earlier references point to.
noise::module::Perlin& GenNoise::mesaPlateau(int seed) {
    if (!mesaConfigured || seed != lastMesaSeed) {
        setup(mesaPlateauNoise, 0.015, 3, 0.5, offsetSeed(seed, 7788));
        lastMesaSeed = seed;
        mesaConfigured = true;
    }
    return mesaPlateauNoise;
}

void sampleColumnInputs(const GenNoise& n, int wxi, int wzi, ColumnInputs& c) {
    const double k = n.biomeScale();
    const double wx = wxi, wz = wzi;
    // The column's shape reads most samples only for some continent values
    // (and the badlands only east of x 250): those it will not read are not
    // taken and stay NaN. The tests below are the shape's own, on the same
    // values, so every sample it reads is there.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    c.contN = n.continentNoise.GetValue(wx * 0.0004, 0, wz * 0.0004);
    // Must be the same function the shape uses, or the tests below would skip samples it goes on
    // to read.
    const double cv = continentValue(c.contN);
    c.baseN1 = n.perlin.GetValue(wx * 0.3, 0, wz * 0.3);
    c.baseN2 = n.perlin.GetValue(wx * 0.6, 0, wz * 0.6);
    c.hillsN = cv < -0.7 ? nan : n.hillsNoise.GetValue(wx * 0.18, 0, wz * 0.18);
    c.mountainN = cv < 0.2 ? nan : n.mountainNoise.GetValue(wx * 0.4, 0, wz * 0.4);
    // Written as a negation to match the last branch of baseShape, which takes everything not
    // below 0.45. At exactly 0.45 the mix factor is 0, but 0 times a NaN level would still spoil
    // the height.
    const bool ridges = !(cv < 0.45);
    c.connN1 = ridges ? n.connNoise.GetValue(wx * 0.018, 100, wz * 0.018) : nan;
    c.connN2 = ridges ? n.connNoise.GetValue(wx * 0.038, 110, wz * 0.038) : nan;
    const bool mountains = cv < -0.15;
    c.varN1 = mountains ? n.variationNoise.GetValue(wx * 0.025, 22.2, wz * 0.008) : nan;
    c.varN2 = mountains ? n.variationNoise.GetValue(wx * 0.01, 55.5, wz * 0.022) : nan;
    const bool coast = cv > -0.45 && cv < 0.05;
    c.featN1 = coast ? n.featureNoise.GetValue(0.007 * wx + 0.004 * wz, 33.3, 0.007 * wz - 0.003 * wx) : nan;
    c.featN2 = coast ? n.featureNoise.GetValue(0.005 * wx - 0.006 * wz, 77.1, 0.007 * wx + 0.005 * wz) : nan;
    // The module multiplies by its own frequency as well: 0.1 * 0.004 makes one noise cell 2500
    // blocks wide.
    c.riverN = cv < 0.2 ? n.riverNoise.GetValue(wx * 0.1, 0, wz * 0.1) : nan;
    const bool badlands = cv < 0.35 && badlandsReach(wx) > 0.3;
    c.varN3 = badlands ? n.variationNoise.GetValue(wx * 0.004, 0, wz * 0.004) : nan;
    // Where varN3 was not sampled this is false, since badlands is tested first.
    const bool worn = badlands && c.varN3 < -0.2;
    c.varN4 = worn ? n.variationNoise.GetValue(wx * 0.07, 3.3, wz * 0.07) : nan;
    c.varN5 = worn ? n.variationNoise.GetValue(wx * 0.13, 8.1, wz * 0.11) : nan;
    // Same scale and y slice as in biomeHeightAt, because blendedHeight reuses this sample for its
    // centre point.
    c.biomeN = n.biomeNoise.GetValue(wx * k, 5.5, wz * k);
}

void sampleColumnNoise(const GenNoise& n, int ox, int oz, ColumnInputs cols[16][16]) {
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) sampleColumnInputs(n, ox + lx, oz + lz, cols[lx][lz]);
}
