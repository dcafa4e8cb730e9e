/*
 * Decides where the dragon citadels stand, writes their blocks and chests to a canvas and reports
 * their inhabitants to the world. A site is settled in steps: a hash of the grid cell gives the
 * rarity verdict and the centre, then noise and surface height accept or refuse it and fix the
 * floor level. Chest cells and spawn positions are offsets from that finished site. Neighbouring
 * chunks work out the same site independently, so these steps must depend only on the cell, the
 * settings and the noise.
 */
#include <algorithm>

#include "world/gen/column_probe.h"
#include "world/gen/dungeons/citadel.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/landmarks.h"
#include "world/item_type.h"
#include "world/spawn_ledger.h"
#include "world/world.h"

int citadelGridCell(int c) { return floorDiv(c, CITADEL_CELL); }

bool citadelInCell(int gx, int gz, int32_t rarity, int& ox, int& oz) {
    // Unsigned arithmetic wraps, so negative cells hash without signed overflow.
    const uint32_t v = 1626759585u * static_cast<uint32_t>(gx) - 1639713629u * static_cast<uint32_t>(gz) - 811133887u;
    uint32_t h = (v ^ (v >> 13)) * 1540483477u;
    h ^= h >> 15;
    // The clamp keeps the modulus above zero: a rarity of 1 or less lets every cell pass, while 5
    // keeps only hashes divisible by 5.
    if (h % static_cast<uint32_t>(std::max<int32_t>(rarity, 1)) != 0) return false;
    // Each offset lies 474 to 789 blocks into the cell: (h >> 4) % 316 = 100 puts ox at
    // CITADEL_CELL * gx + 574.
    ox = CITADEL_CELL * gx + 474 + static_cast<int>((h >> 4) % 316);
    oz = CITADEL_CELL * gz + 474 + static_cast<int>((h >> 8) % 316);
    return true;
}

int citadelIslandTop(GenNoise& n, const WorldConfig& cfg, int ox, int oz) {
    const int ground = probeColumn(n, cfg, ox, oz).height;
    SkyIslandColumn col;
    if (skyIslandColumn(n, ox, oz, ground, col)) {
        // Only Skyland Stone or Grass counts: other kinds' grass, snow and
        // red sand tops are passed over, deeper Skyland Stone is not.
        for (int y = std::min(col.top, 206); y >= std::max(col.start, 101); --y) {
            // The scan runs downward, so the first match is the highest. A column from 95 to 210
            // is searched only from 206 to 101; without a match the ground height is returned.
            const BlockType b = skyIslandLayer(col.kind, y, col.top);
            if (b == B_SKYLAND_STONE || b == B_SKYLAND_GRASS) return y;
        }
    }
    return ground;
}

// The hash test comes first, so a cell it refuses costs no noise sample or column probe. The
// caller's site is written only on success.
bool citadelBuilt(int gx, int gz, GenNoise& n, const WorldConfig& cfg, CitadelSite& out) {
    CitadelSite s;
    s.gx = gx;
    s.gz = gz;
    if (!citadelInCell(gx, gz, cfg.citadelRarity, s.ox, s.oz)) return false;
    n.refresh(cfg);
    if (n.islandNoise.GetValue(s.ox * 0.012, 0.5, s.oz * 0.012) < 0.0) return false;
    const int t = citadelIslandTop(n, cfg, s.ox, s.oz);
    // t is the surface block and Y the cell above it, so accepted floors run from 82 to 196.
    if (t < 81 || t > 195) return false;
    s.Y = t + 1;
    out = s;
    return true;
}

// The order is shared with citadelChest: placeCitadels pairs cell k with loot list k.
std::array<glm::ivec3, 3> citadelChestCells(const CitadelSite& s) {
    return {glm::ivec3{s.ox - 2, s.Y, s.oz + 5}, glm::ivec3{s.ox, s.Y, s.oz + 5}, glm::ivec3{s.ox + 2, s.Y, s.oz + 5}};
}

ChestContents citadelChest(int which) {
    struct Entry {
        BlockType block;
        ItemType item;
        int count;
    };
    static const std::vector<Entry> chests[3] = {
        {{B_RUNITE_ORE, IT_NONE, 4},
         {B_MITHRIL_ORE, IT_NONE, 8},
         {B_ADAMANTITE_ORE, IT_NONE, 6},
         {B_DIAMOND_ORE, IT_NONE, 3},
         {B_EMERALD_ORE, IT_NONE, 3}},
        {{B_AIR, IT_LEGENDARY_WAND, 1},
         {B_AIR, IT_RUNITE_INGOT, 3},
         {B_AIR, IT_DRAGON_HIDE, 2},
         {B_AIR, IT_DIAMOND, 1},
         {B_AIR, IT_COMET_GEM, 1},
         {B_AIR, IT_HEALTH_POTION, 5}},
        {{B_AIR, IT_RUNITE_HELMET, 1},
         {B_AIR, IT_RUNITE_CHEST, 1},
         {B_AIR, IT_RUNITE_LEGS, 1},
         {B_AIR, IT_RUNITE_BOOTS, 1},
         {B_AIR, IT_RUNITE_SWORD, 1},
         {B_AIR, IT_COIN, 200}},
    };
    // Slots past the end of a list keep their value-initialised state. The longest list has six
    // entries, and the loop relies on ChestContents having room for them.
    ChestContents c{};
    const auto& list = chests[std::clamp(which, 0, 2)];
    for (size_t i = 0; i < list.size(); ++i) {
        c[i].block = list[i].block;
        c[i].item = list[i].item;
        c[i].count = list[i].count;
    }
    return c;
}

std::array<FortressSpawnInfo, 6> citadelReports(const CitadelSite& s) {
    auto at = [&](int dx, int dz) {
        return glm::vec3(static_cast<float>(s.ox + dx), static_cast<float>(s.Y), static_cast<float>(s.oz + dz));
    };
    std::array<FortressSpawnInfo, 6> r{};
    const int guards[4][2] = {{-13, -13}, {13, -13}, {-13, 13}, {13, 13}};
    for (int k = 0; k < 4; ++k) r[k].pos = at(guards[k][0], guards[k][1]);
    r[4].pos = at(0, 4);
    r[4].champion = true;
    r[5].pos = at(0, 0);
    r[5].dragon = true;
    // Y is the first cell above the surface, so the anchor is the block directly beneath the
    // dragon's position.
    r[5].anchor = {s.ox, s.Y - 1, s.oz};
    return r;
}

namespace {
// Calls f(site) for every built citadel whose 35 x 35 footprint reaches the window.
template <class F>
void forCitadelsReaching(int minX, int endX, int minZ, int endZ, GenNoise& n, const WorldConfig& cfg, F f) {
    // Widening by 17 takes in centres outside the window whose footprint still enters it. The end
    // bounds are exclusive, hence the - 1.
    for (int gx = citadelGridCell(minX - 17); gx <= citadelGridCell(endX - 1 + 17); ++gx)
        for (int gz = citadelGridCell(minZ - 17); gz <= citadelGridCell(endZ - 1 + 17); ++gz) {
            CitadelSite s;
            if (!citadelBuilt(gx, gz, n, cfg, s)) continue;
            // The cell range is coarse, so each site is tested exactly. For a window from 0 to 16,
            // ox = -17 still touches column 0 and ox = 32 touches column 15, while -18 and 33 are
            // skipped.
            if (s.ox + 17 < minX || s.ox - 17 >= endX || s.oz + 17 < minZ || s.oz - 17 >= endZ) continue;
            f(s);
        }
}
}  // namespace

void placeCitadels(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg) {
    if (!cfg.dungeonsAndRuins) return;
    forCitadelsReaching(cv.minX(), cv.endX(), cv.minZ(), cv.endZ(), n, cfg, [&](const CitadelSite& s) {
        buildCitadelLayout(cv, s.ox, s.Y, s.oz);
        const auto cells = citadelChestCells(s);
        for (int k = 0; k < 3; ++k) cv.addChest(cells[k], citadelChest(k));
    });
}

void dragonCitadelPhase(GenContext& ctx) {
    if (!ctx.cfg.dungeonsAndRuins) return;
    placeCitadels(ctx.canvas, ctx.noise, ctx.cfg);
    // The inhabitants: reported by the chunk holding the centre, once in the
    // world's life (the ledger remembers across regeneration and reloads).
    forCitadelsReaching(ctx.ox, ctx.ox + 16, ctx.oz, ctx.oz + 16, ctx.noise, ctx.cfg, [&](const CitadelSite& s) {
        if (floorDiv(s.ox, 16) != ctx.chunk.pos.x || floorDiv(s.oz, 16) != ctx.chunk.pos.z) return;
        const auto reports = citadelReports(s);
        // The key comes from the centre and floor, which regeneration derives again unchanged, so
        // the same citadel keeps the same key.
        ctx.world.reportFortressSpawn(structureKey(StructureKind::DragonCitadel, {s.ox, s.Y, s.oz}),
                                      std::span<const FortressSpawnInfo>(reports));
    });
}
