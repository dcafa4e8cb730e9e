/*
 * Chooses where desert pyramids stand and how large they are, then drives their building and the
 * registration of their puzzles, traps and monsters. Each 16 x 16 cell offers one origin, which
 * must pass a rarity hash, a desert test and height tests before its size is computed. Both entry
 * points walk the same cells around the canvas: one only writes blocks, the other also hands the
 * records to the world.
 */
#include <algorithm>
#include <cmath>

#include "world/gen/column_probe.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/spawn_ledger.h"
#include "world/world.h"

void pyramidCellOrigin(int cx, int cz, int& X, int& Z) {
    uint32_t v = static_cast<uint32_t>(cx) * 1701214992u - static_cast<uint32_t>(cz) * 1721750224u + 4321u;
    uint32_t h = (v ^ (v >> 13)) * 1540483477u;
    h ^= h >> 15;
    // Two hash bits per axis move the origin 6 to 9 columns into its cell; bits worth 2 give X =
    // 16 * cx + 8. The margin keeps the origin inside its own cell.
    X = 16 * cx + 6 + static_cast<int>((h >> 12) & 3);
    Z = 16 * cz + 6 + static_cast<int>((h >> 16) & 3);
}

bool pyramidRare(int X, int Z, int32_t rarity) {
    const uint32_t r = rarity <= 0 ? 1u : static_cast<uint32_t>(rarity);
    return cellHash(static_cast<uint32_t>(X), static_cast<uint32_t>(Z), 4321u) % r == 0;
}

bool pyramidDesertAt(const GenNoise& n, int X, int Z) {
    const double k = n.biomeScale();
    const double v = n.biomeNoise.GetValue(X * k, 5.5, Z * k);
    // Noise from -1 to 1 is stretched to 0 to 11 and clamped to the table's last index: v = 1
    // gives 11 and so uses entry 10. The clamp also covers noise that overshoots the range.
    return LAND_BIOMES[truncClamp((v + 1.0) * 5.5, 0, 10)] == BIOME_DESERT;
}

bool pyramidGroundAccepts(int H, const int around[4], int wl) {
    // With a water level of 62 the origin's height must be 73 to 186, and each of the four
    // neighbours at least 65.
    if (!(wl + 10 < H && H <= 186)) return false;
    for (int k = 0; k < 4; ++k)
        if (around[k] <= wl + 2) return false;
    return true;
}

void pyramidSize(int X, int Z, PyramidSite& s) {
    // The squares are taken in 64 bits because an int product would overflow for coordinates
    // beyond about 46340.
    const int64_t xx = static_cast<int64_t>(X) * X, zz = static_cast<int64_t>(Z) * Z;
    const float d2 = static_cast<float>(xx) + static_cast<float>(zz);
    // Distance counts up to 2000 blocks, where t reaches 1 and stays there.
    const float t = d2 > 3999999.75f ? 1.0f : std::sqrt(d2) * 0.0005f;
    s.q = std::pow(t, 1.9f) * 3.0f;
    // The casts truncate, so sizes grow in whole steps. At 1000 blocks t is 0.5 and q about 0.80,
    // giving W 16, R 10 and N 3; from 2000 blocks on q is 3, giving 22, 14 and 5.
    s.W = static_cast<int>(std::fma(s.q, 2.6666667f, 14.0f));
    s.R = static_cast<int>(std::fma(s.q, 1.6666667f, 9.0f));
    s.N = static_cast<int>(std::fma(s.q, 0.6666667f, 3.0f));
}

// Floors lie 18 apart. With H = 73 they are 63, 45, 27 and 9, so three levels are built even where
// N is 5.
int pyramidBuiltLevels(const PyramidSite& s) {
    int L = 0;
    while (L < s.N && pyramidLevelFloor(s.H, L) >= 10) ++L;
    return L;
}

// Tests run from cheap to costly: the hash, one noise sample, then column probes. The caller's
// site is written only when all of them pass.
bool pyramidBuilt(int cx, int cz, GenNoise& n, const WorldConfig& cfg, PyramidSite& out) {
    PyramidSite s;
    pyramidCellOrigin(cx, cz, s.X, s.Z);
    if (!pyramidRare(s.X, s.Z, cfg.pyramidRarity)) return false;
    n.refresh(cfg);
    if (!pyramidDesertAt(n, s.X, s.Z)) return false;
    // One height for every chunk: the probe gives what the column pass stores,
    // so no chunk's own columns can make it differ from its neighbours.
    const int wl = guardedWaterLevel(cfg.waterLevel);
    s.H = probeColumn(n, cfg, s.X, s.Z).height;
    // The same height range is checked again in pyramidGroundAccepts; testing it here spares four
    // probes when the origin alone already fails.
    if (!(wl + 10 < s.H && s.H <= 186)) return false;
    const int around[4] = {probeColumn(n, cfg, s.X + 10, s.Z).height, probeColumn(n, cfg, s.X - 10, s.Z).height,
                           probeColumn(n, cfg, s.X, s.Z + 10).height, probeColumn(n, cfg, s.X, s.Z - 10).height};
    if (!pyramidGroundAccepts(s.H, around, wl)) return false;
    pyramidSize(s.X, s.Z, s);
    out = s;
    return true;
}

namespace {
// Calls f(site) for every pyramid whose cell reaches the window, later cells
// in scan order last (where two overlap, the later one wins).
template <class F>
void forEachPyramid(const StructCanvas& cv, GenNoise& n, const WorldConfig& cfg, F f) {
    // Cells whose pyramid (28 columns from an origin 6..9 into its cell) reaches the window.
    const int i0 = floorDiv(cv.minX() - 26, 16), i1 = floorDiv(cv.endX() + 26, 16);
    // For a window from 0 to 16 the bounds are -2 and 2, which makes five cells along the axis.
    const int j0 = floorDiv(cv.minZ() - 26, 16), j1 = floorDiv(cv.endZ() + 26, 16);
    // The scan order must be the same for every chunk, or overlapping pyramids would be layered
    // differently on either side of a chunk border.
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            PyramidSite s;
            if (pyramidBuilt(i, j, n, cfg, s)) f(s);
        }
}
}  // namespace

void placePyramids(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg) {
    if (!cfg.dungeonsAndRuins) return;
    forEachPyramid(cv, n, cfg, [&](const PyramidSite& s) { buildPyramid(cv, s); });
}

void buildPyramid(StructCanvas& cv, const PyramidSite& s) {
    // The shell goes first: its solid body starts at H - 8, while the first level's hall spans H -
    // 10 to H - 3. Built afterwards, it would fill the upper part of that hall with Sandstone
    // again.
    buildPyramidShell(cv, s);
    buildPyramidLevels(cv, s);
}

PyramidRecords pyramidRecords(const PyramidSite& s) {
    PyramidRecords r;
    const int levels = pyramidBuiltLevels(s);
    for (int L = 0; L < levels; ++L) {
        const int F = pyramidLevelFloor(s.H, L);
        // These level conditions mirror the room choice in armRoom, so a record exists just where
        // its room is built; change both together.
        if (L == 1) r.floodRooms.push_back(pyramidFloodRoom(s, F));
        if (L >= 2) r.mirrors.push_back(pyramidMirrorPuzzle(s, L, F));
        r.plates.push_back(pyramidPlatePuzzle(s, L, F));
        const auto m = pyramidLevelMonsters(s, L, F);
        r.monsters.insert(r.monsters.end(), m.begin(), m.end());
        const auto t = pyramidLevelTraps(s, L, F);
        r.traps.insert(r.traps.end(), t.begin(), t.end());
    }
    return r;
}

void desertPyramidPhase(GenContext& ctx) {
    if (!ctx.cfg.dungeonsAndRuins) return;
    forEachPyramid(ctx.canvas, ctx.noise, ctx.cfg, [&](const PyramidSite& s) {
        buildPyramid(ctx.canvas, s);
        const PyramidRecords r = pyramidRecords(s);
        // Every chunk registers the puzzle rooms; a record already there keeps
        // the player's progress.
        for (const auto& [key, room] : r.floodRooms) ctx.world.registerFloodRoom(key, room);
        for (const auto& [key, m] : r.mirrors) ctx.world.registerMirrorPuzzle(key, m);
        for (const auto& [key, p] : r.plates) ctx.world.registerDungeonPuzzle(key, p);
        // The traps and the garrison come from the origin's chunk alone, the
        // garrison once in the world's life.
        if (!pyramidOriginIn(s, ctx.ox, ctx.oz)) return;
        for (const TrapCell& t : r.traps) ctx.world.registerTrap(t);
        // The key uses the origin and its height, both derived from the site, so regenerating the
        // chunk yields the same key.
        ctx.world.reportDungeonSpawn(structureKey(StructureKind::DesertPyramid, {s.X, s.H, s.Z}),
                                     std::span<const DungeonSpawnInfo>(r.monsters));
    });
}
