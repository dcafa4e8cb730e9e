// The catacomb's blocks: the surface entrance, each level's rooms with their
// fittings, corridors with torches and pillars, dead-end passages, the shaft
// and stair up to the level above, and the Cobblestone patches.
#include <algorithm>
#include <cstdlib>

#include "world/gen/dungeons/catacomb.h"
#include "world/gen/gen_utils.h"

// H is the first cell above the ground, so the base at H - 1 replaces the surface and the deck
// lies at H. Later writes replace earlier ones: the stair has to follow the deck, because its air
// cuts the opening.
void buildCatacombEntrance(CatacombPen& p, const CatacombSite& s) {
    const int cx = s.cx, cz = s.cz, H = s.H;
    auto at = [&](int dx, int y, int dz, BlockType b) { p.set(cx + dx, y, cz + dz, b); };
    p.box(cx - 5, cx + 5, H - 1, H - 1, cz - 5, cz + 5, B_STONE_BRICKS);
    p.box(cx - 5, cx + 5, H, H, cz - 5, cz + 5, B_STONE_BRICKS);  // the ring stays of this
    p.box(cx - 4, cx + 4, H, H, cz - 4, cz + 4, B_DUNGEON_BRICK);
    // The deck ends at x 5; these strips carry the tower walls at x 6 and 7.
    for (int side : {-1, 1}) p.box(cx + 6 * side, cx + 7 * side, H, H, cz - 1, cz + 1, B_STONE_BRICKS);
    // Railing, open over the five cells of the stair's head on the -z side.
    for (int d = -5; d <= 5; ++d) {
        at(d, H + 1, 5, B_IRON_BARS);
        at(-5, H + 1, d, B_IRON_BARS);
        at(5, H + 1, d, B_IRON_BARS);
        if (d < -2 || d > 2) at(d, H + 1, -5, B_IRON_BARS);
    }
    for (int dx : {-4, -2, 2, 4}) {
        at(dx, H + 1, -4, B_TORCH);
        p.box(cx + dx, cx + dx, H + 2, H + 3, cz - 4, cz - 4, B_FORTRESS_PILLAR);
        at(dx, H + 4, -4, B_FORTRESS_DECOR);
    }
    // Each tower is a 3x3 ring whose middle column is left untouched below the lamp. With tx 6 the
    // walls cover x 5..7, so they replace the railing at x 5, z -1..1.
    for (int tx : {-6, 6}) {
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 1; ++b)
                if (a != 0 || b != 0) p.box(cx + tx + a, cx + tx + a, H + 1, H + 9, cz + b, cz + b, B_STONE_BRICKS);
        for (int a : {-1, 1})
            for (int b : {-1, 1}) at(tx + a, H + 10, b, B_STONE_BRICKS);
        at(tx, H + 11, 0, B_COPPER_LAMP);
        at(tx, H + 5, 2, B_TORCH);
    }
    for (int gx : {-3, 3}) p.box(cx + gx, cx + gx, H + 1, H + 8, cz, cz, B_STONE_BRICKS);
    p.box(cx - 2, cx + 2, H + 8, H + 8, cz, cz, B_IRON_BARS);
    p.box(cx - 2, cx + 2, H + 9, H + 9, cz, cz, B_STONE_BRICKS);
    // The stair, five wide, down toward +z; its sides are the terrain.
    for (int st = 0; st <= 15; ++st) {
        // Each step goes one down and one along, with four cells of air above the tread. Step 3
        // has its tread at H - 3 and air from H - 2 to H + 1, which opens the deck; at step 5 the
        // air ends at H - 1, so the deck's edge at H stays overhead.
        p.box(cx - 2, cx + 2, H - st, H - st, cz + st, cz + st, B_DUNGEON_BRICK);
        p.box(cx - 2, cx + 2, H - st + 1, H - st + 4, cz + st, cz + st, B_AIR);
    }
    for (int m = 0; m <= 3; ++m) {
        // Each torch sits in the side wall two cells above the tread beside it: m = 1 gives z + 6
        // and H - 4, where the tread is at H - 6.
        at(-3, H - 4 * m, 2 + 4 * m, B_TORCH);
        at(3, H - 4 * m, 2 + 4 * m, B_TORCH);
    }
}

namespace {
void cryptFittings(CatacombPen& p, int X, int Z, const CatacombRoom& r, int F) {
    const int hw = r.hw, hh = r.hh;
    auto at = [&](int dx, int y, int dz, BlockType b) { p.set(X + dx, y, Z + dz, b); };
    // The altar over the interior cells of dx -3..3, dz 1..5.
    const int ax = std::min(3, hw - 1), az = std::min(5, hh - 1);
    if (az >= 1) p.box(X - ax, X + ax, F + 1, F + 2, Z + 1, Z + az, B_DUNGEON_BRICK);
    // In a shallow room these fall into or behind the wall all the same.
    at(0, F + 3, 4, B_FORTRESS_DECOR);
    at(0, F + 4, 4, B_FORTRESS_DECOR);
    at(0, F + 3, 5, B_CHEST);
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) {
            const int x = X + sx * (hw - 2), z = Z + sz * (hh - 2);
            p.box(x, x, F + 1, F + 14, z, z, B_FORTRESS_PILLAR);
            p.set(x, F + 15, z, B_FORTRESS_DECOR);
        }
    // The lava channel on the ring one cell outside the walls.
    for (int d = -(hw + 1); d <= hw + 1; ++d) {
        // The pen's own set takes no fluid levels, so the canvas is called directly and the reach
        // is tested here. This loop includes the corners and the next one stops at hh, so no cell
        // is written twice.
        for (int sz : {-1, 1})
            if (p.reaches(X + d, Z + sz * (hh + 1))) p.cv.setWithLevels(X + d, F, Z + sz * (hh + 1), B_LAVA);
    }
    for (int d = -hh; d <= hh; ++d)
        for (int sx : {-1, 1})
            if (p.reaches(X + sx * (hw + 1), Z + d)) p.cv.setWithLevels(X + sx * (hw + 1), F, Z + d, B_LAVA);
    // A walkway one cell above the lava, long enough to cross the channel on both z sides.
    p.box(X, X, F + 1, F + 1, Z - (hh + 1), Z + hh + 1, B_DUNGEON_BRICK);
    at(0, F + 13, 0, B_COPPER_LAMP);
    at(0, F + 12, 0, B_IRON_BARS);
}

void roomFittings(CatacombPen& p, int X, int Z, const CatacombRoom& r, int F) {
    const int hw = r.hw, hh = r.hh;
    auto at = [&](int dx, int y, int dz, BlockType b) { p.set(X + dx, y, Z + dz, b); };
    // Tested before the type, so a boss room gets the crypt fittings whatever its type is.
    if (r.crypt) {
        cryptFittings(p, X, Z, r, F);
    } else if (r.type == 1) {
        at(0, F + 1, 0, B_CHEST);
        at(1, F + 1, 0, B_GOLD_BLOCK);
        at(-1, F + 2, 1, B_COPPER_LAMP);
        at(-1, F + 2, -1, B_TORCH);
    } else if (r.type == 2) {
        for (int dx = -(hw - 1); dx <= hw - 1; dx += 2) at(dx, F + 1, -(hh - 1), B_BOOKSHELF);
        at(0, F + 2, 0, B_TORCH);
    } else if (r.type == 3) {
        at(-1, F + 1, 0, B_BED);
        at(1, F + 1, 0, B_BED);
        at(0, F + 1, 2, B_CRAFTING_TABLE);
        at(0, F + 2, -1, B_TORCH);
    } else if (r.type == 4) {
        at(0, F + 1, 0, B_FORTRESS_DECOR);
        at(0, F + 2, 0, B_FORTRESS_DECOR);
        at(-(hw / 2), F + 1, 0, B_TORCH);
        at(hw / 2, F + 1, 0, B_TORCH);
    } else {
        // With a half size of 3 the pillars would stand at offset 1, crowding the torch in the
        // middle.
        if (hw > 3 && hh > 3)
            for (int sx : {-1, 1}) p.box(X + sx * (hw - 2), X + sx * (hw - 2), F + 1, F + 5, Z + hh - 2, Z + hh - 2, B_FORTRESS_PILLAR);
        at(0, F + 2, 0, B_TORCH);
    }
    // These torches replace wall bricks, and the bounds keep them off the corners: hw 7 gives dx
    // -5, 0 and 5.
    for (int dx = -hw + 2; dx < hw - 1; dx += 5) {
        at(dx, F + 2, -hh, B_TORCH);
        at(dx, F + 2, hh, B_TORCH);
    }
}

// The corridor profile over x xa..xb, z za..zb.
void profile(CatacombPen& p, int xa, int xb, int za, int zb, int F) {
    // No side walls are laid, so the sides are whatever is already there. Where the band crosses a
    // room's wall, the air layers cut the doorway.
    p.box(xa, xb, F, F, za, zb, B_DUNGEON_BRICK);
    p.box(xa, xb, F + 1, F + 5, za, zb, B_AIR);
    p.box(xa, xb, F + 6, F + 6, za, zb, B_DUNGEON_BRICK);
}

// One leg from lo to hi (inclusive) along x (alongX) or z, centred across on
// `across`, with its torches and pillars.
void leg(CatacombPen& p, bool alongX, int across, int lo, int hi, int w, int F) {
    // Room centres arrive in either order, while the loops below count upwards.
    if (lo > hi) std::swap(lo, hi);
    auto cell = [&](int along, int off, int y, BlockType b) {
        if (alongX)
            p.set(along, y, across + off, b);
        else
            p.set(across + off, y, along, b);
    };
    if (alongX)
        profile(p, lo, hi, across - w, across + w, F);
    else
        profile(p, across - w, across + w, lo, hi, F);
    // The offset w + 1 lies just outside the carved band, so torches sit in the side walls. From
    // lo 0 to hi 21 they come at 4, 12 and 20.
    if (hi - lo > 4)
        for (int q = lo + 4; q < hi; q += 8) {
            cell(q, -(w + 1), F + 2, B_TORCH);
            cell(q, w + 1, F + 2, B_TORCH);
        }
    // Pillars stand inside the band at its edges, so w = 1 leaves the middle cell free. From lo 0
    // to hi 21 there is one pair, at 10.
    if (hi - lo > 20)
        for (int q = lo + 10; q < hi - 5; q += 10)
            for (int y = F + 1; y <= F + 5; ++y) {
                cell(q, -w, y, B_FORTRESS_PILLAR);
                cell(q, w, y, B_FORTRESS_PILLAR);
            }
}
}  // namespace

void carveCatacombRooms(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv) {
    const int F = lv.F;
    for (const CatacombRoom& r : lv.rooms) {
        // Half sizes reach to the wall itself, so hw 3 gives an interior five cells wide. The
        // ceiling lies at top + 1, above r.height layers of air.
        const int X = s.cx + r.rx, Z = s.cz + r.rz, hw = r.hw, hh = r.hh, top = F + r.height;
        p.box(X - hw, X + hw, F, F, Z - hh, Z + hh, B_DUNGEON_BRICK);
        p.box(X - hw + 1, X + hw - 1, F + 1, top, Z - hh + 1, Z + hh - 1, B_AIR);
        p.box(X - hw, X + hw, F + 1, top, Z - hh, Z - hh, B_DUNGEON_BRICK);
        p.box(X - hw, X + hw, F + 1, top, Z + hh, Z + hh, B_DUNGEON_BRICK);
        p.box(X - hw, X - hw, F + 1, top, Z - hh, Z + hh, B_DUNGEON_BRICK);
        p.box(X + hw, X + hw, F + 1, top, Z - hh, Z + hh, B_DUNGEON_BRICK);
        p.box(X - hw, X + hw, top + 1, top + 1, Z - hh, Z + hh, B_DUNGEON_BRICK);
        roomFittings(p, X, Z, r, F);
    }
}

void carveCatacombCorridors(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv) {
    const int F = lv.F;
    for (const CatacombCorridor& k : lv.corridors) {
        // Corridors run from room centre to room centre, so they also clear fittings inside the
        // rooms. They must follow carveCatacombRooms, whose walls would otherwise close the
        // doorways.
        const int ax = s.cx + lv.rooms[k.a].rx, az = s.cz + lv.rooms[k.a].rz;
        const int bx = s.cx + lv.rooms[k.b].rx, bz = s.cz + lv.rooms[k.b].rz;
        const bool xDominant = std::abs(ax - bx) >= std::abs(az - bz);
        switch (k.shape) {
            // A straight leg runs on the mean of the two across coordinates: az 10 and bz 13 give
            // z 11.
            case CorridorShape::Straight:
                if (xDominant)
                    leg(p, true, (az + bz) / 2, ax, bx, k.w, F);
                else
                    leg(p, false, (ax + bx) / 2, az, bz, k.w, F);
                break;
            // Both legs include the corner (ax, bz), which joins them; in the other bent shape the
            // corner is (bx, az).
            case CorridorShape::ZFirst:
                leg(p, false, ax, az, bz, k.w, F);
                leg(p, true, bz, ax, bx, k.w, F);
                break;
            case CorridorShape::XFirst:
                leg(p, true, az, ax, bx, k.w, F);
                leg(p, false, bx, az, bz, k.w, F);
                break;
        }
        if (!k.deadEnd) continue;
        // The dead end leaves at right angles from the midpoint between the centres, which lies on
        // the middle line of a straight corridor. With ax 0, bx 20 and equal z, it starts at x 10
        // and runs along z, one cell wide.
        const int mx = (ax + bx) / 2, mz = (az + bz) / 2;
        const int ux = xDominant ? 0 : k.dir, uz = xDominant ? k.dir : 0;
        for (int q = 1; q <= k.length; ++q) {
            const int x = mx + q * ux, z = mz + q * uz;
            profile(p, x, x, z, z, F);
        }
        const int ex = mx + k.length * ux, ez = mz + k.length * uz;
        if (k.chestEnd)
            p.set(ex, F + 1, ez, B_CHEST);  // a block only: nothing is registered for it
        else
            p.set(ex, F + 2, ez, B_TORCH);
    }
}

void buildCatacombLevelLink(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv) {
    // The top level has nothing above it to link to. Other levels need at least one room, since
    // the link stands at the centre of room 0.
    if (lv.index < 1) return;
    const int F = lv.F, x0 = s.cx + lv.rooms[0].rx, z0 = s.cz + lv.rooms[0].rz;
    // Level floors lie 26 apart, so these layers fill the space between this floor and the one
    // above.
    for (int y = F + 1; y <= F + 25; ++y) {
        p.set(x0 - 1, y, z0, B_DUNGEON_BRICK);
        p.set(x0 + 1, y, z0, B_DUNGEON_BRICK);
        p.set(x0, y, z0, B_AIR);
        p.set(x0, y, z0 + 1, B_AIR);
        if (y % 4 == 0) {
            p.set(x0 - 2, y, z0, B_TORCH);
            p.set(x0 + 2, y, z0, B_TORCH);
        }
    }
    // The stair goes in after the shaft, whose air would erase the step at z0 + 1. It drops two
    // per cell, from the upper floor at F + 26 down to F + 2 at z0 + 12, and its air opens the
    // upper floor, so the level above must be built already.
    for (int k = 0; k <= 12; ++k) {
        p.set(x0, F + 26 - 2 * k, z0 + k, B_DUNGEON_BRICK);
        p.set(x0, F + 27 - 2 * k, z0 + k, B_AIR);
        p.set(x0, F + 28 - 2 * k, z0 + k, B_AIR);
    }
}

void layCatacombPatches(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv) {
    // The seed comes from the site and level alone, so every chunk draws the same patches. All
    // values must be drawn even for cells outside the canvas, or the slices would not match.
    uint32_t st = cellHash(static_cast<uint32_t>(s.cx), static_cast<uint32_t>(s.cz + 444 * lv.index), 31415u);
    for (const CatacombRoom& r : lv.rooms) {
        const int count = static_cast<int>(xorshiftStep(st) % 3) + 2;
        // The minimum of 1 avoids a modulo by zero when hw is 1. With hw 4, mx is 6 and the patch
        // lands at offsets -3 to 2 from the centre.
        const uint32_t mx = static_cast<uint32_t>(std::max(1, 2 * (r.hw - 1)));
        const uint32_t mz = static_cast<uint32_t>(std::max(1, 2 * (r.hh - 1)));
        for (int q = 0; q < count; ++q) {
            const uint32_t a = xorshiftStep(st), b = xorshiftStep(st);
            p.set(s.cx + r.rx - (r.hw - 1) + static_cast<int>(a % mx), lv.F,
                  s.cz + r.rz - (r.hh - 1) + static_cast<int>(b % mz), B_COBBLESTONE);
        }
    }
}

// Levels must come in order from the top, because each link opens the level above. Within a level,
// corridors cut through finished rooms and the patches replace floor that has to be laid first.
void buildCatacomb(StructCanvas& cv, const CatacombSite& s, const std::vector<CatacombLevel>& levels) {
    CatacombPen p(cv, s);
    buildCatacombEntrance(p, s);
    for (const CatacombLevel& lv : levels) {
        carveCatacombRooms(p, s, lv);
        carveCatacombCorridors(p, s, lv);
        buildCatacombTraps(p, s, lv);
        buildCatacombLevelLink(p, s, lv);
        layCatacombPatches(p, s, lv);
        // The chests last: each registered cell gets its Chest, restoring one
        // a corridor or the link cleared.
        for (const CatacombChest& c : catacombLevelChests(s, lv)) {
            // The chest goes straight to the canvas, past the pen, so the pen's reach is tested
            // here.
            if (!p.reaches(c.cell.x, c.cell.z)) continue;
            cv.set(c.cell.x, c.cell.y, c.cell.z, B_CHEST);
            cv.addChest(c.cell, c.slots);
        }
    }
}
