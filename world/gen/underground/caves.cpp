#include "world/gen/underground/underground.h"

#include "world/gen/underground/column_slope.h"

CaveThresholds caveThresholds(double erosion, double canyon) {
    CaveThresholds th;
    if (canyon > 0.6 - 0.2 * erosion) {
        th.k = (canyon - 0.4) * (erosion + 1.0);
        th.k = th.k < 0.0 ? 0.0 : (th.k > 1.0 ? 1.0 : th.k);
    }
    th.tunnel = 0.008 + 0.012 * erosion;
    th.chamber = 0.65 - 0.15 * erosion - 0.15 * th.k;
    th.rift = th.k > 0.3;
    return th;
}

bool isCaveCarvable(BlockType b) {
    switch (b) {
        case B_STONE: case B_DIRT: case B_WATER: case B_SAND: case B_MARBLE_RED: case B_MARBLE_WHITE:
        case B_ALABASTER: case B_GRAVEL: case B_SWAMP_WATER: case B_MARBLE_GREEN: case B_ALABASTER_SLAB:
            return true;
        default:
            return false;
    }
}

double perlinSlopeBound(const noise::module::Perlin& m) {
    // One octave of gradient noise moves at most 2.12 * (3 * sqrt(3) + 1) per
    // unit of its input: gradients of length at most one, scaled by 2.12,
    // blended with a cubic s-curve whose slope is at most 1.5. Five per cent
    // more covers rounding.
    constexpr double OCTAVE_SLOPE = 2.12 * (3.0 * 1.7320508075688772 + 1.0) * 1.05;
    double f = m.GetFrequency(), amp = 1.0, sum = 0.0;
    for (int o = 0; o < m.GetOctaveCount(); ++o) {
        sum += f * amp;
        f *= m.GetLacunarity();
        amp *= m.GetPersistence();
    }
    return OCTAVE_SLOPE * sum;
}

namespace {
constexpr int CAVE_Y0 = 9;
constexpr int CAVE_Y1 = 64;

// One of the four noises a cave cell may ask, as this column samples it:
// module input (ax * wx + off, ay * y + off, ax * wz + off).
struct CaveNoise {
    const noise::module::Perlin* m;
    double ax, ay, off;
    double sample(double wx, double y, double wz) const { return m->GetValue(ax * wx + off, ay * y + off, ax * wz + off); }
};

// The last exact sample of one noise up a column, and how far the noise can
// move per cell of y in this column (worked out on first need). Within a
// column only y changes, so the noise y cells above can be no further from
// the sample than that.
struct ColumnSample {
    int y = -1;
    double v = 0.0;
    double step = -1.0;
};

struct CaveColumn {
    ColumnSlopeBound& bound;
    double wx, wz;
    // The bound for the whole band of the phase, so one figure serves the column.
    double stepOf(const CaveNoise& n, ColumnSample& s) {
        if (s.step < 0.0)
            s.step = n.ay * bound.slope(*n.m, n.ax * wx + n.off, n.ax * wz + n.off, n.ay * CAVE_Y0 + n.off,
                                        n.ay * CAVE_Y1 + n.off);
        return s.step;
    }
    // The least |v| can be at y, from the last sample (0 when unknown).
    double lowAbs(const CaveNoise& n, ColumnSample& s, int y) {
        if (s.y < 0) return 0.0;
        return std::fabs(s.v) - stepOf(n, s) * (y - s.y);
    }
    // The most |v| can be at y (infinite when unknown).
    double highAbs(const CaveNoise& n, ColumnSample& s, int y) {
        if (s.y < 0) return HUGE_VAL;
        return std::fabs(s.v) + stepOf(n, s) * (y - s.y);
    }
    // The least v can be at y (minus infinity when unknown).
    double lowOf(const CaveNoise& n, ColumnSample& s, int y) {
        if (s.y < 0) return -HUGE_VAL;
        return s.v - stepOf(n, s) * (y - s.y);
    }
    double take(const CaveNoise& n, ColumnSample& s, int y) {
        s.y = y;
        s.v = n.sample(wx, static_cast<double>(y), wz);
        return s.v;
    }
};

ColumnSlopeBound& threadSlopeBound() {
    thread_local ColumnSlopeBound b;
    return b;
}
}  // namespace

void cavesPhase(GenContext& ctx) {
    const double E = static_cast<double>(ctx.cfg.erosionStrength);
    const CaveNoise tunnel1{&ctx.noise.tunnelNoise, 0.06, 0.05, 0.0};
    const CaveNoise tunnel2{&ctx.noise.tunnelNoise, 0.06, 0.05, 50.0};
    const CaveNoise chamber{&ctx.noise.chamberNoise, 0.025, 0.028, 0.0};
    const CaveNoise rift{&ctx.noise.tunnelNoise, 0.08, 0.08, 0.0};
    ColumnSlopeBound& bound = threadSlopeBound();
    bound.clear();
    Chunk& c = ctx.chunk;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            CaveColumn col{bound, static_cast<double>(ctx.ox + lx), static_cast<double>(ctx.oz + lz)};
            const CaveThresholds th = caveThresholds(E, ctx.noise.canyonNoise.GetValue(col.wx, 0, col.wz));
            ColumnSample t1, t2, ch, t3;
            double t1sq = 0.0;
            for (int y = CAVE_Y0; y <= CAVE_Y1; ++y) {
                const int idx = cellIndex(lx, y, lz);
                if (!isCaveCarvable(c.get(idx))) continue;
                // A cell the bounds prove carved by any one of the three
                // tests is carved whatever the other samples would say.
                const double hi1 = col.highAbs(tunnel1, t1, y), hi2 = col.highAbs(tunnel2, t2, y);
                if (hi1 * hi1 + hi2 * hi2 < th.tunnel || col.lowOf(chamber, ch, y) > th.chamber ||
                    (th.rift && col.highAbs(rift, t3, y) < 0.15 * th.k)) {
                    c.set(idx, B_AIR);
                    continue;
                }
                // Where the bound already decides a test, the bound stands in
                // for the sample: the answer is the one the sample would give
                // (squares and sums round monotonically, so a smaller stand-in
                // can only lose a comparison the sample loses too).
                const bool carved = caveCellCarved(th, [&](CaveSample s) {
                    switch (s) {
                        case CaveSample::Tunnel1: {
                            // A lower bound of |t1| may stand in when it rules the
                            // tunnel out alone, or together with the lower bound of
                            // |t2| that the second sample's case below then returns.
                            const double low = std::max(0.0, col.lowAbs(tunnel1, t1, y));
                            t1sq = low * low;
                            if (t1sq >= th.tunnel) return low;
                            const double low2 = std::max(0.0, col.lowAbs(tunnel2, t2, y));
                            if (low2 > 0.0 && t1sq + low2 * low2 >= th.tunnel) return low;
                            const double v = col.take(tunnel1, t1, y);
                            t1sq = v * v;
                            return v;
                        }
                        case CaveSample::Tunnel2: {
                            // t1sq is the square of what the first case returned,
                            // the sample or a lower bound of its size.
                            const double low = col.lowAbs(tunnel2, t2, y);
                            if (low > 0.0 && t1sq + low * low >= th.tunnel) return low;
                            return col.take(tunnel2, t2, y);
                        }
                        case CaveSample::Chamber: {
                            if (ch.y >= 0) {
                                const double high = ch.v + col.stepOf(chamber, ch) * (y - ch.y);
                                if (high <= th.chamber) return high;
                            }
                            return col.take(chamber, ch, y);
                        }
                        case CaveSample::Rift: break;
                    }
                    const double low = col.lowAbs(rift, t3, y);
                    if (low > 0.0 && low >= 0.15 * th.k) return low;
                    return col.take(rift, t3, y);
                });
                if (carved) c.set(idx, B_AIR);  // the level byte stays as it was
            }
        }
}

void slabLedgesPhase(GenContext& ctx) {
    Chunk& c = ctx.chunk;
    auto air = [&c](int x, int y, int z) { return c.get(cellIndex(x, y, z)) == B_AIR; };
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const uint32_t h = cellHash(static_cast<uint32_t>(ctx.ox + lx), static_cast<uint32_t>(ctx.oz + lz), 29191);
            const BlockType slab = (h & 1u) ? B_ALABASTER_SLAB : B_MARBLE_SLAB;
            for (int y = 8; y <= 63; ++y) {
                const int idx = cellIndex(lx, y, lz);
                const BlockType b = c.get(idx);
                if (b != B_STONE && b != B_GRAVEL) continue;
                // Neighbours beyond the chunk are not looked at; slabs set in
                // this pass are not Air, so the scan order does not matter.
                const bool open = air(lx, y + 1, lz) || air(lx, y - 1, lz) || (lx > 0 && air(lx - 1, y, lz)) ||
                                  (lx < 15 && air(lx + 1, y, lz)) || (lz > 0 && air(lx, y, lz - 1)) ||
                                  (lz < 15 && air(lx, y, lz + 1));
                if (open) c.set(idx, slab);
            }
        }
}
