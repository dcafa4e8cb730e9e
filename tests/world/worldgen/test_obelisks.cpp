// Territory obelisks: the grid, the ground test, the partial plinth on a
// chunk edge, and that a captured obelisk stays captured.
#include <gtest/gtest.h>

#include <memory>

#include "world/gen/column_probe.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/obelisks.h"
#include "world/structures_file.h"
#include "world/world.h"

namespace {

TEST(Obelisks, GridAndGround) {
    int px = 0, pz = 0, with = 0, without = 0;
    for (int gx = -10; gx < 10; ++gx)
        for (int gz = -10; gz < 10; ++gz) {
            // The hash takes the grid cell's index, and a cell stays empty when its two low bits
            // are both 0, about one in four.
            const uint32_t h = cellHash(uint32_t(gx), uint32_t(gz), 55901u);
            const bool has = obeliskInCell(gx, gz, px, pz);
            EXPECT_EQ(has, (h & 3u) != 0);
            if (!has) {
                ++without;
                continue;
            }
            ++with;
            // Cells are 632 blocks wide and the obelisk stays near the middle, at offsets 301 to
            // 330. For gx = -1 that means px from -331 to -302.
            EXPECT_GE(px - 632 * gx, 301);
            EXPECT_LE(px - 632 * gx, 330);
            EXPECT_GE(pz - 632 * gz, 301);
            EXPECT_LE(pz - 632 * gz, 330);
        }
    EXPECT_GT(without, 0);
    // Around 300 of the 400 cells should have one against 100 without, so a factor of 2 leaves
    // room for chance.
    EXPECT_GT(with, 2 * without);
    // With water at 96 the ground must be at least 2 above it, and 235 is the highest accepted.
    const std::pair<int, bool> ground[] = {{97, false}, {98, true}, {235, true}, {236, false}};
    for (auto [S, ok] : ground) EXPECT_EQ(obeliskGroundAccepts(S, 96), ok) << S;
}

TEST(Obelisks, PartialPlinthOnChunkEdge) {
    Chunk c(ChunkPos{0, 0});
    int h[16][16], b[16][16] = {};
    std::vector<PendingChest> chests;
    StructCanvas cv(0, 0, 1, 1, {CanvasPart{&c, h, b}}, chests);
    // Of the plinth's three columns 14, 15 and 16, the last falls outside the chunk and must be
    // dropped without harming the rest.
    buildObelisk(cv, 15, 7, 110);  // on the chunk's +x edge
    EXPECT_EQ(c.get(cellIndex(15, 110, 7)), B_STONE_BRICKS);
    EXPECT_EQ(c.get(cellIndex(14, 111, 8)), B_STONE_BRICKS);
    // The obelisk stands on the two plinth layers, 110 and 111, and fills ten cells from 112 to
    // 121; the collar sits level with its top cell.
    EXPECT_EQ(c.get(cellIndex(15, 112, 7)), B_TERRITORY_OBELISK);
    EXPECT_EQ(c.get(cellIndex(15, 121, 7)), B_TERRITORY_OBELISK);
    EXPECT_EQ(c.get(cellIndex(14, 121, 7)), B_STONE_BRICKS);
    EXPECT_EQ(c.get(cellIndex(15, 122, 7)), B_AIR);
    int plinth = 0;
    // The chunk started empty, so this total also catches bricks written to wrong cells, such as
    // column 16 wrapping round to 0.
    for (int i = 0; i < CHUNK_CELLS; ++i) plinth += c.get(i) == B_STONE_BRICKS;
    EXPECT_EQ(plinth, 6 * 2 + 3);  // two 2 x 3 layers and three of the four collar cells
}

TEST(Obelisks, CapturedStaysCapturedAcrossRegenerationAndReload) {
    const std::string path = ::testing::TempDir() + "obelisk_keep.vxl";
    auto w = std::make_unique<World>(WorldThreads::None);
    w->config.seed = 9;
    const int wl = guardedWaterLevel(w->config.waterLevel);
    int px = 0, pz = 0;
    bool have = false;
    // Both loops stop as soon as have is set, before another obeliskInCell call can overwrite px
    // and pz.
    for (int gx = -3; gx < 3 && !have; ++gx)
        for (int gz = -3; gz < 3 && !have; ++gz)
            if (obeliskInCell(gx, gz, px, pz) &&
                obeliskGroundAccepts(probeColumn(w->config, px, pz).height, wl))
                have = true;
    ASSERT_TRUE(have);
    // Rounding must go down for negative positions: -331 belongs to chunk -21 with local cell 5,
    // while plain division would give -20.
    const ChunkPos home{floorDiv(px, 16), floorDiv(pz, 16)};
    Chunk c(home);
    w->generateChunk(c);
    // Exactly one entry is what lets begin() stand for the obelisk found above.
    ASSERT_EQ(w->obelisks.size(), 1u);
    const glm::ivec3 key = w->obelisks.begin()->first;
    EXPECT_EQ(c.get(cellIndex(px - home.x * 16, key.y, pz - home.z * 16)), B_TERRITORY_OBELISK);
    EXPECT_TRUE(w->obelisks[key].ownerGuildId.empty());
    w->setObelisk(key, World::ObeliskData{"g42", "Red Hand", glm::vec3(0.9f, 0.1f, 0.1f)});

    Chunk again(home);
    // Generating the same chunk again in the same world must not reset the entry to unowned.
    w->generateChunk(again);
    EXPECT_EQ(w->obelisks[key].ownerGuildId, "g42");
    ASSERT_TRUE(w->saveStructures(path));

    auto loaded = std::make_unique<World>(WorldThreads::None);
    // The same seed and settings make the last generation place its obelisk at the same key;
    // otherwise it would not test the loaded owner.
    loaded->config = w->config;
    loaded->loadStructures(path);
    // Presence is checked before the lookups below, because [] on a standard map adds a blank
    // entry for a missing key.
    ASSERT_EQ(loaded->obelisks.count(key), 1u);
    EXPECT_EQ(loaded->obelisks[key].ownerGuildId, "g42");
    EXPECT_EQ(loaded->obelisks[key].guildName, "Red Hand");
    EXPECT_EQ(loaded->obelisks[key].color, glm::vec3(0.9f, 0.1f, 0.1f));
    Chunk third(home);
    loaded->generateChunk(third);
    EXPECT_EQ(loaded->obelisks[key].ownerGuildId, "g42");
}

TEST(Obelisks, RecordRejectsDamage) {
    ObeliskEntry o{{1, 2, 3}, "id", "name", {0.1f, 0.2f, 0.3f}};
    const std::string bytes = encodeObelisk(o);
    ObeliskEntry back;
    ASSERT_TRUE(decodeObelisk(bytes, back));
    EXPECT_EQ(back.pos, o.pos);
    EXPECT_EQ(back.guildName, "name");
    // One byte too few and one too many must both fail: a record has to fill its bytes exactly.
    EXPECT_FALSE(decodeObelisk(bytes.substr(0, bytes.size() - 1), back));
    EXPECT_FALSE(decodeObelisk(bytes + "x", back));
    std::string huge = bytes;
    // The three position integers take bytes 0 to 11, so the owner id's length starts at byte 12.
    huge[12] = '\xff';  // the owner id's length far past the payload
    EXPECT_FALSE(decodeObelisk(huge, back));
}

}  // namespace
