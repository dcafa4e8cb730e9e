// Volcanic cones with a lava vent at the summit.
#include <algorithm>
#include <cmath>

#include "world/gen/landforms/landform_cells.h"
#include "world/gen/landforms/landforms.h"

// f = 0.95 gives s of about 0.583, so radius 2 + 4 = 6, height 14 + 20 = 34 and vent 6 / 3 = 2.
// The pass starts at f = 0.9, which gives 4, 24 and 1.
ConeShape volcanicConeShape(double f) {
    const double s = (f - 0.88) * 8.333333333333334;
    ConeShape c;
    c.radius = static_cast<int>(4.0 * s) + 4;
    c.height = static_cast<int>(25.0 * s) + 20;
    c.vent = c.radius <= 5 ? 1 : c.radius / 3;
    return c;
}

void raiseVolcanicCone(GenContext& ctx, int lx, int lz, int H, double f) {
    const ConeShape cs = volcanicConeShape(f);
    const int R = cs.radius, Hc = cs.height;
    if (R < 1) return;
    Chunk& ch = ctx.chunk;
    for (int dx = -R; dx <= R; ++dx)
        for (int dz = -R; dz <= R; ++dz) {
            const int x = lx + dx, z = lz + dz;
            if (!landform::inChunk(x, z)) continue;
            const double d = std::sqrt(static_cast<double>(dx * dx + dz * dz));
            if (d > R) continue;
            // The power of 2.5 keeps the summit broad and steepens the foot: with R 6 and Hc 34, a
            // column at distance 3 still rises 27.
            const double p = std::clamp(1.0 - std::pow(d / R, 2.5), 0.0, 1.0);
            const int top = H + static_cast<int>(p * Hc);
            if (top <= H) continue;
            const int ytop = std::min(top, 255);
            auto rock = [&](int y) {
                return (y >= top - 1 || y <= H + Hc / 2) ? B_LAVA_ROCK : B_VOLCANIC_ROCK;
            };
            if (d > cs.vent) {
                for (int y = std::max(H, 0); y <= ytop; ++y) landform::setCell(ch, x, y, z, rock(y));
            } else {
                // Lava takes the upper part of the vent, from R below the summit to the column's
                // own top.
                const int lavaFrom = H + Hc - R;
                for (int y = std::max(H, 0); y <= std::min(ytop, lavaFrom - 1); ++y) landform::setCell(ch, x, y, z, rock(y));
                for (int y = std::max(std::max(H, lavaFrom), 0); y <= ytop; ++y) landform::setCell(ch, x, y, z, B_LAVA);
                // Vent columns off the centre end below the summit, and lava rock fills the rest
                // to form a rim. With R 6 and Hc 34, a column at distance 2 has lava at H + 28..31
                // and rock at H + 32..34.
                for (int y = std::max(lavaFrom, 0); y <= std::min(H + Hc, 255); ++y)
                    if (landform::cellAt(ch, x, y, z) != B_LAVA) landform::setCell(ch, x, y, z, B_LAVA_ROCK);
            }
            // The cone stands on stone down to each column's own ground.
            for (int y = std::max(ctx.heightMap[x][z], 0); y <= H - 1 && y < CHUNK_H; ++y)
                if (landform::cellAt(ch, x, y, z) == B_AIR) landform::setCell(ch, x, y, z, B_STONE);
        }
}
