/*
 * Decides which chunks host a pirate ship, draws the ship's blocks and chests, and works out where
 * its crew spawns. For each host chunk near the one being generated, the placement loop repeats a
 * decision that rests on the host's indices, the settings and the probed terrain, so chunks
 * sharing a ship agree without talking to each other. An accepted ship is drawn in the order hull,
 * decks, rigging, fittings, and later writes replace earlier ones. One hash settles rarity,
 * heading and barrel positions. Only the chunk holding the ship's anchor column reports the crew.
 */
#include <algorithm>
#include <cstdlib>

#include "world/gen/column_probe.h"
#include "world/gen/gen_context.h"
#include "world/gen/ships/ship_pen.h"
#include "world/gen/ships/ships.h"
#include "world/spawn_ledger.h"
#include "world/world.h"

namespace {

// Row k's width rule: the hold's half-width plus one on that row.
int rowReach(int k, int hw) { return k * hw <= 7 ? 1 : k * hw / 8 + 1; }

BlockType hullRow(int k) {
    if (k == 1 || k == 2) return B_OAK_PLANKS;
    if (k == 4 || k == 7) return B_DARK_OAK_LOG;
    return B_DARK_OAK_PLANKS;
}

// Positions are (a, y, b): a runs along the keel with the bow at negative a, and b runs across it.
// The hold is cleared to air as the rows are laid, so anything inside the hull must be written
// afterwards.
void buildHull(const ShipPen& p, int wl) {
    for (int a = -22; a <= 22; ++a) p.put(a, wl - 1, 0, B_DARK_OAK_LOG);  // keel
    for (int i = 0; i <= 44; ++i) {
        const int a = i - 22, hw = pirateHullHalfWidth(i);
        const bool end = i == 0 || i == 44;
        for (int k = 0; k <= 8; ++k) {
            // u is the hold's reach on this row and w caps it at the hull's width. With hw 7, row
            // 2 reaches 2, row 4 reaches 4, and row 8 would reach 8 but is cut to 7, so the hold
            // widens upward.
            const int u = rowReach(k, hw), w = std::min(hw, u);
            const BlockType B = hullRow(k);
            for (int b = -w; b <= w; ++b)
                p.put(a, wl + k, b, (std::abs(b) == w || k == 0 || end) ? B : B_AIR);
            // Fills from the hold wall out to the full hull width, so the outside is upright while
            // the hold inside is V-shaped. Row 0 is left out and stays narrow.
            if (k >= 1 && u < hw)
                for (int b = w + 1; b <= hw; ++b) {
                    p.put(a, wl + k, -b, B);
                    p.put(a, wl + k, b, B);
                }
        }
        // Runs after the rows are laid, because it cuts into the finished side and sets a muzzle
        // one cell outboard of the middle row.
        if (i == 17 || i == 22 || i == 27) {  // gun ports with their muzzles
            for (int y = wl + 5; y <= wl + 7; ++y) {
                p.put(a, y, -hw, B_AIR);
                p.put(a, y, hw, B_AIR);
                if (y == wl + 6) {
                    p.put(a, y, -hw - 1, B_IRON_BLOCK);
                    p.put(a, y, hw + 1, B_IRON_BLOCK);
                }
            }
        }
        if (i == 8 || i == 16 || i == 24 || i == 32)  // iron ribs, not held to the hull's width
            for (int k = 4; k <= 7; ++k) {
                // The iron replaces the hold's wall cell on each row: b = 4, 5, 6, 7 where hw is
                // 7, and 3, 4, 4, 5 at i = 8, where hw is 5.
                const int u = rowReach(k, hw);
                p.put(a, wl + k, -u, B_IRON_BLOCK);
                p.put(a, wl + k, u, B_IRON_BLOCK);
            }
    }
    // Bowsprit with its iron tip, then the figurehead.
    p.put(-23, wl + 4, 0, B_DARK_OAK_LOG);
    p.put(-24, wl + 5, 0, B_DARK_OAK_LOG);
    p.put(-25, wl + 5, 0, B_DARK_OAK_LOG);
    p.put(-26, wl + 6, 0, B_DARK_OAK_LOG);
    p.put(-26, wl + 6, 0, B_IRON_BLOCK);
    p.put(-22, wl + 8, 0, B_GOLD_BLOCK);
    p.put(-22, wl + 7, 0, B_DARK_OAK_LOG);
}

void fenceRail(const ShipPen& p, int a0, int a1, int y, int b) {
    for (int a = a0; a <= a1; ++a) {
        p.put(a, y, -b, B_FENCE);
        p.put(a, y, b, B_FENCE);
    }
}

void buildDecks(const ShipPen& p, int wl) {
    for (int a = -21; a <= 21; ++a) {  // main deck, striped every four cells
        // The deck stops one cell short of the hull's width on each side. The stripe test compares
        // a remainder with 0, so it also works for negative a.
        const int hw = pirateHullHalfWidth(a + 22);
        for (int b = -(hw - 1); b <= hw - 1; ++b)
            p.put(a, wl + 9, b, a % 4 == 0 ? B_DARK_OAK_PLANKS : B_OAK_PLANKS);
    }
    fenceRail(p, -9, 9, wl + 10, 6);                       // waist rails
    // The upper works stack without gaps: the forecastle ends at wl + 15 and its cabin starts at
    // wl + 16; aft, the castle, quarterdeck and poop start at wl + 10, 17 and 21. Windows and
    // doors must come after the box they cut.
    p.box(-21, -11, -6, 6, wl + 10, wl + 15, wl + 15);     // forecastle
    p.box(10, 22, -6, 6, wl + 10, wl + 16, wl + 16);       // stern castle
    p.box(-21, -16, -5, 5, wl + 16, wl + 19, wl + 19);     // forecastle cabin
    for (int y = wl + 11; y <= wl + 14; ++y)               // stern windows
        for (int b = -4; b <= 4; ++b) p.put(22, y, b, B_GLASS_CLEAR);
    for (int a : {14, 18})                                 // side windows
        for (int y = wl + 12; y <= wl + 13; ++y) {
            p.put(a, y, -6, B_GLASS_CLEAR);
            p.put(a, y, 6, B_GLASS_CLEAR);
        }
    p.put(10, wl + 11, 0, B_AIR);  // the stern castle's door, over its sill
    p.put(10, wl + 12, 0, B_AIR);
    p.put(19, wl + 11, -2, B_BOOKSHELF);
    p.put(19, wl + 12, -2, B_BOOKSHELF);
    for (int y = wl + 11; y <= wl + 12; ++y)
        for (int a = 14; a <= 16; ++a) p.put(a, y, 5, B_IRON_BLOCK);
    p.put(19, wl + 11, 2, B_WOOL_RED);
    p.put(20, wl + 11, 2, B_WOOL_RED);
    fenceRail(p, -20, -12, wl + 16, 6);  // forecastle rail
    fenceRail(p, -20, -17, wl + 20, 5);  // forecastle cabin rail with its lamps
    p.put(-21, wl + 21, 5, B_COPPER_LAMP_LIT);
    p.put(-21, wl + 21, -5, B_COPPER_LAMP_LIT);
    p.put(17, wl + 11, -5, B_CHEST);  // the captain's chest
    // The block and its contents are written separately, so this cell must match the chest placed
    // just before it.
    p.cv.addChest(p.cell(17, wl + 11, -5),
                  chestOf({itemSlot(IT_COIN, 150), itemSlot(IT_RUBY, 3), itemSlot(IT_GOLD_SWORD, 1),
                         blockSlot(B_GOLD_ORE, 16), itemSlot(IT_SAPPHIRE, 2)}));
    p.put(17, wl + 15, 0, B_COPPER_LAMP_LIT);
    // The quarterdeck box starts at a = 13, so only the fences at a = 11 and 12 remain.
    fenceRail(p, 11, 21, wl + 17, 6);                   // stern castle rail (mostly
    p.box(13, 22, -6, 6, wl + 17, wl + 20, wl + 20);    // replaced by the quarterdeck)
    fenceRail(p, 14, 21, wl + 21, 6);                   // quarterdeck rail
    p.put(22, wl + 21, -6, B_COPPER_LAMP_LIT);
    p.put(22, wl + 21, 6, B_COPPER_LAMP_LIT);
    p.box(17, 22, -5, 5, wl + 21, wl + 23, wl + 23);    // poop
    p.put(20, wl + 24, 0, B_DARK_OAK_LOG);              // a cross on a post
    p.put(20, wl + 25, 0, B_DARK_OAK_LOG);
    p.put(20, wl + 25, -1, B_DARK_OAK_LOG);
    p.put(20, wl + 25, 1, B_DARK_OAK_LOG);
    p.put(21, wl + 25, 0, B_DARK_OAK_LOG);
    p.put(19, wl + 25, 0, B_DARK_OAK_LOG);
}

struct Mast {
    int a, from, to, lowY, lowHalf, upY, upHalf;  // heights above wl
};
// Each mast starts at the structure under it: the foremast in the cabin's top row at 19, the
// mainmast just above the deck at 9, the mizzenmast just above the quarterdeck's top at 20.
constexpr Mast MASTS[3] = {
    {-18, 19, 41, 32, 8, 36, 6},  // foremast
    {0, 10, 38, 26, 10, 32, 8},   // mainmast
    {16, 21, 41, 33, 7, 37, 5},   // mizzenmast
};

// The order of the loops matters: sails are written after masts and yards, so wool replaces the
// mast logs in the rows it covers.
void buildRigging(const ShipPen& p, int wl) {
    for (const Mast& m : MASTS)
        for (int y = m.from; y <= m.to; ++y) p.put(m.a, wl + y, 0, B_DARK_OAK_LOG);
    for (const Mast& m : MASTS)
        for (int b = -m.lowHalf; b <= m.lowHalf; ++b) p.put(m.a, wl + m.lowY, b, B_DARK_OAK_LOG);
    for (const Mast& m : MASTS)
        for (int b = -m.upHalf; b <= m.upHalf; ++b) p.put(m.a, wl + m.upY, b, B_DARK_OAK_LOG);
    for (const Mast& m : MASTS)  // sails hang one cell narrower than their yards
        for (int y = m.lowY - 7; y <= m.lowY - 1; ++y)
            for (int b = -(m.lowHalf - 1); b <= m.lowHalf - 1; ++b) p.put(m.a, wl + y, b, B_WOOL_WHITE);
    // On the foremast this sail spans rows 31..35 and so covers the middle of the lower yard at
    // 32, leaving logs only at 6..8 on each side. The mainmast's upper sail, at 27..31, clears its
    // lower yard at 26.
    for (const Mast& m : MASTS)
        for (int y = m.upY - 5; y <= m.upY - 1; ++y)
            for (int b = -(m.upHalf - 1); b <= m.upHalf - 1; ++b) p.put(m.a, wl + y, b, B_WOOL_WHITE);
    for (int a = -1; a <= 1; ++a)  // crow's nest
        for (int b = -1; b <= 1; ++b) p.put(a, wl + 35, b, B_OAK_PLANKS);
    // The centre is skipped so that the mainmast passes through the fence ring.
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b)
            if (a != 0 || b != 0) p.put(a, wl + 36, b, B_FENCE);
    for (const Mast& m : MASTS) {  // flags flying to +b
        const int T = wl + m.to;
        for (int b = 0; b <= 4; ++b) {
            p.put(m.a, T, b, B_WOOL_BLACK);
            p.put(m.a, T - 1, b, B_WOOL_BLACK);
            // The red row starts at b = 1 and leaves the mast log in place, while the two black
            // rows replace the mast's top two cells.
            if (b >= 1) p.put(m.a, T - 2, b, B_WOOL_RED);
        }
    }
    // Jib boom rising one cell every three, then the jib laid flat on it.
    auto boomY = [&](int a) { return wl + 17 + floorDiv(a + 31, 3); };
    // The boom sits at wl + 17 for a = -31..-29, at 18 up to -26 and at 19 up to -23.
    for (int a = -31; a <= -23; ++a) p.put(a, boomY(a), 0, B_DARK_OAK_LOG);
    for (int a = -30; a <= -23; ++a) {
        // The jib narrows toward the ship, from a half-width of 5 at a = -30 to 1 at a = -23. It
        // replaces the boom's logs there, so only the one at a = -31 stays visible.
        const int half = 5 - floorDiv(a + 31, 2);
        for (int b = -half; b <= half; ++b) p.put(a, boomY(a), b, B_WOOL_WHITE);
    }
    p.put(-33, wl + 16, 0, B_DARK_OAK_LOG);
    p.put(-32, wl + 16, 0, B_DARK_OAK_LOG);
}

void buildFittings(const ShipPen& p, int wl, uint32_t h) {
    // Needs the deck to exist already, since it opens row wl + 9 and puts the cover on the row
    // above.
    for (int a : {5, 6})  // hatch: a log cover over an opening in the deck
        for (int b : {-1, 0}) {
            p.put(a, wl + 10, b, B_DARK_OAK_LOG);
            p.put(a, wl + 9, b, B_AIR);
        }
    const int capstan[6][3] = {{-5, 10, 0}, {-5, 11, 0}, {-5, 11, -1}, {-5, 11, 1}, {-4, 11, 0}, {-6, 11, 0}};
    for (const auto& c : capstan) p.put(c[0], wl + c[1], c[2], B_DARK_OAK_LOG);
    for (auto [a, b] : {std::pair{-5, -5}, {0, -5}, {-5, 5}, {0, 5}}) p.put(a, wl + 10, b, B_DARK_OAK_LOG);
    p.put(3, wl + 10, -4, B_WOOD_TOP);
    p.put(4, wl + 10, -4, B_WOOD_TOP);
    p.put(3, wl + 11, -4, B_WOOD_TOP);
    p.put(-8, wl + 2, -5, B_DARK_OAK_LOG);
    p.put(-7, wl + 2, -5, B_DARK_OAK_LOG);
    p.put(-8, wl + 2, -4, B_DARK_OAK_LOG);
    p.put(5, wl + 2, 5, B_WOOD_TOP);
    p.put(6, wl + 2, 5, B_WOOD_TOP);
    p.put(5, wl + 2, 4, B_WOOD_TOP);
    p.put(-10, wl + 10, 5, B_DARK_OAK_LOG);
    p.put(-10, wl + 10, -5, B_DARK_OAK_LOG);
    // Each barrel takes two bits, giving b from -1 to 2. Bit 3 also sets the ship's heading, so on
    // a ship laid along z the barrel at k = 1 is at b = 1 or 2.
    for (int k = 0; k <= 4; ++k)  // barrels: ten bits of h are the ship's only variety
        p.put(-12 + 3 * k, wl + 2, static_cast<int>((h >> (2 * k)) & 3u) - 1, B_WOOD);
    p.put(-4, wl + 2, -2, B_CHEST);
    p.put(4, wl + 2, 2, B_CHEST);
    p.put(0, wl + 2, 3, B_CHEST);
    p.cv.addChest(p.cell(-4, wl + 2, -2), chestOf({itemSlot(IT_COIN, 90), itemSlot(IT_RUBY, 2), blockSlot(B_GOLD_ORE, 12),
                                                 itemSlot(IT_GOLD_SWORD, 1)}));
    p.cv.addChest(p.cell(4, wl + 2, 2), chestOf({itemSlot(IT_HEALTH_POTION, 5), itemSlot(IT_IRON_SWORD, 2),
                                               itemSlot(IT_COIN, 60), blockSlot(B_IRON_ORE, 24)}));
    p.cv.addChest(p.cell(0, wl + 2, 3), chestOf({itemSlot(IT_SAPPHIRE, 2), itemSlot(IT_COIN, 130), itemSlot(IT_EMERALD, 1),
                                               itemSlot(IT_GOLD_SWORD, 1)}));
    for (int a : {-11, -8, 0, 11, 8}) p.put(a, wl + 12, 0, B_COPPER_LAMP_LIT);
    for (int y = wl - 2; y >= wl - 7; --y) p.put(-22, y, 0, B_DARK_OAK_LOG);  // anchor
    p.put(-23, wl - 7, 0, B_IRON_BLOCK);
    p.put(-21, wl - 7, 0, B_IRON_BLOCK);
}

}  // namespace

// Ends with the same mixing steps as cellHash but uses its own multipliers. The arithmetic is
// unsigned, so negative chunk indices wrap in a defined way.
uint32_t pirateShipHash(int i, int j) {
    const uint32_t v = static_cast<uint32_t>(i) * 1701214992u - static_cast<uint32_t>(j) * 1721750224u + 9421u;
    uint32_t h = (v ^ (v >> 13)) * 1540483477u;
    return h ^ (h >> 15);
}

// Rounds 7 * i / 12 up, with a minimum of 1: i = 2 gives 2, i = 6 gives 4 and i = 12 gives 7. Only
// the bow tapers; the rest keeps the full 7 to the stern.
int pirateHullHalfWidth(int i) {
    if (i > 12) return 7;
    return 7 * i <= 12 ? 1 : (7 * i + 11) / 12;
}

// The tallest masts end at wl + 41, so at the upper limit of 196 they reach y 237, inside the
// world. Ground up to 4 above the water is still accepted at the centre.
bool pirateShipSiteAccepts(int centreHeight, int wl) {
    return wl >= 1 && wl <= 196 && centreHeight <= wl + 4;
}

bool pirateShipBuilt(int i, int j, GenNoise& n, const WorldConfig& cfg, uint32_t& h) {
    if (!cfg.dungeonsAndRuins) return false;
    h = pirateShipHash(i, j);
    // Clamping the rarity to 1 avoids a remainder by zero; a rarity of zero or less then behaves
    // like 1, and each host passes this draw. h is already set for the caller, even when the
    // result is false.
    if (h % static_cast<uint32_t>(std::max<int32_t>(1, cfg.pirateShipRarity)) != 0u) return false;
    const int wl = guardedWaterLevel(cfg.waterLevel);
    if (wl < 1 || wl > 196) return false;  // before probing: most worlds never get here
    // Whole or not at all: every chunk tests the same probed centre.
    return pirateShipSiteAccepts(probeColumn(n, cfg, 16 * i + 8, 16 * j + 8).height, wl);
}

void buildPirateShip(StructCanvas& cv, int sx, int sz, uint32_t h, int wl) {
    // Bit 3 of h picks the heading. pirateShipCrew builds its frame from the same bit, and the two
    // must stay alike or the crew would spawn off the ship.
    const ShipPen p{cv, ShipFrame{sx, sz, (h & 8u) != 0u}};
    buildHull(p, wl);
    buildDecks(p, wl);
    buildRigging(p, wl);
    buildFittings(p, wl, h);
}

PirateCrew pirateShipCrew(int sx, int sz, uint32_t h, int wl) {
    const ShipFrame f{sx, sz, (h & 8u) != 0u};
    // Each row is (along, height above wl, across) in the ship's own frame. The last row gets the
    // true flag below, so reordering the rows changes who carries it.
    const int cells[PIRATE_CREW][3] = {{-12, 10, -5}, {-12, 10, 5}, {10, 10, -5}, {10, 10, 5},
                                       {0, 33, 0},    {-18, 16, -4}, {-18, 16, 4}, {19, 17, 0}};
    PirateCrew crew;
    for (int k = 0; k < PIRATE_CREW; ++k) {
        const auto [x, z] = f.shipCell(cells[k][0], cells[k][2]);
        crew[k] = PirateSpawnInfo{glm::vec3(static_cast<float>(x), static_cast<float>(wl + cells[k][1]),
                                            static_cast<float>(z)),
                                  k == PIRATE_CREW - 1};
    }
    return crew;
}

void placePirateShips(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg, const PirateReport& report) {
    if (!cfg.dungeonsAndRuins) return;
    const int wl = guardedWaterLevel(cfg.waterLevel);
    // The window of hosts reaches 48 columns behind the chunk and 48 past its end.
    forEachShipHost(cv, 48, [&](int i, int j) {
        uint32_t h = 0;
        if (!pirateShipBuilt(i, j, n, cfg, h)) return;
        // The anchor is the host's column (8, 8), the same one pirateShipBuilt probed. The drawing
        // reaches furthest at a = -33, well within the 48-column window.
        const int sx = 16 * i + 8, sz = 16 * j + 8;
        buildPirateShip(cv, sx, sz, h, wl);
        // Several chunks may draw parts of one ship, but just the one containing the anchor
        // reports, which avoids a report from each of them. An empty report skips this step and
        // still builds the ship.
        if (report && cv.inside(sx, sz)) report({sx, wl, sz}, pirateShipCrew(sx, sz, h, wl));
    });
}

void pirateShipPhase(GenContext& ctx) {
    World& world = ctx.world;
    // The key is made from the structure kind and the anchor alone, so generating the anchor's
    // chunk again under the same settings reports the same key.
    placePirateShips(ctx.canvas, ctx.noise, ctx.cfg, [&world](glm::ivec3 anchor, const PirateCrew& crew) {
        world.reportPirateSpawn(structureKey(StructureKind::PirateShip, anchor), crew);
    });
}
