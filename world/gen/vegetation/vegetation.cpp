/*
 * Walks the 256 columns of a chunk and hands each to the planting rule of its biome.
 * vegetationPass fills a VegColumn from the height and biome maps, which must be ready by then;
 * vegetateColumn wraps it in a VegSite, and the rule writes to the chunk through that. The hashes
 * come from world coordinates, so they do not depend on the chunk's own position. The chunk is
 * shared between visits: a later column sees what earlier ones wrote, so changing the loop order
 * can change the result.
 */
#include "world/gen/vegetation/vegetation.h"

#include <cmath>

#include "world/gen/gen_biomes.h"
#include "world/gen/trees/tree_builders.h"
#include "world/gen/vegetation/veg_site.h"

// The two hashes differ in their last argument, so whether a tree stands is drawn apart from its
// kind and size.
uint32_t vegColumnHash(int wx, int wz) { return cellHash(static_cast<uint32_t>(wx), static_cast<uint32_t>(wz), 1u); }
uint32_t vegTreeHash(int wx, int wz) { return cellHash(static_cast<uint32_t>(wx), static_cast<uint32_t>(wz), 42u); }

int canopySize(int k, float vegDensity) {
    const float r = std::round(static_cast<float>(k) * vegDensity);  // halves away from zero
    // Written as a negated test so that a NaN density also gives 2 and never reaches the cast.
    // With k = 5 and density 0.5, 2.5 rounds to 3.
    if (!(r > 2.0f)) return 2;
    return r > 64.0f ? 64 : static_cast<int>(r);
}

// s is a snapshot: later writes to the cell do not change it, and rules that need the present
// block call cell().
VegSite::VegSite(GenContext& c, const VegColumn& v)
    : ctx(c), col(v), lx(v.lx), lz(v.lz), wx(c.ox + v.lx), wz(c.oz + v.lz), H(v.H), sy(v.H - 1), wl(c.wl),
      colHash(v.colHash), treeHash(v.treeHash), s(c.chunk.get(cellIndex(v.lx, v.H - 1, v.lz))) {}

void VegSite::put(int y, BlockType b) const {
    if (!inWorldHeight(y)) return;
    ctx.chunk.set(cellIndex(lx, y, lz), b);
}

void VegSite::putLava(int x, int y, int z) const {
    if (!inWorldHeight(y)) return;
    const int i = cellIndex(x, y, z);
    ctx.chunk.set(i, B_LAVA);
    ctx.chunk.setLava(i, 7);
}

int VegSite::treeH(int n) const { return treeHeight(n, ctx.treeBias, ctx.maturity); }

void VegSite::tree(BlockType log, BlockType leaves, int height, int sz) const {
    growTree(ctx.chunk, lx, lz, sy, log, leaves, height, sz);
}

void vegetateColumn(GenContext& ctx, const VegColumn& col) {
    // Heights stay within 1..196 (a surface cell in the world); anything else
    // is not a column this pass can plant on.
    if (col.H < 1 || col.H > 256) return;
    // The height check has to come first, because the constructor reads the chunk at H - 1: H = 0
    // would ask for y = -1.
    const VegSite v(ctx, col);
    switch (col.biome) {
    case BIOME_JUNGLE: vegJungle(v); break;
    case BIOME_PLAINS: vegPlains(v); break;
    case BIOME_DESERT: vegDesert(v); break;
    case BIOME_TUNDRA: vegTundra(v); break;
    case BIOME_BEACH: vegBeach(v); break;
    case BIOME_MESA: vegMesa(v); break;
    case BIOME_OCEAN: vegOcean(v); break;
    case BIOME_SWAMP: vegSwamp(v); break;
    case BIOME_SAVANNA: vegSavanna(v); break;
    case BIOME_FLATLANDS: vegFlatlands(v); break;
    case BIOME_VALLEYS: vegValleys(v); break;
    case BIOME_GLACIER: vegGlacier(v); break;
    case BIOME_VOLCANO: vegVolcano(v); break;
    default: break;  // Skyland and the unnamed biome carry no plants
    }
}

void vegetationPass(GenContext& ctx) {
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const int wx = ctx.ox + lx, wz = ctx.oz + lz;
            VegColumn col;
            col.lx = lx;
            col.lz = lz;
            col.H = ctx.heightMap[lx][lz];
            col.biome = ctx.biomeMap[lx][lz];
            col.colHash = vegColumnHash(wx, wz);
            col.treeHash = vegTreeHash(wx, wz);
            vegetateColumn(ctx, col);
        }
}
