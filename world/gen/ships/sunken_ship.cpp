/*
 * Decides from a chunk position whether a wreck lies there, and writes its blocks and four chests
 * to a canvas. Placement scans the host chunks near the canvas, tests each by hash, water level
 * and probed centre height, and builds those that pass. The hash that passed the rarity test also
 * sets the wreck's variations, so no random state is carried between calls. The hull has to be
 * written before the top, which puts cargo, chests and growth into cells the hull has already
 * filled or cleared.
 */
#include <algorithm>
#include <cstdlib>

#include "world/gen/column_probe.h"
#include "world/gen/gen_context.h"
#include "world/gen/ships/ship_pen.h"
#include "world/gen/ships/ships.h"

namespace {

void buildWreckHull(const ShipPen& p, int wl, int sign, int lift) {
    for (int a = -18; a <= 18; ++a) p.put(a, wl - 9, 0, B_DARK_OAK_LOG);  // keel
    for (int i = 0; i <= 36; ++i) {
        const int a = i - 18;
        // The half-width is 5 from i = 3 to i = 33 and narrows at both ends: i = 1 gives 3, i = 0
        // and i = 36 give 2.
        const int hw = 5 - std::max({0, 3 - i, i - 33});
        const bool end = i == 0 || i == 36;
        // Cells on the sign side stand `lift` too high: the sprung seam.
        for (int b = -1; b <= 1; ++b) p.put(a, wl - 8 + (b == sign ? lift : 0), b, B_DARK_OAK_PLANKS);
        for (int k = 1; k <= 6; ++k) {
            // With hw = 5 the six layers get w = 1, 2, 3, 4, 5, 5, so the hold widens upward from
            // wl - 7 to wl - 2.
            const int y = wl - 8 + k, w = std::min(hw, k * hw / 6 + 1);
            // On the sign side the wall cell goes in `lift` blocks higher, and this layer writes
            // nothing at y itself.
            for (int b = -w; b <= w; ++b)
                p.put(a, b == sign * w ? y + lift : y, b,
                      (std::abs(b) == w || end) ? B_DARK_OAK_PLANKS : B_AIR);
            // Planks fill from the sloping wall out to hw, so the taper shows inside the hold
            // while the outer side stays upright.
            for (int d = w + 1; d <= hw; ++d) {
                p.put(a, y, -d, B_DARK_OAK_PLANKS);
                p.put(a, y, d, B_DARK_OAK_PLANKS);
            }
        }
        for (int b = -hw; b <= hw; ++b) p.put(a, wl - 1 + (b == sign * hw ? lift : 0), b, B_OAK_PLANKS);
        // Holds for i = 7, 12, 17, 22 and 27. The openings are cut after the layers, which would
        // otherwise plank them over.
        if ((i + 3) % 5 == 0 && i >= 4 && i <= 31)
            for (int y = wl - 5; y <= wl - 3; ++y) {
                p.put(a, y, -hw, B_AIR);
                p.put(a, y, hw, B_AIR);
            }
    }
}

void buildWreckTop(const ShipPen& p, int wl, uint32_t h) {
    for (int y = wl; y <= wl + 6; ++y) p.put(0, y, 0, B_DARK_OAK_LOG);  // main mast stump
    for (int k = 1; k <= 10; ++k) p.put(k, wl + 6 - k / 2, k / 3, B_DARK_OAK_LOG);  // broken topmast
    for (int b = -5; b <= 5; ++b) p.put(0, wl + 4, b, B_DARK_OAK_LOG);  // yard
    for (int k = 0; k <= 6; ++k) p.put(k, wl + 5 - k / 2, k / 2 - 1, B_WOOL_RED);  // torn sail
    for (int a = 7; a <= 15; ++a) p.put(a, wl, 0, B_DARK_OAK_LOG);  // fallen spar
    for (int y = wl; y <= wl + 4; ++y) p.put(-9, y, 0, B_DARK_OAK_LOG);  // foremast stump
    // Stern cabin, doorless: the stern windows are its only openings.
    for (int a = 11; a <= 18; ++a)
        for (int b = -4; b <= 4; ++b)
            for (int y = wl; y <= wl + 4; ++y) {
                // Clearing the inside also removes the fallen spar from a = 12 to 15, and would
                // remove the furniture if that were placed first.
                const bool wall = a == 11 || a == 18 || std::abs(b) == 4;
                p.put(a, y, b, (wall || y == wl + 4) ? B_DARK_OAK_PLANKS : B_AIR);
            }
    for (int b : {-3, -1, 1, 3}) {
        p.put(18, wl + 1, b, B_GLASS_CLEAR);
        p.put(18, wl + 2, b, B_AIR);
    }
    p.put(15, wl, 0, B_TABLE_UNIQUE);
    p.put(16, wl, -3, B_BOOKSHELF);
    p.put(16, wl + 1, -3, B_BOOKSHELF);
    p.chest(13, wl, 3, chestOf({itemSlot(IT_COIN, 80), itemSlot(IT_RUBY, 1), blockSlot(B_GOLD_ORE, 8),
                                itemSlot(IT_GOLD_SWORD, 1)}));
    p.put(14, wl + 3, 0, B_COPPER_LAMP);
    // Hold cargo on the hold floor.
    const int floor = wl - 6;
    for (int a = -6; a <= -4; ++a) p.put(a, floor, -3, B_WOOD_TOP);
    p.put(4, floor, 3, B_DARK_OAK_LOG);
    p.put(5, floor, 3, B_DARK_OAK_LOG);
    p.put(3, floor, 2, B_DARK_OAK_LOG);
    // Each step reads h three bits further on, and the remainder gives b = -1, 0 or 1. With a
    // running from -8 to 2, these blocks miss the chests at b = -2 and 2 and the one at a = 3.
    for (int k = 0; k <= 5; ++k) p.put(-8 + 2 * k, floor, static_cast<int>((h >> (3 * k)) % 3u) - 1, B_WOOD);
    p.chest(-4, floor, -2, chestOf({blockSlot(B_GOLD_ORE, 8), itemSlot(IT_COIN, 60), itemSlot(IT_RUBY, 1)}));
    p.chest(-4, floor, 2, chestOf({blockSlot(B_IRON_ORE, 16), itemSlot(IT_IRON_SWORD, 1),
                                   itemSlot(IT_HEALTH_POTION, 3)}));
    p.chest(3, floor, 0, chestOf({itemSlot(IT_SAPPHIRE, 1), itemSlot(IT_GOLD_SWORD, 1), itemSlot(IT_COIN, 100)}));
    // Moss and coral along the hull; the bow end keeps them on its narrow hull.
    const BlockType corals[4] = {B_CORAL_BLUE, B_CORAL_ORANGE, B_CORAL_PINK, B_CORAL_GREEN};
    for (int a = -17; a <= 17; a += 2) {
        const int s = a == -17 ? 3 : 5;
        const uint32_t ua = static_cast<uint32_t>(a);
        // A remainder of 2 leaves this column without moss.
        const uint32_t m = (h + ua) % 3u;
        if (m == 0u) p.put(a, wl - 7, -s, B_MOSSY_DARK_WOOD);
        if (m == 1u) p.put(a, wl - 7, s, B_MOSSY_DARK_WOOD);
        if ((h + 7u * ua) % 5u == 0u) p.put(a, wl - 5, -s, corals[(h + ua) & 3u]);
    }
}

}  // namespace

uint32_t sunkenShipHash(int i, int j) {
    const uint32_t v = static_cast<uint32_t>(i) * 1701214992u + 7777u - static_cast<uint32_t>(j) * 1721750224u;
    uint32_t h = (v ^ (v >> 13)) * 1540483477u;
    return h ^ (h >> 15);
}

// The lower limit on wl keeps the keel, at wl - 9, at y 4 or higher. With wl = 40 a floor height
// of 37 passes and 38 does not.
bool sunkenShipSiteAccepts(int floorHeight, int wl) { return wl >= 13 && floorHeight < wl - 2; }

bool sunkenShipBuilt(int i, int j, GenNoise& n, const WorldConfig& cfg, uint32_t& h) {
    h = sunkenShipHash(i, j);
    // A rarity below 1 counts as 1, which lets every host through and avoids a remainder by zero.
    if (h % static_cast<uint32_t>(std::max<int32_t>(1, cfg.sunkenShipRarity)) != 0u) return false;
    const int wl = guardedWaterLevel(cfg.waterLevel);
    if (wl < 13) return false;
    // Whole or not at all: every chunk tests the same probed centre.
    return sunkenShipSiteAccepts(probeColumn(n, cfg, 16 * i + 8, 16 * j + 8).height, wl);
}

void buildSunkenShip(StructCanvas& cv, int sx, int sz, uint32_t h, int wl) {
    // Bit 2 of h goes to the frame, bit 4 picks the sprung side and bit 6 a lift of 1 or 2.
    const ShipPen p{cv, ShipFrame{sx, sz, (h & 4u) != 0u}};
    buildWreckHull(p, wl, (h & 16u) != 0u ? 1 : -1, 1 + static_cast<int>((h >> 6) & 1u));
    buildWreckTop(p, wl, h);
}

void placeSunkenShips(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg) {
    const int wl = guardedWaterLevel(cfg.waterLevel);
    // The window of hosts reaches 26 columns beyond the chunk on each side.
    forEachShipHost(cv, 26, [&](int i, int j) {
        uint32_t h = 0;
        if (sunkenShipBuilt(i, j, n, cfg, h)) buildSunkenShip(cv, 16 * i + 8, 16 * j + 8, h, wl);
    });
}

void sunkenShipPhase(GenContext& ctx) { placeSunkenShips(ctx.canvas, ctx.noise, ctx.cfg); }
