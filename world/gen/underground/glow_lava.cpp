/*
 * Places two kinds of hash-drawn features in a chunk: glowing pairs of cells and flat lava sheets.
 * For each kind, one function draws an attempt from the seed, chunk origin and attempt index, and
 * another tests the chunk's blocks before writing. Attempts run in index order and later ones see
 * what earlier ones wrote, so reordering them can change which lava pockets survive.
 */
#include "world/gen/underground/underground.h"

GlowCluster glowCluster(int seed, int ox, int oz, int i) {
    const uint32_t ui = static_cast<uint32_t>(i);
    const uint32_t h = cellHash(53u * static_cast<uint32_t>(ox) + 17u * ui, static_cast<uint32_t>(seed) + 31337u,
                                47u * static_cast<uint32_t>(oz) + 11u * ui);
    GlowCluster g;
    // About one attempt in five goes on: h = 35 passes and gives x = 3, y = 15, z = 1.
    if (h % 5u != 0) return g;
    g.present = true;
    g.seedCell = {static_cast<int>(h & 15u), static_cast<int>((h >> 10) % 40u) + 15, static_cast<int>((h >> 5) & 15u)};
    // The companion is chosen whatever the seed cell holds.
    const uint32_t n = cellHash(static_cast<uint32_t>(g.seedCell.x), static_cast<uint32_t>(g.seedCell.y),
                                static_cast<uint32_t>(g.seedCell.z));
    const int s = (n & 4u) ? 1 : -1;
    g.companion = g.seedCell;
    // For n = 4, bit 2 makes the step +1 and 4 % 3 picks y, so the companion sits one cell higher.
    g.companion[static_cast<int>(n % 3u)] += s;  // x, y or z
    return g;
}

void placeGlowCluster(Chunk& c, const GlowCluster& g) {
    if (!g.present) return;
    for (const glm::ivec3& p : {g.seedCell, g.companion}) {
        // Only x and z need a test: seed heights are 15 to 54, so a companion stays within 14 to
        // 55.
        if (p.x < 0 || p.x > 15 || p.z < 0 || p.z > 15) continue;
        const int idx = cellIndex(p.x, p.y, p.z);
        if (c.get(idx) == B_STONE) c.set(idx, B_STRONTIUM_ALUMINATE);
    }
}

void glowClustersPhase(GenContext& ctx) {
    for (int i = 0; i < 3; ++i) placeGlowCluster(ctx.chunk, glowCluster(ctx.cfg.seed, ctx.ox, ctx.oz, i));
}

LavaPocket lavaPocket(int seed, int ox, int oz, int i) {
    const uint32_t ui = static_cast<uint32_t>(i);
    const uint32_t h = cellHash(41u * static_cast<uint32_t>(ox) + 11u * ui, static_cast<uint32_t>(seed) + 9999u,
                                37u * static_cast<uint32_t>(oz) + 7u * ui);
    // Heights are 2 to 24 and sides 2 to 4, so the layers placeLavaPocket reads at y - 1 and y + 1
    // stay within 1 to 25.
    return LavaPocket{static_cast<int>(h & 15u), static_cast<int>((h >> 10) % 23u) + 2, static_cast<int>((h >> 5) & 15u),
                      static_cast<int>((h >> 16) % 3u) + 2, static_cast<int>((h >> 18) % 3u) + 2};
}

bool placeLavaPocket(Chunk& c, const LavaPocket& p) {
    // Sealed in stone or not at all: a pocket is never clipped at the chunk's
    // edge, and one meeting earlier lava is given up.
    for (int x = p.lx; x < p.lx + p.w; ++x)
        for (int z = p.lz; z < p.lz + p.d; ++z) {
            // Comes before cellIndex, which must not get a column beyond the chunk: lx = 14 with w
            // = 3 would reach x = 16.
            if (x > 15 || z > 15) return false;
            for (int y = p.y - 1; y <= p.y + 1; ++y)
                if (c.get(cellIndex(x, y, z)) != B_STONE) return false;
        }
    // Writing waits for the full scan, so a refused pocket leaves no partial sheet.
    for (int x = p.lx; x < p.lx + p.w; ++x)
        for (int z = p.lz; z < p.lz + p.d; ++z) {
            const int idx = cellIndex(x, p.y, z);
            c.set(idx, B_LAVA);
            c.setLava(idx, 7);
        }
    return true;
}

void lavaPocketsPhase(GenContext& ctx) {
    for (int i = 0; i < 12; ++i) placeLavaPocket(ctx.chunk, lavaPocket(ctx.cfg.seed, ctx.ox, ctx.oz, i));
}
