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

namespace {
// The octave's lattice column and its weights across, as libnoise finds them.
void placeOctave(ColumnSlopeBound::Column::Octave& o, double x, double z, int seed) {
    o.seed = seed;
    o.x0 = latticeCell(x), o.z0 = latticeCell(z);
    o.fx = x - o.x0, o.fz = z - o.z0;
    o.wx[0] = 1.0 - sCurve(o.fx), o.wx[1] = sCurve(o.fx);
    o.wz[0] = 1.0 - sCurve(o.fz), o.wz[1] = sCurve(o.fz);
    o.cellCount = 0, o.lastCell = 0;
}

int octaveSeed(const noise::module::Perlin& m, int o) {
    return static_cast<int>(static_cast<uint32_t>(m.GetSeed()) + static_cast<uint32_t>(o));
}
}  // namespace

const ColumnSlopeBound::CellCorners& ColumnSlopeBound::cornersOf(int seed, int x0, int z0, int cy) {
    uint32_t h = static_cast<uint32_t>(x0) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u ^
                 static_cast<uint32_t>(z0) * 83492791u ^ static_cast<uint32_t>(seed) * 2654435761u;
    h ^= h >> 13;
    CellCorners& b = corners_[h & (CORNER_SLOTS - 1)];
    if (b.filled && b.seed == seed && b.x0 == x0 && b.z0 == z0 && b.cy == cy) return b;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k)
            for (int u = 0; u < 2; ++u) {
                const double* g = gradient(seed, x0 + i, cy + u, z0 + k);
                b.g[i][k][u][0] = g[0], b.g[i][k][u][1] = g[1], b.g[i][k][u][2] = g[2];
            }
    b.filled = true;
    b.seed = seed, b.x0 = x0, b.z0 = z0, b.cy = cy;
    return b;
}

ColumnSlopeBound::Column::Cell ColumnSlopeBound::blendCell(const Column::Octave& o, int cy) {
    // Inside the cell the octave is A(t) + s(t) (B(t) - A(t)), with A and B
    // the blends across of the lower and upper corners, each linear in t.
    const CellCorners& corners = cornersOf(o.seed, o.x0, o.z0, cy);
    double a0 = 0.0, ay = 0.0, b0 = 0.0, by = 0.0;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k) {
            const double w = o.wx[i] * o.wz[k];
            const double px = o.fx - i, pz = o.fz - k;
            const double* gl = corners.g[i][k][0];
            const double* gu = corners.g[i][k][1];
            a0 += w * (gl[0] * px + gl[2] * pz);
            ay += w * gl[1];
            b0 += w * (gu[0] * px + gu[2] * pz - gu[1]);
            by += w * gu[1];
        }
    return {cy, a0, ay, b0, by};
}

const ColumnSlopeBound::Column::Cell& ColumnSlopeBound::cellOf(Column::Octave& o, int cy) {
    if (o.cellCount > 0 && o.cells[o.lastCell].cy == cy) return o.cells[o.lastCell];
    for (int i = 0; i < o.cellCount; ++i)
        if (o.cells[i].cy == cy) {
            o.lastCell = i;
            return o.cells[i];
        }
    // Not blended yet: into a free slot, or over the slot after the last one used.
    const int slot = o.cellCount < Column::CELLS ? o.cellCount++ : (o.lastCell + 1) % Column::CELLS;
    o.cells[slot] = blendCell(o, cy);
    o.lastCell = slot;
    return o.cells[slot];
}

namespace {
// The bound of one octave's slope over [lo, hi] (lattice units, widened by
// the caller), from its cells' corner planes.
template <class CellOf>
double octaveSlope(double lo, double hi, CellOf&& cellAt) {
    double octave = 0.0;
    for (int cy = latticeCell(lo); cy <= latticeCell(hi); ++cy) {
        const double ta = std::clamp(lo - cy, 0.0, 1.0), tb = std::clamp(hi - cy, 0.0, 1.0);
        // A and B linear in t: the slope is at most max(|A'|, |B'|) + s' |B - A|.
        const ColumnSlopeBound::Column::Cell& oc = cellAt(cy);
        const double d0 = oc.b0 - oc.a0, dy = oc.by - oc.ay;
        const double cell = std::max(std::fabs(oc.ay), std::fabs(oc.by)) +
                            sCurveSlopeMax(ta, tb) * std::max(std::fabs(d0 + dy * ta), std::fabs(d0 + dy * tb));
        octave = std::max(octave, cell);
    }
    return octave;
}
}  // namespace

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
        Column::Octave oc;
        placeOctave(oc, x, z, octaveSeed(m, o));
        // Widened a little, so a sample rounded just outside still counts.
        const double octave = octaveSlope(y0 - 1e-9, y1 + 1e-9, [&](int cy) -> const Column::Cell& { return cellOf(oc, cy); });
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

double ColumnSlopeBound::slope(Column& c, double ylo, double yhi) {
    const noise::module::Perlin& m = *c.m;
    if (!c.usable) return slope(m, c.X, c.Z, ylo, yhi);
    const double whole = perlinSlopeBound(m);
    // The loop above on the column's octaves: beginColumn placed them as it
    // would, and a usable column keeps x and z within range.
    double y0 = ylo * m.GetFrequency(), y1 = yhi * m.GetFrequency();
    double scale = m.GetFrequency(), amp = 1.0, sum = 0.0;
    for (int o = 0; o < m.GetOctaveCount(); ++o) {
        if (!(std::max(std::fabs(y0), std::fabs(y1)) < SAFE_RANGE)) return whole;
        Column::Octave& oc = c.oct[o];
        const double octave = octaveSlope(y0 - 1e-9, y1 + 1e-9, [&](int cy) -> const Column::Cell& { return cellOf(oc, cy); });
        sum += amp * scale * octave;
        y0 *= m.GetLacunarity();
        y1 *= m.GetLacunarity();
        scale *= m.GetLacunarity();
        amp *= m.GetPersistence();
    }
    return std::min(whole, sum * (1.0 + 1e-6) + 1e-9);
}

void ColumnSlopeBound::beginColumn(const noise::module::Perlin& m, double X, double Z, Column& c) {
    c.m = &m;
    c.X = X, c.Z = Z;
    c.usable = m.GetNoiseQuality() == noise::QUALITY_STD && m.GetOctaveCount() <= MAX_OCTAVES;
    // The module's own order: frequency first, then the lacunarity per octave.
    double x = X * m.GetFrequency(), z = Z * m.GetFrequency();
    for (int o = 0; c.usable && o < m.GetOctaveCount(); ++o) {
        c.usable = std::max(std::fabs(x), std::fabs(z)) < SAFE_RANGE;
        placeOctave(c.oct[o], x, z, octaveSeed(m, o));
        x *= m.GetLacunarity();
        z *= m.GetLacunarity();
    }
}

double ColumnSlopeBound::value(Column& c, double Y) {
    if (!c.usable) return NAN;
    const noise::module::Perlin& m = *c.m;
    // y as the module scales it, so each octave lands in the lattice cell
    // and at the fraction the module's own sample does.
    double y = Y * m.GetFrequency(), amp = 1.0, sum = 0.0;
    for (int o = 0; o < m.GetOctaveCount(); ++o) {
        if (!(std::fabs(y) < SAFE_RANGE)) return NAN;
        Column::Octave& oc = c.oct[o];
        const int cy = latticeCell(y);
        const Column::Cell& cell = cellOf(oc, cy);
        const double t = y - cy;
        const double a = cell.a0 + cell.ay * t, b = cell.b0 + cell.by * t;
        sum += amp * (a + sCurve(t) * (b - a));
        y *= m.GetLacunarity();
        amp *= m.GetPersistence();
    }
    return sum;
}
