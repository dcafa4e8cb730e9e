// Phase 7: where each landform stands. Every scan finishes before the next
// begins, so a later landform may build on an earlier one.
#include "world/gen/gen_biomes.h"
#include "world/gen/landforms/landform_cells.h"
#include "world/gen/landforms/landforms.h"

namespace {
// Hashes world coordinates, so a column draws the same value whenever its chunk is generated. The
// salt gives each feature its own draw on the same column.
uint32_t hashAt(const GenContext& ctx, int lx, int lz, uint32_t salt) {
    return cellHash(static_cast<uint32_t>(ctx.ox + lx), static_cast<uint32_t>(ctx.oz + lz), salt);
}

void craterLakes(GenContext& ctx) {
    const auto& n = ctx.noise.erosionNoise;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const int b = ctx.biomeMap[lx][lz];
            if (b != BIOME_JUNGLE && b != BIOME_PLAINS && b != BIOME_SAVANNA) continue;
            const int wx = ctx.ox + lx, wz = ctx.oz + lz;
            const double e = n.GetValue(0.004 * wx, 77, 0.004 * wz);
            // The noise changes slowly at 0.004 per column, so a whole patch can pass 0.65. The
            // peak test narrows the patch to its top, though equal neighbours still pass. Writing
            // the threshold as a negated >= also rejects NaN.
            if (!(e >= 0.65) || !landform::localMaximum(n, 0.004, 77, wx, wz, e)) continue;
            // Keeps lakes off slopes: a drop of 4 to the lowest neighbour is accepted, 5 is not.
            if (ctx.heightMap[lx][lz] - lowestNeighbour(ctx, lx, lz) > 4) continue;
            hollowCraterLake(ctx, lx, lz, e);
        }
}

void volcanicCones(GenContext& ctx) {
    const auto& n = ctx.noise.featureNoise;
    // A cone of the smallest radius this scan can produce, 4, fits the chunk from any of these
    // centres. Larger cones are clipped at the border.
    for (int lx = 4; lx <= 11; ++lx)
        for (int lz = 4; lz <= 11; ++lz) {
            const int b = ctx.biomeMap[lx][lz];
            const int H = ctx.heightMap[lx][lz];
            if (b == BIOME_BEACH || b == BIOME_OCEAN) continue;
            // The hash and height tests run before the five noise samples. A noise peak gets a
            // cone only if its own column also wins the one-in-five draw.
            if (hashAt(ctx, lx, lz, 707u) % 5u != 0 || H <= ctx.wl + 3) continue;
            const int wx = ctx.ox + lx, wz = ctx.oz + lz;
            const double f = n.GetValue(0.004 * wx, 299, 0.004 * wz);
            if (!(f >= 0.9) || !landform::localMaximum(n, 0.004, 299, wx, wz, f)) continue;
            raiseVolcanicCone(ctx, lx, lz, H, f);
        }
}

BlockType desertRock(int biome) { return biome == BIOME_MESA ? B_RED_SANDSTONE : B_SANDSTONE; }

void naturalArches(GenContext& ctx) {
    const auto& n = ctx.noise.featureNoise;
    for (int lx = 3; lx <= 12; ++lx)
        for (int lz = 3; lz <= 12; ++lz) {
            const int b = ctx.biomeMap[lx][lz];
            const int H = ctx.heightMap[lx][lz];
            if (b != BIOME_DESERT && b != BIOME_MESA) continue;
            const uint32_t h = hashAt(ctx, lx, lz, 88321u);
            if ((h & 3u) != 0 || H <= ctx.wl + 3) continue;
            const int wx = ctx.ox + lx, wz = ctx.oz + lz;
            const double f = n.GetValue(0.006 * wx, 555, 0.006 * wz);
            if (!(f >= 0.85) || !landform::localMaximum(n, 0.006, 555, wx, wz, f)) continue;
            // h is passed on so the arch takes its shape from the same draw that placed it.
            buildNaturalArch(ctx, lx, lz, H, h, desertRock(b));
        }
}

// There is no peak test here, so many columns of one noise patch can each raise a ridge.
// Overlapping ridges do not stack, since each starts from heightMap and fills only air.
void mesaRidges(GenContext& ctx) {
    const auto& n = ctx.noise.erosionNoise;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            if (ctx.biomeMap[lx][lz] != BIOME_MESA) continue;
            const uint32_t h = hashAt(ctx, lx, lz, 44321u);
            if (h % 3u != 0 || ctx.heightMap[lx][lz] <= ctx.wl + 1) continue;
            if (!(n.GetValue(0.012 * (ctx.ox + lx), 888, 0.012 * (ctx.oz + lz)) >= 0.7)) continue;
            raiseMesaRidge(ctx, lx, lz, h);
        }
}

void rockSpires(GenContext& ctx) {
    const auto& n = ctx.noise.featureNoise;
    // The widest cap has a radius of 3, so centres from 3 to 12 keep it whole within the chunk.
    for (int lx = 3; lx <= 12; ++lx)
        for (int lz = 3; lz <= 12; ++lz) {
            const int b = ctx.biomeMap[lx][lz];
            const int H = ctx.heightMap[lx][lz];
            if (b != BIOME_DESERT && b != BIOME_MESA) continue;
            const uint32_t h = hashAt(ctx, lx, lz, 66611u);
            if (h % 5u != 1 || H <= ctx.wl + 2) continue;
            if (!(n.GetValue(0.009 * (ctx.ox + lx), 333, 0.009 * (ctx.oz + lz)) >= 0.78)) continue;
            raiseRockSpire(ctx, lx, lz, H, h, desertRock(b));
        }
}
}  // namespace

// The scans pass nothing to each other except the blocks they wrote. Each takes its heights from
// the unchanged heightMap, so a later landform starts at the original ground and not on top of an
// earlier one.
void landformPass(GenContext& ctx) {
    craterLakes(ctx);
    volcanicCones(ctx);
    naturalArches(ctx);
    mesaRidges(ctx);
    rockSpires(ctx);
}
