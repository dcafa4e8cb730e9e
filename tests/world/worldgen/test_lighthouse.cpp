// The lighthouse: its site test, its cells, the keeper's house cut by the
// chunk border, and the phase in a generated world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/gen/column_probe.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/gen/towers/guard_tower.h"
#include "world/gen/towers/lighthouse.h"
#include "world/gen/towers/rook_keep.h"
#include "world/world.h"

namespace {

// One empty chunk (1, 1) with the lighthouse built at local (cx, cz).
struct Built {
    // Chunk (1, 1) starts at world block 16 on both axes, so the tests also exercise the
    // world-to-local conversion that a chunk at the origin would hide.
    Chunk chunk{ChunkPos{1, 1}};
    int height[16][16] = {};
    int biome[16][16] = {};
    // The canvas gets this list and is gone once the constructor ends; the house test reads the
    // chests from here.
    std::vector<PendingChest> chests;
    int x = 0, z = 0;
    static constexpr int H = 100;
    Built(int cx, int cz) {
        // The canvas has a single part, so parts of the building past this chunk's border have no
        // chunk to land in.
        StructCanvas cv(1, 1, 1, 1, {CanvasPart{&chunk, height, biome}}, chests);
        x = 16 + cx;
        z = 16 + cz;
        buildLighthouse(cv, x, H, z);
    }
    // Offsets count from the tower's centre and from H. A cell outside the chunk reads as Air
    // without touching the chunk: with cz = 9, dz = 7 gives lz = 16 and returns B_AIR.
    BlockType at(int dx, int dy, int dz) const {
        const int lx = x - 16 + dx, lz = z - 16 + dz;
        if (lx < 0 || lx > 15 || lz < 0 || lz > 15) return B_AIR;
        return static_cast<BlockType>(chunk.get(cellIndex(lx, H + dy, lz)));
    }
};

TEST(Lighthouse, SiteAndHeightBounds) {
    int lx = -1, lz = -1;
    // Chunk (0, 0) is refused even at rarity 1, which is why the loop below skips it.
    EXPECT_FALSE(lighthouseSite(0, 0, 1, lx, lz));
    // Rarities 0 and -5 must act like 1, accepting each chunk tried here except the origin.
    for (int rarity : {0, 1, -5})
        for (int cx = -3; cx <= 3; ++cx)
            for (int cz = -3; cz <= 3; ++cz) {
                if (cx == 0 && cz == 0) continue;
                ASSERT_TRUE(lighthouseSite(cx, cz, rarity, lx, lz));
                // The hash takes the chunk's world origin, not its index, and negative origins
                // wrap: cx = -3 gives -48, hashed as 4294967248. Two separate bit pairs then place
                // the centre at 6 to 9 on each axis.
                const uint32_t h = cellHash(uint32_t(cx * 16), uint32_t(cz * 16), 11111u);
                EXPECT_EQ(lx, 6 + int((h >> 4) & 3u));
                EXPECT_EQ(lz, 6 + int((h >> 10) & 3u));
            }
    int hits = 0;
    for (int cx = -50; cx < 50; ++cx)
        for (int cz = -50; cz < 50; ++cz) hits += lighthouseSite(cx, cz, 100, lx, lz);
    EXPECT_GT(hits, 60);  // about 100 of 10000
    EXPECT_LT(hits, 150);
    // Ground must lie 1 to 8 above the water and no higher than 215. For wl = 96 that is 97 to
    // 104; for wl = 210 the cap wins, since 210 + 8 would allow 218.
    const struct { int wl, H; bool ok; } cases[] = {
        {96, 96, false}, {96, 97, true}, {96, 104, true}, {96, 105, false},
        {210, 211, true}, {210, 215, true}, {210, 216, false},
    };
    for (const auto& c : cases) EXPECT_EQ(lighthouseHeightAccepts(c.H, c.wl), c.ok) << c.wl << " " << c.H;
}

TEST(Lighthouse, TowerLanternAndSpire) {
    // A centre at (6, 6) puts the platform's corner offset -6 exactly on local cell 0, so the low
    // corner checked at the end is still in the chunk.
    const Built b(6, 6);
    for (int dy = 1; dy <= 26; ++dy) {
        // Red bands fall on levels 5, 10, 15, 20 and 25.
        const BlockType wall = dy % 5 == 0 ? B_MARBLE_RED : B_MARBLE_WHITE;
        EXPECT_EQ(b.at(-2, dy, 1), wall) << dy;
        EXPECT_EQ(b.at(1, dy, 2), wall) << dy;
        EXPECT_EQ(b.at(2, dy, -2), B_MARBLE_WHITE_PILLAR) << dy;
        // The decor stops at level 24 although the wall runs on to 26.
        if (dy % 4 == 0 && dy <= 24) {
            EXPECT_EQ(b.at(3, dy, 0), B_MARBLE_RED_DECOR) << dy;
        }
    }
    // Steps: pairs of levels share a cell, the list turning every two.
    const int step[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Level 1 stands alone on entry 0, as 1 >> 1 is 0; levels 2 and 3 share entry 1, and 8 comes
    // back to entry 0. Level 26 gives 13 & 3 = 1, the cell (0, 1).
    for (int i = 1; i <= 26; ++i) {
        const auto& s = step[(i >> 1) & 3];
        EXPECT_EQ(b.at(s[0], i, s[1]), B_OAK_PLANKS) << i;
    }
    EXPECT_EQ(b.at(0, 26, 1), B_OAK_PLANKS);
    EXPECT_EQ(b.at(0, 1, 0), B_AIR);
    // The landing is probed at a corner that no step uses, so the planks found there can't be a
    // stair cell.
    for (int dy : {7, 14, 21}) {
        EXPECT_EQ(b.at(-1, dy, -1), B_OAK_PLANKS);
        EXPECT_EQ(b.at(0, dy + 1, 0), B_COPPER_LAMP);
    }
    // Lantern room: Glass at dy 28; Glass, glow, Glass at dy 29; pillars only at dy 30.
    for (int t = -1; t <= 1; ++t) {
        EXPECT_EQ(b.at(t, 28, 2), B_GLASS);
        EXPECT_EQ(b.at(-2, 28, t), B_GLASS);
        EXPECT_EQ(b.at(t, 29, -2), t == 0 ? B_STRONTIUM_ALUMINATE : B_GLASS);
        EXPECT_EQ(b.at(2, 29, t), t == 0 ? B_STRONTIUM_ALUMINATE : B_GLASS);
        EXPECT_EQ(b.at(t, 30, 2), t == 0 ? B_MARBLE_WHITE_PILLAR : B_AIR);
        EXPECT_EQ(b.at(t, 28, 0), B_STRONTIUM_ALUMINATE);
        EXPECT_EQ(b.at(t, 30, 0), B_AIR);
    }
    EXPECT_EQ(b.at(2, 30, 2), B_MARBLE_WHITE_PILLAR);
    EXPECT_EQ(b.at(3, 27, 3), B_MARBLE_WHITE);
    EXPECT_EQ(b.at(-3, 31, 0), B_MARBLE_WHITE);
    EXPECT_EQ(b.at(1, 32, 2), B_MARBLE_RED);
    EXPECT_EQ(b.at(2, 32, 2), B_MARBLE_WHITE_PILLAR);
    EXPECT_EQ(b.at(0, 32, 0), B_MARBLE_WHITE);
    EXPECT_EQ(b.at(1, 33, 1), B_MARBLE_RED_PILLAR);
    EXPECT_EQ(b.at(0, 33, 0), B_MARBLE_WHITE);
    EXPECT_EQ(b.at(0, 34, 0), B_MARBLE_WHITE_DECOR);
    EXPECT_EQ(b.at(0, 35, 0), B_MARBLE_RED_DECOR);
    // The topmost cell checked. The generated-world tests look for this glow at H + 36 as the sign
    // that a lighthouse was built.
    EXPECT_EQ(b.at(0, 36, 0), B_STRONTIUM_ALUMINATE);
    // Platform and posts.
    EXPECT_EQ(b.at(-6, -3, -6), B_MARBLE_RED);
    EXPECT_EQ(b.at(-5, 0, -5), B_MARBLE_WHITE);
    EXPECT_EQ(b.at(5, 2, -5), B_MARBLE_WHITE_PILLAR);
    EXPECT_EQ(b.at(5, 3, -5), B_AIR);
}

// How far the house reaches for each centre row: cz = 6 keeps it whole, each
// further row loses one more of its back rows to the chunk border.
TEST(Lighthouse, KeepersHouseCutByTheBorder) {
    // 6 to 9 are exactly the centre rows the site test can return, so these are all the cuts that
    // can occur.
    for (int cz = 6; cz <= 9; ++cz) {
        SCOPED_TRACE(cz);
        const Built b(7, cz);
        // cz = 6, 7, 8, 9 gives 9, 8, 7, 6. Rows up to dz 6 are present in all four cases, so the
        // checks on them need no condition.
        const int lastRow = 15 - cz;  // the last dz still in the chunk
        EXPECT_EQ(b.at(0, 1, 4), B_AIR);  // doorway
        EXPECT_EQ(b.at(0, 0, 3), B_MARBLE_RED_DECOR);
        EXPECT_EQ(b.at(-3, 2, 3), B_MARBLE_WHITE);
        EXPECT_EQ(b.at(3, 3, 3), B_MARBLE_RED);
        EXPECT_EQ(b.at(-3, 1, 4), B_MARBLE_WHITE_PILLAR);
        EXPECT_EQ(b.at(0, 3, 6), B_COPPER_LAMP);
        EXPECT_EQ(b.at(0, 8, 6), B_MARBLE_WHITE_DECOR);
        EXPECT_EQ(b.at(-3, 5, 4), B_MARBLE_RED);
        EXPECT_EQ(b.at(-1, -2, 5), B_MARBLE_WHITE);
        // The back wall's row dz 9, and the roof's dz 7.
        EXPECT_EQ(b.at(3, 4, 9), lastRow >= 9 ? B_MARBLE_WHITE_PILLAR : B_AIR);
        EXPECT_EQ(b.at(0, 8, 7), lastRow >= 7 ? B_MARBLE_WHITE_DECOR : B_AIR);
        // The chests and the crafting table stand on dz 8, so they survive only for cz = 6 and 7.
        const bool chests = lastRow >= 8;
        EXPECT_EQ(b.at(2, 1, 8), chests ? B_CHEST : B_AIR);
        EXPECT_EQ(b.at(0, 1, 8), chests ? B_CHEST : B_AIR);
        EXPECT_EQ(b.at(-2, 1, 8), chests ? B_CRAFTING_TABLE : B_AIR);
        // Only chests standing in the chunk are registered.
        const auto kept = chestsToRegister(b.chests, b.chunk);
        ASSERT_EQ(kept.size(), chests ? 2u : 0u);
        // With no chests kept, the indexing below would run past the end of the list.
        if (!chests) continue;
        // Positions are in world cells: for cz = 7 the chest lands on z = 23 + 8 = 31, the last
        // row of chunk (1, 1).
        EXPECT_EQ(kept[0].pos, glm::ivec3(b.x + 2, Built::H + 1, b.z + 8));
        EXPECT_EQ(kept[0].slots[1].item, IT_COIN);
        EXPECT_EQ(kept[0].slots[1].count, 55);
        EXPECT_EQ(kept[1].slots[2].item, IT_GOLD_SWORD);
    }
}

TEST(Lighthouse, ChestContents) {
    const ChestContents g = lighthouseGoldChest(), m = lighthouseMarbleChest();
    EXPECT_EQ(g[0].block, B_GOLD_ORE);
    EXPECT_EQ(g[0].count, 6);
    EXPECT_EQ(g[2].item, IT_HEALTH_POTION);
    EXPECT_EQ(g[2].count, 3);
    EXPECT_EQ(m[0].block, B_MARBLE_WHITE);
    EXPECT_EQ(m[1].block, B_MARBLE_RED);
    EXPECT_EQ(m[3].item, IT_COIN);
    EXPECT_EQ(m[3].count, 40);
    // A count of 0 marks an empty slot; the gold chest uses slots 0 to 2 and the marble chest 0 to
    // 3.
    for (int i = 3; i < CHEST_SLOTS; ++i) EXPECT_EQ(g[i].count, 0) << i;
    for (int i = 4; i < CHEST_SLOTS; ++i) EXPECT_EQ(m[i].count, 0) << i;
}

// Generated with dungeons and ruins off: the phase builds one wherever the
// site test passes and registers its house chests once.
TEST(Lighthouse, GeneratedWithDungeonsOff) {
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = 4242;
    w->config.dungeonsAndRuins = false;
    // Rarity 1 leaves the ground height as the test that decides between chunks.
    w->config.lighthouseRarity = 1;
    const int wl = guardedWaterLevel(w->config.waterLevel);
    int tested = 0;
    for (int cx = -12; cx < 12 && tested < 2; ++cx)
        for (int cz = -12; cz < 12 && tested < 2; ++cz) {
            int lx = 0, lz = 0;
            // The chest checked below stands at lz + 8, which fits in this chunk only up to lz =
            // 7; at lz = 8 it would be row 16, in the neighbour.
            if (!lighthouseSite(cx, cz, 1, lx, lz) || lz > 7) continue;
            // The height is probed at the tower's own centre before the chunk exists, and H then
            // anchors the cells checked below.
            const int H = probeColumn(w->config, cx * 16 + lx, cz * 16 + lz).height;
            if (!lighthouseHeightAccepts(H, wl)) continue;
            ++tested;
            auto c = std::make_unique<Chunk>(ChunkPos{cx, cz});
            w->generateChunk(*c);
            EXPECT_EQ(c->get(cellIndex(lx, H + 36, lz)), B_STRONTIUM_ALUMINATE);
            EXPECT_EQ(c->get(cellIndex(lx + 2, H + 5, lz)), B_MARBLE_RED);
            const glm::ivec3 chest{cx * 16 + lx + 2, H + 1, cz * 16 + lz + 8};
            ASSERT_NE(w->findChest(chest), nullptr);
            w->getChest(chest)[0].count = 1;  // a player took five
            auto again = std::make_unique<Chunk>(ChunkPos{cx, cz});
            w->generateChunk(*again);
            // Registering the chest afresh would put the six ore back, so a count of 1 shows the
            // second generation left the stored contents alone.
            EXPECT_EQ(w->getChest(chest)[0].count, 1);
        }
    // Without this the test would pass even if no chunk had qualified.
    EXPECT_EQ(tested, 2);
}

// The lighthouse's gate does not look at the earlier phases: in a chunk that
// also hosts a Guard Tower or a Rook Keep it is built over them.
TEST(Lighthouse, BuiltOverATowerOrKeepOfTheSameChunk) {
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = 606;
    w->config.guardTowerRarity = 1;
    w->config.rookKeepRarity = 1;
    w->config.lighthouseRarity = 1;
    const int wl = guardedWaterLevel(w->config.waterLevel);
    bool overTower = false, overKeep = false;
    for (int cx = -30; cx < 30 && !(overTower && overKeep); ++cx)
        for (int cz = -30; cz < 30 && !(overTower && overKeep); ++cz) {
            int lx = 0, lz = 0, tx = 0, tz = 0;
            uint32_t h = 0;
            if (!lighthouseSite(cx, cz, 1, lx, lz)) continue;
            const int H = probeColumn(w->config, cx * 16 + lx, cz * 16 + lz).height;
            if (!lighthouseHeightAccepts(H, wl)) continue;
            // Called for the tower's centre (tx, tz), whose ground is probed on its own because it
            // can differ from the lighthouse's H. The keep is probed at the chunk's centre (8, 8).
            guardTowerSite(cx, cz, 1, h, tx, tz);
            const int Ht = probeColumn(w->config, cx * 16 + tx, cz * 16 + tz).height;
            const bool tower = guardTowerHeightAccepts(Ht, wl);
            const bool keep = rookKeepHeightAccepts(probeColumn(w->config, cx * 16 + 8, cz * 16 + 8).height, wl);
            // Skips chunks that add nothing: a tower alone once one was seen, a keep once one was
            // seen, or neither. A chunk with both counts as a keep, so it is skipped after the
            // first keep even if no lone tower has turned up yet.
            if ((tower && overTower && !keep) || (keep && overKeep) || (!tower && !keep)) continue;
            auto c = std::make_unique<Chunk>(ChunkPos{cx, cz});
            w->generateChunk(*c);
            EXPECT_EQ(c->get(cellIndex(lx, H + 36, lz)), B_STRONTIUM_ALUMINATE);
            EXPECT_EQ(c->get(cellIndex(lx, H + 29, lz)), B_STRONTIUM_ALUMINATE);
            // The ladder is checked only where no keep is accepted, so a keep can't disturb the
            // shaft being read.
            if (keep) {
                overKeep = true;
            } else {
                overTower = true;
                // The tower's shaft lies below the lighthouse's platform.
                EXPECT_EQ(c->get(cellIndex(tx - 1, Ht - 12, tz - 1)), B_LADDER);
            }
        }
    EXPECT_TRUE(overTower);
    EXPECT_TRUE(overKeep);
}

}  // namespace
