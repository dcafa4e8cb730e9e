/*
 * Tests the records a World keeps per cell, such as chests, billboards and guild blocks, and the
 * text file that stores the guild blocks. The first three tests stay in memory: they show which
 * lookups create a missing record, which setters replace one, and how a guild's nearest block is
 * chosen. The file tests put a ".guildblocks" file beside a world path inside a TempDir, then load
 * or save it through a World and compare records or bytes.
 */
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "world/world.h"

TEST(BlockEntities, ChestGetOrCreateAndSetKeepsExisting) {
    World w(WorldThreads::None);
    // Looking up an empty cell creates its chest, and the result is a reference into the World, so
    // the write to c[0] below changes the stored chest.
    ChestContents& c = w.getChest({5, 70, -3});
    for (const ChestSlot& s : c) EXPECT_EQ(s.count, 0);
    EXPECT_EQ(w.chests.size(), 1u);
    c[0] = {B_STONE, 9, IT_NONE};
    ChestContents other{};
    other[0] = {B_DIRT, 1, IT_NONE};
    // This cell already has a chest, so the call leaves it alone and slot 0 still reads B_STONE.
    // The same call on (6, 70, -3), which has none, stores the contents.
    w.setChest({5, 70, -3}, other);
    EXPECT_EQ(w.getChest({5, 70, -3})[0].block, B_STONE);
    w.setChest({6, 70, -3}, other);
    EXPECT_EQ(w.getChest({6, 70, -3})[0].block, B_DIRT);
}

TEST(BlockEntities, PointerAccessorsCreateNothing) {
    World w(WorldThreads::None);
    EXPECT_EQ(w.getBillboard({1, 2, 3}), nullptr);
    EXPECT_EQ(w.getActionBlock({1, 2, 3}), nullptr);
    EXPECT_EQ(w.getObelisk({1, 2, 3}), nullptr);
    EXPECT_EQ(w.getDiorama({1, 2, 3}), nullptr);
    // Shows that the null results above came from plain lookups that inserted no entry.
    EXPECT_TRUE(w.billboards.empty());
    w.setBillboard({1, 2, 3}, "ann", "hello");
    w.setBillboard({1, 2, 3}, "ann", "bye");
    ASSERT_NE(w.getBillboard({1, 2, 3}), nullptr);
    EXPECT_EQ(w.getBillboard({1, 2, 3})->text, "bye");
    EXPECT_FLOAT_EQ(w.getCauldron({0, 0, 0}).brewTime, 0.0f);
    EXPECT_EQ(w.getObelisk({9, 9, 9}), nullptr);
    w.setObelisk({9, 9, 9}, ObeliskData{});
    EXPECT_EQ(w.getObelisk({9, 9, 9})->color, glm::vec3(0.6f));
}

TEST(BlockEntities, NearestGuildBlock) {
    World w(WorldThreads::None);
    // A y of -9999 means that no block of the guild was found, so callers must test it before
    // using the position.
    EXPECT_EQ(w.findNearestGuildBlock("g1", {0, 0, 0}).y, -9999.0f);
    w.setGuildBlock({10, 64, 10}, {"a", "g1", "One"});
    w.setGuildBlock({-3, 70, 2}, {"a", "g1", "One"});
    w.setGuildBlock({0, 64, 0}, {"b", "g2", "Two"});
    // The result is the cell's centre in x and z but its floor in y: (-3, 70, 2) gives (-2.5, 70,
    // 2.5). Its squared distance is 48.5 against 220.5 for the other g1 block; the g2 block at the
    // origin is nearer still but belongs to another guild.
    EXPECT_EQ(w.findNearestGuildBlock("g1", {0, 64, 0}), glm::vec3(-2.5f, 70.0f, 2.5f));
    EXPECT_EQ(w.findNearestGuildBlock("g3", {0, 64, 0}).y, -9999.0f);
    w.removeGuildBlock({-3, 70, 2});
    EXPECT_EQ(w.findNearestGuildBlock("g1", {0, 64, 0}), glm::vec3(10.5f, 64.0f, 10.5f));
}

TEST(GuildBlockFile, ReadsLinesAsWritten) {
    TempDir dir;
    const std::string world = dir.file("g.vxl");
    writeFile(world + ".guildblocks",
              "10 64 -3\tSir Ann\tguild-7\tThe Long Name\n"
              "bad line without numbers\n"
              "1 2\tshort\n"
              "4 5 6 no tab here\n"
              "-2147483648 255 2147483647\t\t\t\r\n"
              "99999999999 1 1\tx\ty\tz\n");
    World w(WorldThreads::None);
    w.setGuildBlock({0, 0, 0}, {"old", "old", "old"});
    ASSERT_TRUE(w.loadGuildBlocks(world));
    // Only the first and fifth lines are records; the last one's x does not fit an int. The size
    // also proves that loading replaces the map, as the old record at (0, 0, 0) would make it 3.
    EXPECT_EQ(w.guildBlocks.size(), 2u);
    const GuildBlockData* g = w.getGuildBlock({10, 64, -3});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->owner, "Sir Ann");
    EXPECT_EQ(g->guildId, "guild-7");
    EXPECT_EQ(g->guildName, "The Long Name");
    const GuildBlockData* edge = w.getGuildBlock({INT32_MIN, 255, INT32_MAX});
    ASSERT_NE(edge, nullptr);
    // The line ends in \r\n, and the \r must not end up in the last field.
    EXPECT_EQ(edge->guildName, "");
    // A world without the file has no guild blocks of the previous world.
    ASSERT_TRUE(w.loadGuildBlocks(dir.file("none.vxl")));
    EXPECT_TRUE(w.guildBlocks.empty());
}

// A tab or line break in a name cannot split a record or forge another one.
TEST(GuildBlockFile, NamesCannotInjectRecords) {
    TempDir dir;
    const std::string world = dir.file("g.vxl");
    World a(WorldThreads::None);
    a.setGuildBlock({1, 2, 3}, {"evil\n5 5 5\tforged", "id\tx", "name\r\nmore"});
    a.setGuildBlock({-7, 8, 9}, {"plain", "g", "Guild With Spaces"});
    ASSERT_TRUE(a.saveGuildBlocks(world));
    World b(WorldThreads::None);
    ASSERT_TRUE(b.loadGuildBlocks(world));
    EXPECT_EQ(b.guildBlocks.size(), 2u);
    EXPECT_EQ(b.getGuildBlock({5, 5, 5}), nullptr);
    ASSERT_NE(b.getGuildBlock({1, 2, 3}), nullptr);
    // Each tab, \r or \n turns into one space, so the \r\n in the guild name below leaves two.
    EXPECT_EQ(b.getGuildBlock({1, 2, 3})->owner, "evil 5 5 5 forged");
    EXPECT_EQ(b.getGuildBlock({1, 2, 3})->guildId, "id x");
    EXPECT_EQ(b.getGuildBlock({1, 2, 3})->guildName, "name  more");
    EXPECT_EQ(b.getGuildBlock({-7, 8, 9})->guildName, "Guild With Spaces");
}

TEST(GuildBlockFile, FailedWriteKeepsThePreviousFile) {
    TempDir dir;
    const std::string world = dir.file("g.vxl");
    World w(WorldThreads::None);
    w.setGuildBlock({1, 1, 1}, {"a", "b", "c"});
    ASSERT_TRUE(w.saveGuildBlocks(world));
    const std::string before = readFile(world + ".guildblocks");
    // A directory under the temporary name makes opening it for writing fail, so the save stops
    // before it touches the real file.
    std::filesystem::create_directory(world + ".guildblocks.tmp");
    w.setGuildBlock({2, 2, 2}, {"d", "e", "f"});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.saveGuildBlocks(world));
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message free.
    EXPECT_EQ(err.rfind("[World::saveGuildBlocks] cannot open " + world + ".guildblocks.tmp", 0), 0u) << err;
    EXPECT_EQ(readFile(world + ".guildblocks"), before);
}
