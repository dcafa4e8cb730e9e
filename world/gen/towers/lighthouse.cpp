/*
 * Picks chunks for lighthouses and builds them: hash and rarity first, then the height of the
 * centre column, then the blocks. The tower goes up from footing to spire, mostly as square rings
 * round the centre, and the keeper's house is added last on the +z side. Almost every stage
 * overwrites part of an earlier one, such as pillars over walls and glass over posts, so the
 * sequence has to be kept.
 */
#include "world/gen/towers/lighthouse.h"

#include <algorithm>

#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

bool lighthouseSite(int chunkX, int chunkZ, int rarity, int& lx, int& lz) {
    if (chunkX == 0 && chunkZ == 0) return false;
    const uint32_t h = cellHash(static_cast<uint32_t>(chunkX * 16), static_cast<uint32_t>(chunkZ * 16), 11111u);
    if (h % static_cast<uint32_t>(std::max(1, rarity)) != 0) return false;
    // The centre lies from 6 to 9, which lets the footing's reach of 6 span columns 0 to 15 at the
    // extremes and no further.
    lx = 6 + static_cast<int>((h >> 4) & 3u);
    lz = 6 + static_cast<int>((h >> 10) & 3u);
    return true;
}

// With wl = 62 this accepts rows 63 to 70. The bound of 215 leaves room for the 40 cleared rows,
// up to row 255.
bool lighthouseHeightAccepts(int H, int wl) { return H > wl && H <= std::min(wl + 8, 215); }

ChestContents lighthouseGoldChest() {
    return chestOf({blockSlot(B_GOLD_ORE, 6), itemSlot(IT_COIN, 55), itemSlot(IT_HEALTH_POTION, 3)});
}

ChestContents lighthouseMarbleChest() {
    return chestOf({blockSlot(B_MARBLE_WHITE, 8), blockSlot(B_MARBLE_RED, 8), itemSlot(IT_GOLD_SWORD, 1),
                    itemSlot(IT_COIN, 40)});
}

namespace {

// Expects the tower's footing and clearing to be done: it reuses the ground they share and writes
// over it.
void buildHouse(StructCanvas& cv, int x, int H, int z) {
    auto at = [&](int dx, int dy, int dz, BlockType b) { cv.set(x + dx, H + dy, z + dz, b); };
    auto area = [&](int x0, int x1, int z0, int z1, int dy, BlockType b) {
        for (int dx = x0; dx <= x1; ++dx)
            for (int dz = z0; dz <= z1; ++dz) at(dx, dy, dz, b);
    };
    for (int dy = -2; dy <= 0; ++dy) area(-3, 3, 4, 9, dy, B_MARBLE_WHITE);
    // The tower's clearing ends at dz = 6, so the house has to clear its own space out to 9.
    for (int dy = 1; dy <= 10; ++dy) area(-3, 3, 4, 9, dy, B_AIR);
    for (int dy = 1; dy <= 4; ++dy) {
        const BlockType wall = dy <= 2 ? B_MARBLE_WHITE : B_MARBLE_RED;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dz = 4; dz <= 9; ++dz)
                if (dx == -3 || dx == 3 || dz == 4 || dz == 9) at(dx, dy, dz, wall);
        at(-3, dy, 3, wall);  // the ends of the passage to the tower
        at(3, dy, 3, wall);
        for (int sx : {-3, 3})
            for (int dz : {4, 9}) at(sx, dy, dz, B_MARBLE_WHITE_PILLAR);
    }
    // Opens a two-high gap in the wall set by the loop above, so it must come after it.
    at(0, 1, 4, B_AIR);
    at(0, 2, 4, B_AIR);
    at(0, 0, 3, B_MARBLE_RED_DECOR);
    at(-1, 0, 3, B_MARBLE_WHITE);
    at(1, 0, 3, B_MARBLE_WHITE);
    at(2, 1, 8, B_CHEST);
    at(-2, 1, 8, B_CRAFTING_TABLE);
    at(0, 1, 8, B_CHEST);
    at(0, 3, 6, B_COPPER_LAMP);
    // The roof steps inwards: 7 x 6, then 5 x 4, then 3 x 2 cells, topped by two decorated blocks.
    area(-3, 3, 4, 9, 5, B_MARBLE_RED);
    area(-2, 2, 5, 8, 6, B_MARBLE_WHITE);
    area(-1, 1, 6, 7, 7, B_MARBLE_RED);
    at(0, 8, 6, B_MARBLE_WHITE_DECOR);
    at(0, 8, 7, B_MARBLE_WHITE_DECOR);
    // Chests the chunk border cut off stay unregistered: the chest rule wants
    // a Chest standing in the chunk.
    cv.addChest({x + 2, H + 1, z + 8}, lighthouseGoldChest());
    // Both chests stand at z + 8, so centre offsets of 6 and 7 keep them in the chunk (14 and 15),
    // while 8 and 9 put them beyond it.
    cv.addChest({x, H + 1, z + 8}, lighthouseMarbleChest());
}

}  // namespace

void buildLighthouse(StructCanvas& cv, int x, int H, int z) {
    auto at = [&](int dx, int dy, int dz, BlockType b) { cv.set(x + dx, H + dy, z + dz, b); };
    // The (2r + 1)-square at dy: its ring gets `ring`, with `fill` also its inside.
    auto square = [&](int r, int dy, BlockType ring, BlockType inner, bool fill = true) {
        for (int dx = -r; dx <= r; ++dx)
            for (int dz = -r; dz <= r; ++dz) {
                const bool onRing = dx == -r || dx == r || dz == -r || dz == r;
                if (onRing) at(dx, dy, dz, ring);
                else if (fill) at(dx, dy, dz, inner);
            }
    };
    for (int dy = -3; dy <= 0; ++dy) square(6, dy, B_MARBLE_RED, B_MARBLE_WHITE);
    // Must precede all parts above ground, since it empties the full 13 x 13 area for 40 rows.
    for (int dy = 1; dy <= 40; ++dy) square(6, dy, B_AIR, B_AIR);
    for (int dy = 1; dy <= 2; ++dy)
        for (int sx : {-5, 5})
            for (int sz : {-5, 5}) at(sx, dy, sz, B_MARBLE_WHITE_PILLAR);
    for (int dy = 1; dy <= 28; ++dy) {
        // Every fifth row is a red band: 5, 10, 15, 20 and 25. The corner cells are then replaced
        // by pillars, which run unbroken.
        square(2, dy, dy % 5 == 0 ? B_MARBLE_RED : B_MARBLE_WHITE, B_AIR, false);
        for (int sx : {-2, 2})
            for (int sz : {-2, 2}) at(sx, dy, sz, B_MARBLE_WHITE_PILLAR);
    }
    for (int dy = 4; dy <= 24; dy += 4) square(3, dy, B_MARBLE_RED_DECOR, B_AIR, false);
    static constexpr int kStep[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 1; i <= 26; ++i) {
        // Halving i puts two planks on each side before turning: row 1 is at +x, rows 2 and 3 at
        // +z, 4 and 5 at -x, 6 and 7 at -z, and row 8 is back at +x. A full turn takes eight rows.
        const auto& s = kStep[(i >> 1) & 3];
        at(s[0], i, s[1], B_OAK_PLANKS);
    }
    for (int dy = 7; dy <= 21; dy += 7) {
        square(1, dy, B_OAK_PLANKS, B_OAK_PLANKS);
        at(0, dy + 1, 0, B_COPPER_LAMP);
    }
    // The lantern room.
    square(3, 27, B_MARBLE_WHITE, B_MARBLE_WHITE);
    square(3, 31, B_MARBLE_WHITE, B_MARBLE_WHITE);
    // The order is used below: entries 0 to 3 are the corners and 4 to 7 the middles of the sides.
    static constexpr int kPost[8][2] = {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}, {0, -2}, {0, 2}, {-2, 0}, {2, 0}};
    for (int dy = 28; dy <= 30; ++dy)
        for (const auto& p : kPost) at(p[0], dy, p[1], B_MARBLE_WHITE_PILLAR);
    // The glass replaces the middle posts in rows 28 and 29, leaving them in row 30; the corner
    // posts are untouched.
    for (int dy = 28; dy <= 29; ++dy)
        for (int t = -1; t <= 1; ++t) {
            at(t, dy, -2, B_GLASS);
            at(t, dy, 2, B_GLASS);
            at(-2, dy, t, B_GLASS);
            at(2, dy, t, B_GLASS);
        }
    for (int dy = 28; dy <= 29; ++dy) square(1, dy, B_STRONTIUM_ALUMINATE, B_STRONTIUM_ALUMINATE);
    // Puts a block in the middle pane of each side, so it has to follow the glass.
    for (int k = 4; k < 8; ++k) at(kPost[k][0], 29, kPost[k][1], B_STRONTIUM_ALUMINATE);
    // Cap and spire.
    square(2, 32, B_MARBLE_RED, B_MARBLE_WHITE);
    square(1, 33, B_MARBLE_RED_PILLAR, B_MARBLE_WHITE);
    at(0, 34, 0, B_MARBLE_WHITE_DECOR);
    at(0, 35, 0, B_MARBLE_RED_DECOR);
    at(0, 36, 0, B_STRONTIUM_ALUMINATE);
    // Carries the corner pillars on past the roof; in row 32 they replace the corners of the red
    // ring.
    for (int dy = 32; dy <= 33; ++dy)
        for (int k = 0; k < 4; ++k) at(kPost[k][0], dy, kPost[k][1], B_MARBLE_WHITE_PILLAR);
    // Comes last because the tower's footing and clearing would wipe out the part of the house
    // they overlap.
    buildHouse(cv, x, H, z);
}

void lighthouseInChunk(StructCanvas& host, const WorldConfig& cfg) {
    int lx = 0, lz = 0;
    if (!lighthouseSite(host.minX() >> 4, host.minZ() >> 4, cfg.lighthouseRarity, lx, lz)) return;
    const int x = host.minX() + lx, z = host.minZ() + lz;
    const int H = host.height(x, z);
    if (!lighthouseHeightAccepts(H, guardedWaterLevel(cfg.waterLevel))) return;
    buildLighthouse(host, x, H, z);
}

void lighthousePhase(GenContext& ctx) { lighthouseInChunk(ctx.canvas, ctx.cfg); }
