/*
 * Lists where structures stand by running placement tests and column probes for the grid cells or
 * chunks near a point. structuresNear calls one lister after another, and each appends to a shared
 * vector, so the order of the calls is the order of the result. A lister scans a range of cells,
 * drops anchors outside the square window with within() and keeps the sites that pass their kind's
 * tests. findSeedWithStructure repeats that listing for one seed after another and stops at the
 * first match.
 */
#include "world/gen/structures/structure_list.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "world/gen/column_probe.h"
#include "world/gen/dungeons/catacomb.h"
#include "world/gen/dungeons/citadel.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_noise.h"
#include "world/gen/gen_utils.h"
#include "world/gen/ships/ships.h"
#include "world/gen/structures/landmarks.h"
#include "world/gen/towers/guard_tower.h"
#include "world/gen/towers/lighthouse.h"
#include "world/gen/towers/rook_keep.h"
#include "world/gen/villages/village.h"
#include "world/world.h"

// The static vector is built on the first call, so the returned reference stays valid afterwards.
// The strings must match those the listers write, letter for letter, and their order follows the
// calls in structuresNear.
const std::vector<std::string>& structureKinds() {
    static const std::vector<std::string> kinds = {"sky crater", "geode spire", "spawn rotunda",
                                                   "black sanctuary", "white sanctuary", "dragon citadel",
                                                   "desert pyramid", "tundra catacomb",
                                                   "sunken ship", "pirate ship", "village",
                                                   "guard tower", "rook keep", "lighthouse"};
    return kinds;
}

namespace {
bool within(int ax, int az, int x, int z, int radius) {
    // Widening to 64 bits keeps the difference of two distant columns from overflowing. The edge
    // counts as inside: with x 0 and radius 100, anchors at -100 and 100 both pass.
    return std::abs(static_cast<long long>(ax) - x) <= radius && std::abs(static_cast<long long>(az) - z) <= radius;
}

void listCraters(const WorldConfig& cfg, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (cfg.flatWorld || cfg.skyCraterChance <= 0) return;
    GenNoise& n = GenNoise::forThisThread();
    // The scan takes one more grid cell on each side, and within() then drops anchors that fall
    // outside the window.
    for (int gx = craterGridCell(x - r) - 1; gx <= craterGridCell(x + r) + 1; ++gx)
        for (int gz = craterGridCell(z - r) - 1; gz <= craterGridCell(z + r) + 1; ++gz) {
            CraterSite c;
            // craterBuilt comes first because it fills c, which within() and the record read.
            if (!craterBuilt(gx, gz, n, cfg, c) || !within(c.cx, c.cz, x, z, r)) continue;
            out.push_back({"sky crater", c.cx, probeColumn(n, cfg, c.cx, c.cz).height, c.cz, craterExtent(c)});
        }
}

void listSpires(const WorldConfig& cfg, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (cfg.flatWorld || cfg.geodeSpireChance <= 0) return;
    for (int gx = spireGridCell(x - r) - 1; gx <= spireGridCell(x + r) + 1; ++gx)
        for (int gz = spireGridCell(z - r) - 1; gz <= spireGridCell(z + r) + 1; ++gz) {
            if (!spireInCell(gx, gz, cfg.geodeSpireChance)) continue;
            const SpireSite s = spireSite(gx, gz);
            if (!within(s.x, s.z, x, z, r)) continue;
            // The probe comes after the chance and window tests, so it runs only for spires that
            // can still be listed.
            const ColumnProbe p = probeColumn(cfg, s.x, s.z);
            if (!spireSiteAccepts(p.biome, p.height)) continue;
            out.push_back({"geode spire", s.x, p.height, s.z, std::max(4, s.W + 1)});
        }
}

void listSanctuaries(const World& w, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (w.config.flatWorld) return;
    // Anchors stand 8 columns into a chunk, hence the - 8. With x 0 and r 100, i runs from -7 to
    // 6, which gives anchors from -104 to 104, and within() cuts both ends.
    const int i0 = floorDiv(x - r - 8, 16), i1 = floorDiv(x + r - 8, 16) + 1;
    const int j0 = floorDiv(z - r - 8, 16), j1 = floorDiv(z + r - 8, 16) + 1;
    for (Sanctuary kind : {Sanctuary::Black, Sanctuary::White})
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) {
                int s = 0;
                // sanctuaryBuilt runs only for centres inside the window, and it fills s, from
                // which the record's y is taken.
                if (!within(16 * i + 8, 16 * j + 8, x, z, r) || !sanctuaryBuilt(kind, i, j, w, s)) continue;
                out.push_back({kind == Sanctuary::Black ? "black sanctuary" : "white sanctuary",
                               16 * i + 8, s + 1, 16 * j + 8, 40});
            }
}

void listDungeons(const WorldConfig& cfg, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (cfg.flatWorld || !cfg.dungeonsAndRuins) return;
    GenNoise& n = GenNoise::forThisThread();
    for (int gx = citadelGridCell(x - r); gx <= citadelGridCell(x + r); ++gx)
        for (int gz = citadelGridCell(z - r); gz <= citadelGridCell(z + r); ++gz) {
            CitadelSite c;
            if (citadelBuilt(gx, gz, n, cfg, c) && within(c.ox, c.oz, x, z, r))
                out.push_back({"dragon citadel", c.ox, c.Y, c.oz, 17});
        }
    // These bounds cover anchors 6 to 9 columns into a chunk: the larger offset goes into the
    // lower bound, the smaller one into the upper bound.
    for (int i = floorDiv(x - r - 9, 16); i <= floorDiv(x + r - 6, 16); ++i)
        for (int j = floorDiv(z - r - 9, 16); j <= floorDiv(z + r - 6, 16); ++j) {
            PyramidSite p;
            if (pyramidBuilt(i, j, n, cfg, p) && within(p.X, p.Z, x, z, r))
                out.push_back({"desert pyramid", p.X, p.H, p.Z, 28});
        }
    for (int i = floorDiv(x - r - 8, 16); i <= floorDiv(x + r - 8, 16); ++i)
        for (int j = floorDiv(z - r - 8, 16); j <= floorDiv(z + r - 8, 16); ++j) {
            CatacombSite c;
            if (catacombBuilt(i, j, n, cfg, c) && within(c.cx, c.cz, x, z, r))
                out.push_back({"tundra catacomb", c.cx, c.H, c.cz, 2 * 16 + 8});
        }
}

// Ships: anchored at the centre column and the water level.
void listShips(const WorldConfig& cfg, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (cfg.flatWorld) return;
    GenNoise& n = GenNoise::forThisThread();
    const int wl = guardedWaterLevel(cfg.waterLevel);
    const int i0 = floorDiv(x - r - 8, 16), i1 = floorDiv(x + r - 8, 16) + 1;
    const int j0 = floorDiv(z - r - 8, 16), j1 = floorDiv(z + r - 8, 16) + 1;
    // The loop over the kind is the outer one so that all sunken ships come before all pirate
    // ships, as in structureKinds().
    for (bool pirate : {false, true})
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) {
                uint32_t h = 0;
                if (!within(16 * i + 8, 16 * j + 8, x, z, r)) continue;
                if (!(pirate ? pirateShipBuilt(i, j, n, cfg, h) : sunkenShipBuilt(i, j, n, cfg, h))) continue;
                out.push_back({pirate ? "pirate ship" : "sunken ship", 16 * i + 8, wl, 16 * j + 8, pirate ? 33 : 18});
            }
}

void listVillages(const World& w, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (!w.config.starterStructures || w.config.flatWorld) return;
    GenNoise& n = GenNoise::forThisThread();
    for (int gx = villageGridCell(x - r) - 1; gx <= villageGridCell(x + r) + 1; ++gx)
        for (int gz = villageGridCell(z - r) - 1; gz <= villageGridCell(z + r) + 1; ++gz) {
            VillageSpot s;
            // villageCandidate already gives the centre, which is enough for the window test.
            // villageBuilt then runs the full set of tests and sets vy, the record's y.
            if (!villageCandidate(gx, gz, s) || !within(s.cx, s.cz, x, z, r)) continue;
            if (!villageBuilt(gx, gz, w, n, s)) continue;
            out.push_back({"village", s.cx, s.vy, s.cz, VILLAGE_REACH});
        }
}
// The single-chunk towers, each at its centre column and that column's ground.
void listTowers(const WorldConfig& cfg, int x, int z, int r, std::vector<StructureRecord>& out) {
    if (cfg.flatWorld) return;
    GenNoise& n = GenNoise::forThisThread();
    const int wl = guardedWaterLevel(cfg.waterLevel);
    // The bounds allow for a centre on any column of a chunk, offsets 0 to 15: - 15 for the lowest
    // chunk, nothing for the highest.
    const int i0 = floorDiv(x - r - 15, 16), i1 = floorDiv(x + r, 16);
    const int j0 = floorDiv(z - r - 15, 16), j1 = floorDiv(z + r, 16);
    // Finishes a candidate: the window test, then a probe for the ground, then the kind's own
    // height rule against the water level. Failing either test leaves no record.
    auto add = [&](const char* kind, int wx, int wz, bool (*accepts)(int, int), int extent) {
        if (!within(wx, wz, x, z, r)) return;
        const int H = probeColumn(n, cfg, wx, wz).height;
        if (accepts(H, wl)) out.push_back({kind, wx, H, wz, extent});
    };
    // Each kind gets its own pass over the chunks, since one shared loop would mix the kinds and
    // break the order by kind.
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            uint32_t h = 0;
            int lx = 0, lz = 0;
            if (guardTowerSite(i, j, cfg.guardTowerRarity, h, lx, lz))
                add("guard tower", 16 * i + lx, 16 * j + lz, guardTowerHeightAccepts, 20);
        }
    if (cfg.dungeonsAndRuins)
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) {
                uint32_t k2 = 0;
                if (rookKeepSite(i, j, cfg.rookKeepRarity, k2))
                    add("rook keep", 16 * i + 8, 16 * j + 8, rookKeepHeightAccepts, 36);
            }
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            int lx = 0, lz = 0;
            if (lighthouseSite(i, j, cfg.lighthouseRarity, lx, lz))
                add("lighthouse", 16 * i + lx, 16 * j + lz, lighthouseHeightAccepts, 9);
        }
}
}  // namespace

std::vector<StructureRecord> structuresNear(const World& w, int x, int z, int radius) {
    const WorldConfig& cfg = w.config;
    // A negative radius becomes 0, which still lists an anchor exactly at (x, z). The upper limit
    // of 1048576 columns bounds the scans.
    const int r = std::clamp(radius, 0, 1 << 20);
    std::vector<StructureRecord> out;
    listCraters(cfg, x, z, r, out);
    listSpires(cfg, x, z, r, out);
    if (cfg.starterStructures && !cfg.flatWorld && within(0, 0, x, z, r))
        out.push_back({"spawn rotunda", 0, guardedWaterLevel(cfg.waterLevel) + 5, 0, 25});
    listSanctuaries(w, x, z, r, out);
    listDungeons(cfg, x, z, r, out);
    listShips(cfg, x, z, r, out);
    listVillages(w, x, z, r, out);
    listTowers(cfg, x, z, r, out);
    return out;
}

std::optional<int> findSeedWithStructure(const WorldConfig& settings, const std::string& kind,
                                         int distance, int firstSeed, int tries,
                                         StructureRecord* found) {
    // One World serves all the tries; only the seed in its config changes between them.
    auto w = std::make_unique<World>();
    w->config = settings;
    const double limit = static_cast<double>(std::max(0, distance));
    for (int k = 0; k < tries; ++k) {
        // Adding as unsigned makes the seed wrap instead of overflowing: after 2147483647 comes
        // -2147483648.
        const int seed = static_cast<int>(static_cast<unsigned>(firstSeed) + static_cast<unsigned>(k));
        w->config.seed = seed;
        for (const StructureRecord& r : structuresNear(*w, 0, 0, std::max(0, distance))) {
            // structuresNear searches a square, so the true distance is tested here. With distance
            // 100 an anchor at (80, 80) is listed, but it lies about 113 columns away and is
            // skipped. The first match in listing order wins, not the nearest.
            if (r.kind != kind || std::hypot(double(r.x), double(r.z)) > limit) continue;
            if (found) *found = r;
            return seed;
        }
    }
    return std::nullopt;
}
