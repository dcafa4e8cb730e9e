#include "world/gen/underground/column_slope.h"

#include <algorithm>
#include <cmath>

#include "world/gen/underground/underground.h"

namespace {
// The lattice cell libnoise puts a coordinate in.
int latticeCell(double v) { return v > 0.0 ? static_cast<int>(v) : static_cast<int>(v) - 1; }

// The standard s-curve's weight and its largest slope over [a, b] within [0, 1].
double sCurve(double t) { return t * t * (3.0 - 2.0 * t); }
double sCurveSlopeMax(double a, double b) {
    if (a <= 0.5 && b >= 0.5) return 1.5;
    return std::max(6.0 * a * (1.0 - a), 6.0 * b * (1.0 - b));
}

// Coordinates whose octaves stay this small never reach libnoise's
// range folding and keep their lattice cells in int.
constexpr double SAFE_RANGE = 1.0e8;
}  // namespace

void ColumnSlopeBound::clear() {
    if (++stamp_ == 0) {  // wrapped: forget every entry for good
        for (Entry& e : table_) e.stamp = 0;
        stamp_ = 1;
    }
}

const double* ColumnSlopeBound::gradient(int seed, int ix, int iy, int iz) {
    uint32_t h = static_cast<uint32_t>(ix) * 73856093u ^ static_cast<uint32_t>(iy) * 19349663u ^
                 static_cast<uint32_t>(iz) * 83492791u ^ static_cast<uint32_t>(seed) * 2654435761u;
    h ^= h >> 15;
    for (int probe = 0; probe < SLOTS; ++probe) {
        Entry& e = table_[(h + static_cast<uint32_t>(probe)) & (SLOTS - 1)];
        if (e.stamp == stamp_) {
            if (e.seed == seed && e.ix == ix && e.iy == iy && e.iz == iz) return e.g;
            continue;
        }
        e.stamp = stamp_;
        e.seed = seed, e.ix = ix, e.iy = iy, e.iz = iz;
        // libnoise's gradient noise is linear away from its corner: a unit
        // step along one axis gives that component of the scaled gradient.
        e.g[0] = noise::GradientNoise3D(ix + 1, iy, iz, ix, iy, iz, seed);
        e.g[1] = noise::GradientNoise3D(ix, iy + 1, iz, ix, iy, iz, seed);
        e.g[2] = noise::GradientNoise3D(ix, iy, iz + 1, ix, iy, iz, seed);
        return e.g;
    }
    clear();  // full: start over for this chunk's remaining corners
    return gradient(seed, ix, iy, iz);
}

double ColumnSlopeBound::slope(const noise::module::Perlin& m, double X, double Z, double ylo, double yhi) {
    const double whole = perlinSlopeBound(m);
    if (m.GetNoiseQuality() != noise::QUALITY_STD) return whole;
    // The octave loop of the module: frequency first, then the lacunarity per octave.
    double x = X * m.GetFrequency(), z = Z * m.GetFrequency();
    double y0 = ylo * m.GetFrequency(), y1 = yhi * m.GetFrequency();
    double scale = m.GetFrequency(), amp = 1.0, sum = 0.0;
    for (int o = 0; o < m.GetOctaveCount(); ++o) {
        const double top = std::max({std::fabs(x), std::fabs(z), std::fabs(y0), std::fabs(y1)});
        if (!(top < SAFE_RANGE)) return whole;
        const int seed = static_cast<int>(static_cast<uint32_t>(m.GetSeed()) + static_cast<uint32_t>(o));
        const int x0 = latticeCell(x), z0 = latticeCell(z);
        const double fx = x - x0, fz = z - z0;
        const double wx[2] = {1.0 - sCurve(fx), sCurve(fx)};
        const double wz[2] = {1.0 - sCurve(fz), sCurve(fz)};
        // Widened a little, so a sample rounded just outside still counts.
        const double lo = y0 - 1e-9, hi = y1 + 1e-9;
        double octave = 0.0;
        for (int cy = latticeCell(lo); cy <= latticeCell(hi); ++cy) {
            const double ta = std::clamp(lo - cy, 0.0, 1.0), tb = std::clamp(hi - cy, 0.0, 1.0);
            // Inside the cell the octave is A(t) + s(t) (B(t) - A(t)), with A
            // and B the blends of the lower and upper corners, each linear
            // in t: its slope is at most max(|A'|, |B'|) + s' |B - A|.
            double a0 = 0.0, ay = 0.0, b0 = 0.0, by = 0.0;
            for (int i = 0; i < 2; ++i)
                for (int k = 0; k < 2; ++k) {
                    const double w = wx[i] * wz[k];
                    const double px = fx - i, pz = fz - k;
                    const double* gl = gradient(seed, x0 + i, cy, z0 + k);
                    const double* gu = gradient(seed, x0 + i, cy + 1, z0 + k);
                    a0 += w * (gl[0] * px + gl[2] * pz);
                    ay += w * gl[1];
                    b0 += w * (gu[0] * px + gu[2] * pz - gu[1]);
                    by += w * gu[1];
                }
            const double d0 = b0 - a0, dy = by - ay;
            const double cell = std::max(std::fabs(ay), std::fabs(by)) +
                                sCurveSlopeMax(ta, tb) * std::max(std::fabs(d0 + dy * ta), std::fabs(d0 + dy * tb));
            octave = std::max(octave, cell);
        }
        sum += amp * scale * octave;
        x *= m.GetLacunarity();
        z *= m.GetLacunarity();
        y0 *= m.GetLacunarity();
        y1 *= m.GetLacunarity();
        scale *= m.GetLacunarity();
        amp *= m.GetPersistence();
    }
    // Rounding in the sums above and in the samples themselves is far below this margin.
    return std::min(whole, sum * (1.0 + 1e-6) + 1e-9);
}
