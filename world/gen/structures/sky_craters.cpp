/*
 * Digs round craters with a raised rim, a lake and crystals, at most one per 160-block grid cell.
 * placeCraters filters cells by hash and by distance, craterBuilt then probes the noise at the
 * centre, and buildCrater cuts the part that falls in this canvas. Site and lake level come from
 * the cell hash and the probe, not from the canvas, so neighbouring chunks build matching parts of
 * one crater. The passes in buildCrater must keep their order, since the lake and the crystals
 * read the blocks and heights that the bowl leaves.
 */
#include <algorithm>
#include <cmath>

#include "world/gen/column_probe.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/structures/landmarks.h"

namespace {
constexpr BlockType CRYSTALS[5] = {B_CRYSTAL_BLUE, B_CRYSTAL_GOLD, B_CRYSTAL_GREEN,
                                   B_CRYSTAL_PURPLE, B_CRYSTAL_RED};
// Beyond this the bowl, rim and lake leave every column alone (1.8 R^2, R <= 29).
int craterReach(int R) { return static_cast<int>(std::ceil(std::sqrt(1.8 * R * R))) + 1; }
}  // namespace

int craterGridCell(int c) { return static_cast<int>(std::floor(static_cast<float>(c) * 0.00625f)); }

bool craterInCell(int gx, int gz, int chance) {
    // The remainder below runs from 0 to 99, so after the clamp 0 accepts no cell, 100 accepts
    // them all, and 5 accepts remainders 0 to 4.
    const int p = std::clamp(chance, 0, 100);
    return cellHash(static_cast<uint32_t>(7 * gx), static_cast<uint32_t>(13 * gz), 50343u) % 100u <
           static_cast<uint32_t>(p);
}

// Derives the whole shape from the cell numbers but leaves lake alone; craterBuilt sets that after
// its probe. The centre lies 50 to 109 blocks into the cell and the reach is at most 40, so a
// crater stays between offsets 10 and 149 and two craters cannot overlap.
CraterSite craterSite(int gx, int gz) {
    const uint32_t a = static_cast<uint32_t>(gx), b = static_cast<uint32_t>(gz);
    CraterSite c;
    c.cx = 160 * gx + 50 + static_cast<int>(cellHash(a, b, 1) % 60u);
    c.cz = 160 * gz + 50 + static_cast<int>(cellHash(a, b, 2) % 60u);
    const int r = static_cast<int>(cellHash(a, b, 3) % 18u);
    // r is 0 to 17, so one draw scales all three sizes together: R 12 to 29, D 9 to 17, RH 4 to 6.
    // For example, r = 10 gives R 22, D 14 and RH 5.
    c.R = 12 + r;
    c.D = 9 + r / 2;
    c.RH = 4 + r / 6;
    c.crystal = CRYSTALS[cellHash(a, b, 50343) % 5u];
    return c;
}

bool craterSiteAccepts(int centreHeight, int centreBiome, int wl) {
    return centreHeight >= wl && centreBiome != BIOME_OCEAN && centreBiome != BIOME_SWAMP;
}

void buildCrater(StructCanvas& cv, const CraterSite& c, int wl) {
    const int reach = craterReach(c.R);
    const int x0 = std::max(cv.minX(), c.cx - reach), x1 = std::min(cv.endX(), c.cx + reach + 1);
    const int z0 = std::max(cv.minZ(), c.cz - reach), z1 = std::min(cv.endZ(), c.cz + reach + 1);
    const float R = static_cast<float>(c.R);
    const float R2 = static_cast<float>(c.R * c.R);
    auto dist2 = [&](int x, int z) {
        const float dx = static_cast<float>(x - c.cx), dz = static_cast<float>(z - c.cz);
        return dx * dx + dz * dz;
    };

    // Bowl and rim.
    for (int x = x0; x < x1; ++x) {
        for (int z = z0; z < z1; ++z) {
            const float d2 = dist2(x, z);
            const int s = cv.height(x, z);
            if (d2 > 1.8f * R2 || s < wl) continue;
            const float t = std::sqrt(d2) / R;
            if (t < 1.0f) {
                // A parabola: full depth D at the centre, none at the edge. With D = 14, t = 0.5
                // gives 0.75 * 14 = 10.5, cut to 10. The loop below also clears up to 20 cells
                // above the old surface, so what stood on the ground goes with it.
                const int dep = static_cast<int>((1.0f - t * t) * static_cast<float>(c.D));
                const int f = std::max(0, s - dep);
                for (int y = f, top = std::min(s + 20, 255); y <= top; ++y) {
                    cv.set(x, y, z, B_AIR);
                    cv.setWater(x, y, z, 0);
                }
                // A bowl deeper than the ground stops at y 0 without gravel.
                if (s - dep >= 0 && s - dep <= 255) cv.set(x, s - dep, z, B_GRAVEL);
                // From here on the height of a bowl column is its gravel cell itself, not the
                // first cell above it; the crystal pass relies on this. Rim columns keep their old
                // height.
                cv.setHeight(x, z, f);
            } else if (t < 1.35f) {
                // The factor is 1/0.35, so the rim falls from RH at t = 1 towards 0 at t = 1.35.
                // With RH = 4, t = 1.2 leaves 1.71, which is one block.
                const int rh = static_cast<int>(static_cast<float>(c.RH) *
                                                (1.0f + (1.0f - t) * 2.857142925262451f));
                // The rim sits on the surface block (s is the first cell above it).
                for (int y = s, top = std::min(s + rh - 1, 255); y <= top; ++y)
                    if (cv.get(x, y, z) == B_AIR) cv.set(x, y, z, B_STONE);
            }
        }
    }

    // Lake: the same level in every chunk of the crater.
    if (c.lake > 0) {
        // Water goes into the air cells from y 1 up to this level, in a disc slightly wider than
        // the bowl. With the level at 62, a floor at 56 gets water from 57 to 62, while a floor at
        // 66 stays dry.
        const int top = std::min(c.lake, 255);
        for (int x = x0; x < x1; ++x)
            for (int z = z0; z < z1; ++z) {
                if (dist2(x, z) > 1.1f * R2) continue;
                for (int y = 1; y <= top; ++y)
                    if (cv.get(x, y, z) == B_AIR) cv.pourWater(x, y, z);
            }
    }

    // Crystals, after the lake: inner ones stand only where the floor rises above it.
    for (int x = x0; x < x1; ++x) {
        for (int z = z0; z < z1; ++z) {
            const float d2 = dist2(x, z);
            if (d2 > R2) continue;
            const float t = std::sqrt(d2) / R;
            const int s = cv.height(x, z);
            // The inner crystals use cell s + 1, so s may be 254 at most.
            if (s > 254 || s < 0) continue;
            const BlockType at = cv.get(x, s, z);
            const uint32_t hx = static_cast<uint32_t>(x), hs = static_cast<uint32_t>(s);
            if (t < 0.5f) {
                // In the inner half, about one column in three gets a crystal standing on the
                // floor. Further out, about one in five has its floor block replaced instead, so
                // no air is needed above it and those can lie under the lake.
                if (cellHash(hx, hs, static_cast<uint32_t>(z) ^ 0xabcdu) % 3u == 0u &&
                    (at == B_STONE || at == B_DIRT || at == B_GRAVEL) && cv.get(x, s + 1, z) == B_AIR)
                    cv.set(x, s + 1, z, c.crystal);
            } else if (t < 0.85f) {
                if (cellHash(hx, hs, static_cast<uint32_t>(z) ^ 0xdeadu) % 5u == 0u &&
                    (at == B_STONE || at == B_GRAVEL))
                    cv.set(x, s, z, c.crystal);
            }
        }
    }
}

// out holds a finished site only when this returns true; a rejected centre leaves it filled in
// without its lake level.
bool craterBuilt(int gx, int gz, GenNoise& n, const WorldConfig& cfg, CraterSite& out) {
    if (!craterInCell(gx, gz, cfg.skyCraterChance)) return false;
    out = craterSite(gx, gz);
    // Whole or not at all: every chunk tests the same probed centre.
    const ColumnProbe p = probeColumn(n, cfg, out.cx, out.cz);
    const int wl = guardedWaterLevel(cfg.waterLevel);
    if (!craterSiteAccepts(p.height, p.biome, wl)) return false;
    // The centre was accepted at or above wl, so this comes to wl.
    out.lake = std::min(p.height, wl);
    return true;
}

int craterExtent(const CraterSite& c) { return craterReach(c.R); }

void placeCraters(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg) {
    if (cfg.skyCraterChance <= 0) return;
    const int wl = guardedWaterLevel(cfg.waterLevel);
    const int gx0 = craterGridCell(cv.minX()) - 1, gx1 = craterGridCell(cv.endX()) + 1;
    const int gz0 = craterGridCell(cv.minZ()) - 1, gz1 = craterGridCell(cv.endZ()) + 1;
    for (int gx = gx0; gx <= gx1; ++gx) {
        for (int gz = gz0; gz <= gz1; ++gz) {
            if (!craterInCell(gx, gz, cfg.skyCraterChance)) continue;
            const CraterSite site = craterSite(gx, gz);
            const int reach = craterReach(site.R);
            // The noise probe inside craterBuilt waits until this cheap box test has passed. endX
            // and endZ are exclusive, hence >= on that side.
            if (site.cx + reach < cv.minX() || site.cx - reach >= cv.endX() ||
                site.cz + reach < cv.minZ() || site.cz - reach >= cv.endZ())
                continue;  // does not reach the window
            CraterSite c;
            if (craterBuilt(gx, gz, n, cfg, c)) buildCrater(cv, c, wl);
        }
    }
}

void skyCratersPhase(GenContext& ctx) { placeCraters(ctx.canvas, ctx.noise, ctx.cfg); }
