// The catacomb's site: the 5 x 5 window of origin cells, rarity, the tundra
// band, one ground height for every chunk, the size by distance, and the
// phase that builds each catacomb and makes its records.
#include <algorithm>
#include <cmath>
#include <span>

#include "world/gen/column_probe.h"
#include "world/gen/dungeons/box_fill.h"
#include "world/gen/dungeons/catacomb.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/spawn_ledger.h"
#include "world/world.h"

bool catacombRare(int ox, int oz, int32_t rarity) {
    const uint32_t r = rarity <= 0 ? 1u : static_cast<uint32_t>(rarity);
    return cellHash(static_cast<uint32_t>(16 * ox + 8), static_cast<uint32_t>(16 * oz + 8), 8765u) % r == 0;
}

bool catacombTundraAt(const GenNoise& n, int cx, int cz) {
    const double k = n.biomeScale();
    const double v = n.biomeNoise.GetValue(cx * k, 5.5, cz * k);
    return LAND_BIOMES[truncClamp((v + 1.0) * 5.5, 0, 10)] == BIOME_TUNDRA;
}

void catacombSize(int cx, int cz, CatacombSite& s) {
    const float fx = static_cast<float>(cx), fz = static_cast<float>(cz);
    const float d2 = fx * fx + fz * fz;
    if (d2 > 3999999.75f) {
        s.levels = 4;
        s.half = 42;
        return;
    }
    const float t = 3.0f * std::pow(std::sqrt(d2) * 0.0005f, 1.9f);
    s.half = static_cast<int>(t * 4.6666667f + 28.0f);
    s.levels = static_cast<int>(t * 0.6666667f + 2.0f);
}

int catacombBuiltLevels(const CatacombSite& s) {
    int n = 0;
    while (n < s.levels && catacombLevelFloor(s.H, n) >= 10) ++n;
    return n;
}

bool catacombBuilt(int ox, int oz, GenNoise& n, const WorldConfig& cfg, CatacombSite& out) {
    if (!catacombRare(ox, oz, cfg.catacombRarity)) return false;
    CatacombSite s;
    s.ox = ox;
    s.oz = oz;
    s.cx = 16 * ox + 8;
    s.cz = 16 * oz + 8;
    n.refresh(cfg);
    if (!catacombTundraAt(n, s.cx, s.cz)) return false;
    // One height for every chunk: the probe at the centre, never a chunk's
    // own nearest column, so slices stand at one height and agree on the site.
    s.H = probeColumn(n, cfg, s.cx, s.cz).height;
    if (!catacombGroundAccepts(s.H, guardedWaterLevel(cfg.waterLevel))) return false;
    catacombSize(s.cx, s.cz, s);
    out = s;
    return true;
}

CatacombPen::CatacombPen(StructCanvas& c, const CatacombSite& s)
    : cv(c), x0(s.cx - 40), x1(s.cx + 39), z0(s.cz - 40), z1(s.cz + 39) {}

void CatacombPen::box(int xa, int xb, int ya, int yb, int za, int zb, BlockType b) {
    if (xa > xb) std::swap(xa, xb);
    if (za > zb) std::swap(za, zb);
    xa = std::max(xa, x0);
    xb = std::min(xb, x1);
    za = std::max(za, z0);
    zb = std::min(zb, z1);
    if (xa > xb || za > zb) return;
    fillBox(cv, xa, xb, ya, yb, za, zb, b);
}

namespace {
// Calls f(site) for every catacomb whose origin cell lies within two cells
// of a chunk of the canvas, origin x outer, z inner, both ascending.
template <class Fn>
void forEachCatacomb(const StructCanvas& cv, GenNoise& n, const WorldConfig& cfg, Fn f) {
    const int i0 = floorDiv(cv.minX() - 30, 16), i1 = floorDiv(cv.endX() - 16 + 46, 16);
    const int j0 = floorDiv(cv.minZ() - 30, 16), j1 = floorDiv(cv.endZ() - 16 + 46, 16);
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            CatacombSite s;
            if (catacombBuilt(i, j, n, cfg, s)) f(s);
        }
}
}  // namespace

void placeCatacombs(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg) {
    if (!cfg.dungeonsAndRuins) return;
    forEachCatacomb(cv, n, cfg, [&](const CatacombSite& s) { buildCatacomb(cv, s, catacombLayout(s)); });
}

void tundraCatacombPhase(GenContext& ctx) {
    if (!ctx.cfg.dungeonsAndRuins) return;
    forEachCatacomb(ctx.canvas, ctx.noise, ctx.cfg, [&](const CatacombSite& s) {
        const std::vector<CatacombLevel> levels = catacombLayout(s);
        buildCatacomb(ctx.canvas, s, levels);
        // Traps and reports come from the origin chunk alone; the chests went
        // to the chest rule, which registers each in the chunk that holds it.
        if (ctx.ox != 16 * s.ox || ctx.oz != 16 * s.oz) return;
        const CatacombRecords r = catacombRecords(s, levels);
        for (const TrapCell& t : r.traps) ctx.world.registerTrap(t);
        ctx.world.reportDungeonSpawn(structureKey(StructureKind::TundraCatacomb, {s.cx, s.H, s.cz}),
                                     std::span<const DungeonSpawnInfo>(r.monsters));
    });
}
