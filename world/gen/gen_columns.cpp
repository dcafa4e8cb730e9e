/*
 * Turns one column's noise samples into its height and biome. A relief value is built from the
 * continent value plus local terms, scaled to blocks, used to choose the biome, and then blended
 * toward the heights that the biomes around the column call for. columnPass does this for the
 * whole chunk and needs ctx.cols sampled beforehand. Samples a column has no use for arrive as
 * NaN, so the ranges tested here must stay in step with those in sampleColumnInputs.
 */
#include "world/gen/gen_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"

namespace {
double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
double clampRange(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Smoothstep of an already clamped u.
double S(double u) {
    u = clamp01(u);
    return u * u * (3.0 - 2.0 * u);
}
double mix(double a, double b, double s) { return a + s * (b - a); }

// Twelve bands, each a third wide: v = 0 gives band 6, and the upper limit puts v = 1 in band 11
// instead of past the table.
int bandOf(double v) { return truncClamp((v + 1.0) * 6.0, 0, 11); }
}  // namespace

double badlandsReach(double wx) { return clampRange(wx * 0.0012, -1.0, 1.0); }

double continentValue(double contN) { return clampRange(0.8 * contN + 0.35, -1.0, 1.0); }

// All seven levels are computed first, some of them possibly from NaN samples; the branches return
// only levels whose inputs were sampled for this c. Moving a limit here means moving the matching
// test in sampleColumnInputs.
double baseShape(double c, double n, double hl, double mt, double r) {
    const double L0 = 0.05 * n - 1.0;
    const double L1 = (c + 0.7) * 1.5 + 0.08 * hl - 0.7;
    const double L2 = 0.15 * hl - 0.35;
    const double L3 = 0.2 * hl - 0.08;
    const double L4 = 0.1 * n + 0.25 * hl;
    const double L5 = 0.25 * n + 0.55 * hl + 0.3 * mt;
    const double L6 = 0.4 * hl + 2.8 * (r * r) + 0.3 * std::fabs(n);
    if (c < -0.7) return L0;
    // Each factor is 1 over the width of its range, so S runs from 0 to 1 across it and
    // neighbouring ranges meet without a step. At c = -0.6, u is 0.5 and the result lies halfway
    // between L0 and L1.
    if (c < -0.5) return mix(L0, L1, S((c + 0.7) * 5.000000000000001));
    if (c < -0.35) return mix(L1, L2, S((c + 0.5) * 6.666666666666666));
    if (c < -0.2) return mix(L2, L3, S((c + 0.35) * 6.666666666666668));
    if (c < 0.05) return mix(L3, L4, S((c + 0.2) * 4.0));
    if (c < 0.2) return L4;
    if (c < 0.35) return mix(L4, L5, S((c - 0.2) * 6.666666666666668));
    if (c < 0.45) return L5;
    return mix(L5, L6, S((c - 0.45) * 4.000000000000001));
}

double columnShape(const ColumnInputs& in, double wx) {
    const double c = continentValue(in.contN);
    const double n = (in.baseN1 + 0.5 * in.baseN2) * 0.6666666666666666;
    // Ridges peak where both samples cross zero: the weighted sum is then 1, and (1 - 0.3) / 0.7
    // gives r = 1. A sum of 0.3 or less gives 0.
    const double r = std::max(
        0.0, (0.65 * (1.0 - std::fabs(in.connN1)) + 0.35 * (1.0 - std::fabs(in.connN2)) - 0.3) *
                 1.4285714285714286);
    double h = baseShape(c, n, in.hillsN, in.mountainN, r);

    if (c < -0.15) {  // mountains
        const double m = std::max(in.varN1, in.varN2);
        if (m > 0.62) {
            // Full strength at the limit c = -0.15, fading to nothing at c = -0.75. With m = 1 the
            // most added is 0.12, or 9 blocks at 75 blocks per unit.
            const double t = clamp01((-0.15 - c) * 1.6666666666666667);
            h += (1.0 - t * t) * (m - 0.62) * 0.31578947368421056;
        }
    }
    if (c > -0.45 && c < 0.05) {  // coastal features
        const double m2 = std::max(in.featN1, in.featN2);
        // Strongest at c = -0.2 and zero at both ends of the range, -0.45 and 0.05, so the term
        // starts and stops without a step.
        if (m2 > 0.7) h += clamp01(1.0 - 4.0 * std::fabs(c + 0.2)) * (m2 - 0.7) * 0.33333333333333337;
    }
    if (c < 0.2) {  // rivers
        const double a = std::fabs(in.riverN);
        // The channel follows the zero line of riverN: 0.12 deep there, which is 9 blocks, and
        // level with the land at 0.1.
        if (a < 0.1) h -= (0.1 - a) * 1.2;
    }
    if (c < 0.35) {  // eastern badlands
        // Fades in from x = 250, where q is 0.3, to full strength at x = 500, where q is 0.6.
        const double q = badlandsReach(wx);
        if (q > 0.3 && in.varN3 < -0.2)
            h += 0.05 * clamp01((q - 0.3) * 3.3333333333333335) * clamp01((-0.2 - in.varN3) * 2.5) *
                 (0.6 * in.varN4 + 0.4 * in.varN5);
    }
    return h;
}

int rawColumnHeight(double h, int wl, float landOceanRatio) {
    const double R = landOceanRatio;
    // With wl = 62, a ratio of 0.5 and h = 0.2 the height is 62 + 0 + 15 = 77. Raising the ratio
    // by 0.1 lifts every column 6 blocks before the clamp.
    return truncClamp(wl + (R - 0.5) * 60.0 + 75.0 * h, 1, 196);
}

// Height is tested before noise, so the bands count only from wl + 6 to wl + 75.
int biomeOfRawHeight(int H, int wl, double biomeN) {
    if (H <= wl) return BIOME_OCEAN;
    if (H <= wl + 5) return BIOME_BEACH;
    if (H > wl + 75) return BIOME_TUNDRA;
    return LAND_BIOMES_V[bandOf(biomeN)];
}

// The band comes from noise alone, so a column stored as Ocean or Beach is still pulled toward the
// target of its land band. Each biome reads its own y slice of the noise, which keeps their
// patterns apart.
int biomeHeightAt(const GenNoise& n, double x, double z, int h, int wl, double v) {
    if (std::isnan(v)) v = n.biomeNoise.GetValue(n.biomeScale() * x, 5.5, n.biomeScale() * z);
    const noise::module::Perlin& var = n.variationNoise;
    switch (LAND_BIOMES_V[bandOf(v)]) {
    case BIOME_SWAMP: {
        const double w = var.GetValue(0.05 * x, 77.7, 0.05 * z);
        return clampInt(wl + static_cast<int>((w + 1.0) * 0.5) + 1, wl - 1, wl + 5);
    }
    case BIOME_FLATLANDS: {
        const double w = var.GetValue(0.025 * x, 22.2, 0.008 * z);
        return clampInt(wl + static_cast<int>(w * 6.0) + 4, wl + 2, wl + 14);
    }
    case BIOME_VALLEYS: {
        const double w = var.GetValue(0.035 * x, 11.1, 0.035 * z);
        const double a = 1.0 - std::fabs(w);
        // Cuts 30 blocks where w is 0 and 7.5 where it is 0.5, but never below wl - 5.
        return truncClamp(h - 30.0 * (a * a), wl - 5, 196);
    }
    case BIOME_GLACIER: {
        const double w = var.GetValue(0.018 * x, 7.7, 0.018 * z);
        if (w > 0.72) {
            const double d = w - 0.72;
            // The factor is 60 / 0.28², so w = 1 reaches wl + 80.
            return truncClamp((wl + 20) + (d * d) * 765.3061224489795, wl + 2, 196);
        }
        const double w2 = var.GetValue(0.06 * x, 3.3, 0.06 * z);
        return truncClamp((wl + 8) + 5.0 * w2, wl + 2, 196);
    }
    case BIOME_VOLCANO: {
        const double f = n.featureNoise.GetValue(0.012 * x, 44.4, 0.012 * z);
        const double w = var.GetValue(0.045 * x, 55.5, 0.045 * z);
        if (f > 0.5) {
            const double d = f - 0.5;
            return truncClamp((wl + 12) + 4.0 * w + 220.0 * (d * d), wl + 2, 196);
        }
        return truncClamp((wl + 6) + 6.0 * w, wl + 2, 196);
    }
    case BIOME_SKYLAND: {
        const double w = var.GetValue(0.025 * x, 333, 0.025 * z);
        if (w > 0.15) {
            const double t = clamp01((w - 0.15) * 1.1764705882352942);
            const double w2 = var.GetValue(0.01 * x, 444, 0.01 * z);
            return clampInt(wl + static_cast<int>(50.0 * (t * t) + 12.0 * w2) + 10, wl + 2, 196);
        }
        const double w3 = var.GetValue(0.06 * x, 555, 0.06 * z);
        // Low Skyland ground always ends below the water level, at wl - 1 or lower.
        return clampInt(wl + static_cast<int>(2.0 * w3) - 3, wl - 6, wl - 1);
    }
    default:
        return h;  // Plains, Jungle, Desert, Savanna, Tundra, Mesa keep the raw height
    }
}

// Neighbour targets are computed from this column's own H and the noise, never from neighbouring
// columns, so no other chunk has to exist. The centre weighs 4 and the four points 1 each, hence
// the 8. With H = 80 and an average of 70.6 the result is 28 + 45.5, cut to 73.
int blendedHeight(const GenNoise& n, double wx, double wz, int H, int wl, double biomeN) {
    // The centre point's biome sample is the column's own (same point, same module).
    double sum = 4.0 * biomeHeightAt(n, wx, wz, H, wl, biomeN);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    sum += biomeHeightAt(n, wx, wz + 28.0, H, wl, nan);
    sum += biomeHeightAt(n, wx + 28.0, wz, H, wl, nan);
    sum += biomeHeightAt(n, wx - 28.0, wz, H, wl, nan);
    sum += biomeHeightAt(n, wx, wz - 28.0, H, wl, nan);
    const double avg = sum / 8.0;
    return truncClamp(0.35 * H + 0.65 * std::trunc(avg), 1, 196);
}

int columnHeightAndBiome(const GenNoise& n, const ColumnInputs& in, int wx, int wz, int wl,
                         float landOceanRatio, int& biome) {
    const int H = rawColumnHeight(columnShape(in, wx), wl, landOceanRatio);
    // The biome is fixed by the raw height. The blend can still move the column across the water
    // level, so a land biome may end up submerged.
    biome = biomeOfRawHeight(H, wl, in.biomeN);
    return blendedHeight(n, wx, wz, H, wl, in.biomeN);
}

void columnPass(GenContext& ctx) {
    const float R = ctx.cfg.landOceanRatio;
    for (int lx = 0; lx < 16; ++lx) {
        for (int lz = 0; lz < 16; ++lz) {
            const int wx = ctx.ox + lx, wz = ctx.oz + lz;
            int biome = 0;
            const int height =
                columnHeightAndBiome(ctx.noise, ctx.cols[lx][lz], wx, wz, ctx.wl, R, biome);
            ctx.heightMap[lx][lz] = height;
            ctx.biomeMap[lx][lz] = biome;
            fillColumn(ctx.chunk, lx, lz, wx, wz, height, biome, ctx.wl);
        }
    }
}
