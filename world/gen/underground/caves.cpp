#include "world/gen/underground/underground.h"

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

// The last exact sample of one noise up a column. Within a column only y
// changes, so the noise y cells above can be no further from it than the
// slope bound allows.
struct ColumnSample {
    int y = -1;
    double v = 0.0;
};
}  // namespace

void cavesPhase(GenContext& ctx) {
    const double E = static_cast<double>(ctx.cfg.erosionStrength);
    const auto& tunnel = ctx.noise.tunnelNoise;
    const auto& chamber = ctx.noise.chamberNoise;
    // Per cell of y: the tunnel's first sample moves along 0.05 y, the chamber along 0.028 y.
    const double tunnelStep = 0.05 * perlinSlopeBound(tunnel);
    const double chamberStep = 0.028 * perlinSlopeBound(chamber);
    Chunk& c = ctx.chunk;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const double wx = static_cast<double>(ctx.ox + lx);
            const double wz = static_cast<double>(ctx.oz + lz);
            const CaveThresholds th = caveThresholds(E, ctx.noise.canyonNoise.GetValue(wx, 0, wz));
            ColumnSample t1, ch;
            for (int y = CAVE_Y0; y <= CAVE_Y1; ++y) {
                const int idx = cellIndex(lx, y, lz);
                if (!isCaveCarvable(c.get(idx))) continue;
                const double fy = static_cast<double>(y);
                // Where the bound already decides a test, the bound stands in
                // for the sample: the answer is the one the sample would give.
                const bool carved = caveCellCarved(th, [&](CaveSample s) {
                    switch (s) {
                        case CaveSample::Tunnel1: {
                            if (t1.y >= 0) {
                                const double low = std::fabs(t1.v) - tunnelStep * (y - t1.y);
                                if (low > 0.0 && low * low >= th.tunnel) return low;
                            }
                            t1 = {y, tunnel.GetValue(0.06 * wx, 0.05 * fy, 0.06 * wz)};
                            return t1.v;
                        }
                        case CaveSample::Tunnel2:
                            return tunnel.GetValue(0.06 * wx + 50, 0.05 * fy + 50, 0.06 * wz + 50);
                        case CaveSample::Chamber: {
                            if (ch.y >= 0) {
                                const double high = ch.v + chamberStep * (y - ch.y);
                                if (high <= th.chamber) return high;
                            }
                            ch = {y, chamber.GetValue(0.025 * wx, 0.028 * fy, 0.025 * wz)};
                            return ch.v;
                        }
                        case CaveSample::Rift: break;
                    }
                    return tunnel.GetValue(0.08 * wx, 0.08 * fy, 0.08 * wz);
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
