#include "world/gen/underground/underground.h"

#include <algorithm>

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

// What is known of one noise at the cell in hand: lo <= v <= hi.
struct Range {
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    double lowAbs() const { return lo > 0.0 ? lo : (hi < 0.0 ? -hi : 0.0); }
    double highAbs() const { return std::max(std::fabs(lo), std::fabs(hi)); }
};

// One noise up one column, known ever more closely on demand: from the last
// value known and how far the noise can move per cell in this column; from
// the lattice gradients (within their margin); from the module itself.
struct NoiseTrack {
    const CaveNoise& n;
    ColumnSlopeBound& bound;
    double wx, wz;
    int y = -1;         // the cell of the last value known (-1: none)
    double v = 0.0;     // that value
    double r = 0.0;     // how far it may lie from the sample there
    double step = -1.0;  // the slope bound per cell, for the whole band, on first need
    ColumnSlopeBound::Column column;  // blended cells are written before they are read
    bool columnBegun = false;

    NoiseTrack(const CaveNoise& noise, ColumnSlopeBound& b, double x, double z) : n(noise), bound(b), wx(x), wz(z) {}

    void beginColumn() {
        if (!columnBegun) bound.beginColumn(*n.m, n.ax * wx + n.off, n.ax * wz + n.off, column);
        columnBegun = true;
    }
    Range fromLast(int at) {
        if (y < 0) return {};
        if (step < 0.0) {
            // The column's lattice cells, once blended, serve the slope and the values alike.
            beginColumn();
            step = n.ay * bound.slope(column, n.ay * CAVE_Y0 + n.off, n.ay * CAVE_Y1 + n.off);
        }
        const double d = r + step * (at - y);
        return {v - d, v + d};
    }
    Range fromLattice(int at) {
        beginColumn();
        const double e = bound.value(column, n.ay * at + n.off);
        if (std::isnan(e)) return {};
        y = at, v = e, r = ColumnSlopeBound::VALUE_MARGIN;
        return {e - r, e + r};
    }
    Range exact(int at) {
        y = at, v = n.sample(wx, static_cast<double>(at), wz), r = 0.0;
        return {v, v};
    }
    // The next closer knowledge after `level` (0: from the last value, 1: from the lattice).
    Range closer(int level, int at) { return level == 0 ? fromLattice(at) : exact(at); }
};

enum class Test { No, Yes, Open };

// t1^2 + t2^2 < limit, as far as the ranges tell. Squares and sums round
// monotonically, so bounds of |t1| and |t2| bound the rounded sum the
// samples give; two exact samples decide it as the samples do.
Test tunnelTest(const Range& t1, const Range& t2, double limit) {
    const double h1 = t1.highAbs(), h2 = t2.highAbs();
    if (h1 * h1 + h2 * h2 < limit) return Test::Yes;
    const double l1 = t1.lowAbs(), l2 = t2.lowAbs();
    return l1 * l1 + l2 * l2 >= limit ? Test::No : Test::Open;
}
// ch > limit.
Test chamberTest(const Range& ch, double limit) {
    if (ch.lo > limit) return Test::Yes;
    return ch.hi <= limit ? Test::No : Test::Open;
}
// |rift| < limit.
Test riftTest(const Range& rift, double limit) {
    if (rift.highAbs() < limit) return Test::Yes;
    return rift.lowAbs() >= limit ? Test::No : Test::Open;
}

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
            const double wx = static_cast<double>(ctx.ox + lx), wz = static_cast<double>(ctx.oz + lz);
            const CaveThresholds th = caveThresholds(E, ctx.noise.canyonNoise.GetValue(wx, 0, wz));
            const double riftLimit = 0.15 * th.k;
            NoiseTrack t1{tunnel1, bound, wx, wz}, t2{tunnel2, bound, wx, wz};
            NoiseTrack ch{chamber, bound, wx, wz}, t3{rift, bound, wx, wz};
            for (int y = CAVE_Y0; y <= CAVE_Y1; ++y) {
                const int idx = cellIndex(lx, y, lz);
                if (!isCaveCarvable(c.get(idx))) continue;
                // The cell is carved when any test holds (caveCellCarved's
                // rule). Each noise is known only as closely as its tests
                // need: a range from the last value, then from the lattice,
                // and only then the module's own sample, which decides.
                Range r1 = t1.fromLast(y), r2 = t2.fromLast(y), rc = ch.fromLast(y), rr = t3.fromLast(y);
                for (int level = 0;; ++level) {
                    const Test tunnel = tunnelTest(r1, r2, th.tunnel);
                    const Test room = tunnel == Test::Yes ? Test::Yes : chamberTest(rc, th.chamber);
                    const Test cut = !th.rift ? Test::No : (room == Test::Yes ? Test::Yes : riftTest(rr, riftLimit));
                    if (tunnel == Test::Yes || room == Test::Yes || cut == Test::Yes) {
                        c.set(idx, B_AIR);  // the level byte stays as it was
                        break;
                    }
                    if (tunnel == Test::No && room == Test::No && cut == Test::No) break;
                    if (tunnel == Test::Open) {
                        r1 = t1.closer(level, y);
                        r2 = t2.closer(level, y);
                    }
                    if (room == Test::Open) rc = ch.closer(level, y);
                    if (cut == Test::Open) rr = t3.closer(level, y);
                }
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
