/*
 * Decides by hash whether a chunk holds a temple, then hollows a sphere of radius 6, lines it with
 * runite ore out to radius 7 and reports a golem at its centre. The site is drawn afresh from
 * seed, rarity and chunk origin, with nothing stored between calls. Carving must precede lining,
 * because the two ranges share the cells at distance exactly 6.
 */
#include "world/gen/underground/underground.h"
#include "world/world.h"

RuneTempleSite runeTempleSite(int seed, int rarity, int ox, int oz) {
    const uint32_t S = static_cast<uint32_t>(seed);
    const uint32_t v = (S + 131u * static_cast<uint32_t>(ox)) * 374761393u + 97u * static_cast<uint32_t>(oz) + S +
                       470963146u;
    uint32_t h = v ^ (v >> 13);
    h *= 1540483477u;
    h ^= h >> 15;
    RuneTempleSite site;
    // Avoids a modulo by zero; a rarity of 1 or less puts a temple in every chunk.
    const uint32_t divisor = static_cast<uint32_t>(rarity < 1 ? 1 : rarity);
    if (h % divisor != 0) return site;
    site.present = true;
    site.tx = static_cast<int>(h & 7u) + 4;
    site.tz = static_cast<int>((h >> 5) & 7u) + 4;
    // Centres lie at heights 6 to 19, so the hollow reaches down to y = 0 at the lowest, never
    // below.
    site.ty = static_cast<int>((h >> 10) % 14u) + 6;
    return site;
}

void runeTemplePhase(GenContext& ctx) {
    const RuneTempleSite t = runeTempleSite(ctx.cfg.seed, ctx.cfg.runeTempleRarity, ctx.ox, ctx.oz);
    if (!t.present) return;
    Chunk& c = ctx.chunk;
    // Only this chunk builds its temple: cells beyond its edges are left out.
    auto inside = [](int x, int z) { return x >= 0 && x < 16 && z >= 0 && z < 16; };
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy)
            for (int dz = -6; dz <= 6; ++dz) {
                const int x = t.tx + dx, y = t.ty + dy, z = t.tz + dz;
                if (dx * dx + dy * dy + dz * dz > 36 || !inside(x, z) || y == 0) continue;
                c.set(cellIndex(x, y, z), B_AIR);
            }
    for (int dx = -7; dx <= 7; ++dx)
        for (int dy = -7; dy <= 7; ++dy)
            for (int dz = -7; dz <= 7; ++dz) {
                const int x = t.tx + dx, y = t.ty + dy, z = t.tz + dz;
                const float d = static_cast<float>(dx * dx + dy * dy + dz * dz);
                // The shell is one cell wider than the hollow: with ty = 6 it would reach y = -1,
                // hence the test for y <= 0 here.
                if (d < 36.0f || d > 49.0f || !inside(x, z) || y <= 0) continue;
                const int idx = cellIndex(x, y, z);
                // Cells at d = 36 are already Air from the carving, and caves or other ores in the
                // shell also stay as they are.
                if (c.get(idx) == B_STONE) c.set(idx, B_RUNITE_ORE);
            }
    const int wx = ctx.ox + t.tx, wz = ctx.oz + t.tz;
    // Reported even where caves cut the chamber open; once in the world's life.
    ctx.world.reportGolem(structureKey(StructureKind::RuneTemple, {wx, t.ty, wz}),
                          glm::vec3(static_cast<float>(wx) + 0.5f, static_cast<float>(t.ty) + 1.5f,
                                    static_cast<float>(wz) + 0.5f));
}
