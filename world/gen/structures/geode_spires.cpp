/*
 * Places at most one water-filled shaft per 400-block grid cell, with a water dome above and a
 * ring of changed ground around its mouth. The phase looks at the grid cells around the chunk,
 * derives each site from hashes of the cell, and builds it if the centre column lies in this chunk
 * and its biome and height pass. The builder works downward from the surface first, then adds the
 * dome, then the ring.
 */
#include <algorithm>
#include <cmath>

#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/structures/landmarks.h"

// Floor, not truncation, keeps negative columns in their own cell: c = -1 gives -1, not 0.
int spireGridCell(int c) { return static_cast<int>(std::floor(static_cast<float>(c) * 0.0025f)); }

bool spireInCell(int gx, int gz, int chance) {
    // The hash remainder runs from 0 to 99, so a chance of 0 accepts no cell and 100 accepts all.
    const int p = std::clamp(chance, 0, 100);
    return cellHash(static_cast<uint32_t>(11 * gx), static_cast<uint32_t>(17 * gz), 28186u) % 100u <
           static_cast<uint32_t>(p);
}

SpireSite spireSite(int gx, int gz) {
    const uint32_t a = static_cast<uint32_t>(gx), b = static_cast<uint32_t>(gz);
    SpireSite s;
    s.gx = gx;
    s.gz = gz;
    // The offset is 160 to 239, so a centre stays well inside its 400-block cell.
    s.x = 400 * gx + 160 + static_cast<int>(cellHash(a, b, 3) % 80u);
    s.z = 400 * gz + 160 + static_cast<int>(cellHash(a, b, 5) % 80u);
    const int q = static_cast<int>(cellHash(a, b, 7) % 20u);
    // D and L share q, so D is 5 more than L. For q = 0 the lining is stone for i = 0 to 12 and
    // obsidian for 13 to 18.
    s.D = q + 18;
    s.L = q + 13;
    s.W = static_cast<int>(cellHash(a, b, 9) % 6u) + 6;
    return s;
}

bool spireSiteAccepts(int biome, int s) {
    const bool dryLand = biome == BIOME_TUNDRA || biome == BIOME_SAVANNA || biome == BIOME_GLACIER ||
                         biome == BIOME_VOLCANO;
    return dryLand && s >= 10 && s <= 225;
}

void buildGeodeSpire(StructCanvas& cv, const SpireSite& site, int s, int hostOx, int hostOz) {
    const int X = site.x, Z = site.z;
    // Shaft: never down to y 0.
    for (int i = 0; i <= site.D && i < s; ++i) {
        const int y = s - i;
        const int r = i < 4 ? 2 : 1;
        cv.pourWater(X, y, Z);
        for (int dx = -r; dx <= r; ++dx)
            for (int dz = -r; dz <= r; ++dz) {
                if ((dx == 0 && dz == 0) || dx * dx + dz * dz > r * r) continue;
                if (!cv.inside(X + dx, Z + dz)) continue;
                const BlockType b = cv.get(X + dx, y, Z + dz);
                // Open cells stay as they are, so the shaft is lined only where it passes through
                // solid blocks.
                if (b == B_AIR || b == B_WATER || b == B_LAVA) continue;
                cv.set(X + dx, y, Z + dz, i < site.L ? B_STONE : B_OBSIDIAN);
            }
    }
    // Dome: a two-block hollow cone of water, highest at the centre.
    for (int k = 0; k <= site.W; ++k) {
        const int yk = s + 1 + static_cast<int>(0.8f * static_cast<float>(site.W - k));
        if (yk > 255) continue;
        // Ring k spans distances from k - 1 to about k + 0.5, so neighbouring rings overlap. At k
        // = 0 the bounds are 1 and 0 and no cell passes; the centre is covered by k = 1, with
        // bounds 0 and 2.
        const int lo = (k - 1) * (k - 1), hi = k * (k + 1);
        for (int dx = -(k + 1); dx <= k + 1; ++dx)
            for (int dz = -(k + 1); dz <= k + 1; ++dz) {
                const int d2 = dx * dx + dz * dz;
                if (d2 < lo || d2 > hi || !cv.inside(X + dx, Z + dz)) continue;
                for (int y : {yk - 1, yk})
                    if (cv.get(X + dx, y, Z + dz) == B_AIR) cv.pourWater(X + dx, y, Z + dz);
            }
    }
    // Ground ring on the surface blocks around the mouth.
    const int lx = X - hostOx, lz = Z - hostOz;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            const int d2 = dx * dx + dz * dz;
            if (d2 < 4 || d2 > 16 || !cv.inside(X + dx, Z + dz)) continue;
            const int top = cv.height(X + dx, Z + dz) - 1;  // the surface block
            if (top < 1 || top > 255) continue;
            const BlockType b = cv.get(X + dx, top, Z + dz);
            if (b != B_DIRT && b != B_GRASS && b != B_SNOW && b != B_TUNDRA_GRASS) continue;
            // Local coordinates plus the grid cell feed this hash, so another host origin would
            // change the pattern.
            const uint32_t h = cellHash(static_cast<uint32_t>(lx + dx + 100 * site.gx),
                                        static_cast<uint32_t>(lz + dz + 100 * site.gz), 2739u);
            cv.set(X + dx, top, Z + dz, h % 5u == 0u ? B_OBSIDIAN : B_MOSSY_COBBLESTONE);
        }
}

void geodeSpiresPhase(GenContext& ctx) {
    const int chance = ctx.cfg.geodeSpireChance;
    if (chance <= 0) return;
    // The extra cell on each side absorbs float rounding at cell borders; the centre test below
    // discards the surplus.
    const int gx0 = spireGridCell(ctx.ox) - 1, gx1 = spireGridCell(ctx.ox + 16) + 1;
    const int gz0 = spireGridCell(ctx.oz) - 1, gz1 = spireGridCell(ctx.oz + 16) + 1;
    for (int gx = gx0; gx <= gx1; ++gx)
        for (int gz = gz0; gz <= gz1; ++gz) {
            if (!spireInCell(gx, gz, chance)) continue;
            const SpireSite site = spireSite(gx, gz);
            // Only the chunk holding the centre builds it, cut at its border.
            const int lx = site.x - ctx.ox, lz = site.z - ctx.oz;
            if (lx < 0 || lx > 15 || lz < 0 || lz > 15) continue;
            const int s = ctx.heightMap[lx][lz];
            if (!spireSiteAccepts(ctx.biomeMap[lx][lz], s)) continue;
            buildGeodeSpire(ctx.canvas, site, s, ctx.ox, ctx.oz);
        }
}
