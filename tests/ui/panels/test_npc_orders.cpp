// The game's own jobs behind the dialogue's Build, Farm and Guild buttons,
// given through the panel's order routine.
#include <set>
#include <string>
#include <tuple>

#include "app/npc_orders_wiring.h"
#include "guilds/guild_registry.h"
#include "npc/combat/combat_state.h"
#include "guilds/reputation.h"
#include "items/item_defs.h"
#include "npc/jobs/house_order.h"
#include "panels_fixture.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_guild_reply.h"

namespace {

// The guild registry, the reputation entries and the hook structs are global, so the fixture
// clears the first two both before and after a test. A guild left over from another test would
// otherwise already hold "Ann" or "Mira" and change which branch the guild order takes.
struct Orders : PanelGame {
    void SetUp() override {
        PanelGame::SetUp();
        GuildManager::get().guilds.clear();
        Reputation::get().entries.clear();
        installNpcOrders();
        g_npcOrderHooks = NpcOrderHooks{};  // the game's own jobs
    }
    void TearDown() override {
        GuildManager::get().guilds.clear();
        Reputation::get().entries.clear();
        g_combatHooks = CombatHooks{};
        PanelGame::TearDown();
    }
    // The NPC's cell: X and Z under it, Y the first free level (on the grass).
    static constexpr int X = BASE, Y = FLOOR_Y + 1, Z = BASE + 3;
    // Guild membership and reputation are looked up by name in the guild tests, so two villagers
    // that must be told apart need different names; the farm and build tests can share the
    // default.
    NpcId villager(const std::string& name = "Mira") {
        return add(MobKind::Human, [&](NPC& n) { n.name = name; });
    }
    BlockType at(int x, int y, int z) { return world.getBlock(x, y, z); }
};

using Op = std::tuple<int, int, int, int>;
// Flattens a placement into a tuple of plain ints, so that whole lists can be compared with
// EXPECT_EQ and the block is compared along with the position.
Op op(const NPC::BuildTask::PlaceOp& p) { return {p.x, p.y, p.z, p.block}; }

// ---- Build ----

TEST_F(Orders, BuildFarFromTreesWalksStraightToTheSiteWithTheWholeHouse) {
    // The Part's own spot: (100, 64, 100) over solid ground.
    for (int cx = 5; cx <= 7; ++cx)
        for (int cz = 5; cz <= 7; ++cz) addChunk(world, cx, cz);
    // The floor covers cells 90 to 109 at level 63, so the villager added at height 64 stands on
    // solid ground, and no log lies within the loaded chunks.
    for (int x = 90; x < 110; ++x)
        for (int z = 90; z < 110; ++z) poke(world, x, 63, z, B_STONE);
    const NpcId id = add(MobKind::Human, {}, glm::vec3(100.5f, 64.0f, 100.5f));
    // The first argument picks the job: 0 is the build order here, the farm tests pass 1 and the
    // guild tests pass 4.
    runNpcOrder(0, id);
    const NPC::BuildTask& job = npc(id).buildTask;
    // Without a trunk in reach the job begins at phase 3, with the site as its target. The next
    // test, which has trunks, finds the same order beginning at phase 1 instead.
    EXPECT_EQ(job.phase, 3);
    EXPECT_EQ(job.giver, "Ann");
    EXPECT_EQ(job.woodNeeded, 60);
    EXPECT_TRUE(job.trees.empty());
    EXPECT_EQ(job.site, glm::vec3(100, 64, 100));
    EXPECT_EQ(job.walkTarget, job.site);  // it walks to the site, not to where it last went
    // 199 is the sum of the parts checked below: 8 furnishings and pillar cells, 49 roof cells (7
    // by 7), 93 wall cells (23 columns of four plus one lintel) and 49 floor cells.
    ASSERT_EQ(job.placements.size(), 199u);

    // Taken from the back: the list read backwards is the building order.
    std::vector<Op> built;
    for (auto it = job.placements.rbegin(); it != job.placements.rend(); ++it) built.push_back(op(*it));
    const int x = 100, y = 64, z = 100;
    const std::vector<Op> first = {
        {x + 1, y + 1, z - 1, B_CRAFTING_TABLE}, {x - 2, y + 3, z, B_TORCH},
        {x + 2, y + 3, z, B_TORCH},              {x, y + 3, z - 2, B_TORCH},
        {x - 2, y + 4, z - 2, B_STONE_BRICKS},   {x - 2, y + 3, z - 2, B_STONE_BRICKS},
        {x - 2, y + 2, z - 2, B_STONE_BRICKS},   {x - 2, y + 1, z - 2, B_COBBLESTONE},
    };
    EXPECT_EQ(std::vector<Op>(built.begin(), built.begin() + 8), first);
    // The roof (49), then the walls (23 columns of four and the doorway's
    // lintel), then the floor (49), each row by row from the -x, -z corner.
    EXPECT_EQ(built[8], (Op{x - 3, y + 5, z - 3, B_OAK_PLANKS}));
    // Index 8 is the first roof cell and index 9 its neighbour in z, which shows that z runs
    // faster than x. The last roof cell is at 8 + 49 - 1 = 56.
    EXPECT_EQ(built[9], (Op{x - 3, y + 5, z - 2, B_OAK_PLANKS}));
    EXPECT_EQ(built[56], (Op{x + 3, y + 5, z + 3, B_OAK_PLANKS}));
    // Wall columns are built from the bottom up: indices 57 to 60 hold the first column from y + 1
    // to y + 4, and 61 starts the next one. The last wall cell is at 57 + 93 - 1 = 149.
    EXPECT_EQ(built[57], (Op{x - 3, y + 1, z - 3, B_WOOD}));
    EXPECT_EQ(built[60], (Op{x - 3, y + 4, z - 3, B_WOOD}));
    EXPECT_EQ(built[61], (Op{x - 3, y + 1, z - 2, B_WOOD}));
    EXPECT_EQ(built[149], (Op{x + 3, y + 4, z + 3, B_WOOD}));
    EXPECT_EQ(built[150], (Op{x - 3, y, z - 3, B_OAK_PLANKS}));
    EXPECT_EQ(built[198], (Op{x + 3, y, z + 3, B_OAK_PLANKS}));
    std::set<std::pair<int, int>> wallColumns;
    int doorway = 0;
    for (int i = 57; i < 150; ++i) {
        const auto [wx, wy, wz, b] = built[static_cast<size_t>(i)];
        EXPECT_EQ(b, B_WOOD);
        EXPECT_TRUE(std::abs(wx - x) == 3 || std::abs(wz - z) == 3) << wx << "," << wz;
        wallColumns.insert({wx, wz});
        if (wx == x && wz == z + 3) {
            ++doorway;
            EXPECT_EQ(wy, y + 4);  // only the lintel: the doorway stays open
        }
    }
    // The edge of a 7 by 7 square has 49 - 25 = 24 cells. The doorway's column is among them
    // because its lintel is a wall cell too.
    EXPECT_EQ(wallColumns.size(), 24u);
    EXPECT_EQ(doorway, 1);
    for (int i = 8; i < 57; ++i) EXPECT_EQ(std::get<1>(built[static_cast<size_t>(i)]), y + 5);
    for (int i = 150; i < 199; ++i) EXPECT_EQ(std::get<1>(built[static_cast<size_t>(i)]), y);
}

TEST_F(Orders, BuildTakesOnlyTheFirstEightTrunkColumnsInScanOrder) {
    // Ten trunk columns two apart (the search's grid); one off the grid and
    // one above the reach of fifteen cells are never seen.
    const std::vector<std::pair<int, int>> trunks = {{-16, 4}, {-16, -6}, {-10, 0}, {-4, 8}, {-4, -8},
                                                     {2, -2},  {6, 10},   {8, -12}, {12, 2}, {14, 14}};
    // The logs are listed with some z values out of order, such as -16,4 before -16,-6, so the
    // sorted result below can come only from the scan and not from the order of placing.
    for (auto [dx, dz] : trunks) poke(world, X + dx, Y + 2, Z + dz, B_BIRCH_LOG);
    // Both decoys lie at a smaller x than the real trunks. If either were seen it would head the
    // list and push the eighth trunk out, so the comparison below would fail.
    poke(world, X - 17, Y, Z + 3, B_WOOD);       // odd offset
    poke(world, X - 18, Y + 15, Z - 18, B_WOOD);  // too high
    const NpcId id = villager();
    runNpcOrder(0, id);
    const NPC::BuildTask& job = npc(id).buildTask;
    EXPECT_EQ(job.phase, 1);
    // The scan goes by x and then by z, and stops at eight. The trunks at 12,2 and 14,14 come last
    // in that order and are left out.
    const std::vector<std::pair<int, int>> want = {{-16, -6}, {-16, 4}, {-10, 0}, {-4, -8},
                                                   {-4, 8},   {2, -2},  {6, 10},  {8, -12}};
    ASSERT_EQ(job.trees.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(job.trees[i].x, X + want[i].first) << i;
        EXPECT_EQ(job.trees[i].z, Z + want[i].second) << i;
    }
}

// ---- Farm ----

TEST_F(Orders, FarmOnAMeadowLaysFiveRowsWithPathsAndGivesNothingUnripe) {
    std::vector<std::vector<uint8_t>> sent;
    g_interactHooks.sendToPeers = [&](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
    const NpcId id = villager();
    runNpcOrder(1, id);
    const BlockType crops[5] = {B_WHEAT_S0, B_CARROT_S0, B_POTATO_S0, B_WHEAT_S0, B_CARROT_S0};
    // Row j lies at Z + 2j, so the rows are at offsets 0, 2, 4, 6 and 8 and the paths at 1, 3, 5
    // and 7. No path follows the last row, hence the check on j < 4.
    for (int j = 0; j < 5; ++j)
        for (int dx = -3; dx <= 3; ++dx) {
            EXPECT_EQ(at(X + dx, Y - 1, Z + 2 * j), B_FARM_LAND) << j << "," << dx;
            EXPECT_EQ(at(X + dx, Y, Z + 2 * j), crops[j]) << j << "," << dx;
            if (j < 4) {
                EXPECT_EQ(at(X + dx, Y - 1, Z + 2 * j + 1), B_DIRT) << j << "," << dx;
                EXPECT_EQ(at(X + dx, Y, Z + 2 * j + 1), B_AIR);
            }
        }
    EXPECT_EQ(at(X + 4, Y - 1, Z), B_GRASS);  // the rows are seven wide
    EXPECT_EQ(at(X, Y - 1, Z + 9), B_GRASS);  // and five long
    for (const BagSlot& s : bag.bag) EXPECT_TRUE(s.empty());
    for (const HotbarSlot& s : hotbar.slots) EXPECT_TRUE(s.empty());
    EXPECT_FALSE(sent.empty());  // the other players see the rows
}

TEST_F(Orders, FarmYieldOfThreeRipeCropsGoesToTheFirstFreeBagSlot) {
    struct Case {
        int roll;
        ItemType item;
        int count;
    };
    // The roll settles both the kind and the amount of the yield: with three ripe crops, 0 gives
    // three carrots, 1 gives four mushrooms and 7 gives six.
    for (const Case c : {Case{0, IT_CARROT, 3}, Case{1, IT_MUSHROOM, 4}, Case{7, IT_MUSHROOM, 6}}) {
        for (BagSlot& s : bag.bag) s = BagSlot{};
        // Slot 0 holds stone, which the yield cannot join, so the first free slot is index 1.
        bag.bag[0].block = B_STONE;
        bag.bag[0].count = 5;
        // The ripe crops stand at X + 5, outside the seven-wide rows that end at X + 3. The
        // harvest therefore reaches beyond the cells the order plants, and a harvested cell goes
        // back to its first stage.
        for (int dz : {0, 2, 4}) poke(world, X + 5, Y, Z + dz, B_CARROT_S2);
        randValue = c.roll;
        const NpcId id = villager();
        runNpcOrder(1, id);
        EXPECT_EQ(bag.bag[1].item, c.item) << c.roll;
        EXPECT_EQ(bag.bag[1].count, c.count) << c.roll;
        EXPECT_EQ(at(X + 5, Y, Z + 2), B_CARROT_S0);
        npcs.remove(id);
    }
}

TEST_F(Orders, FarmYieldWithNoRoomAnywhereIsNamedInANotice) {
    // Stacks of 64 leave neither an empty slot nor a stack that could take more, so the yield has
    // nowhere to go.
    for (BagSlot& s : bag.bag) s.block = B_STONE, s.count = 64;
    for (HotbarSlot& s : hotbar.slots) s.block = B_DIRT, s.count = 64;
    for (int dz : {0, 2, 4}) poke(world, X - 5, Y, Z + dz, B_WHEAT_S3);
    randValue = 0;
    runNpcOrder(1, villager());
    EXPECT_TRUE(noticed(std::string("No room for the harvest: 3 ") + itemName(IT_CARROT) + " left in the field."))
        << firstNotice();
    // With room in the hotbar only, the yield lands there.
    hotbar.slots[4] = HotbarSlot{};
    // Ripe wheat is set again so that the second order has three crops to take, whatever the first
    // one did to these cells.
    for (int dz : {0, 2, 4}) poke(world, X - 5, Y, Z + dz, B_WHEAT_S3);
    randValue = 1;
    runNpcOrder(1, villager());
    EXPECT_EQ(hotbar.slots[4].item, IT_MUSHROOM);
    EXPECT_EQ(hotbar.slots[4].count, 4);
}

TEST_F(Orders, FarmLeavesProtectedAndUntillableSoilBare) {
    ProtectedCells keep;
    keep.region({X - 1, Y - 1, Z}, {X - 1, Y - 1, Z});  // another player's row cell
    poke(world, X + 2, Y - 1, Z + 2, B_STONE);         // rock under the second row
    poke(world, X, Y - 1, Z + 3, B_SAND);               // and under a path
    runNpcOrder(1, villager());
    EXPECT_EQ(at(X - 1, Y - 1, Z), B_GRASS);
    EXPECT_EQ(at(X - 1, Y, Z), B_AIR);  // no seed on soil that was not tilled
    EXPECT_EQ(at(X + 2, Y - 1, Z + 2), B_STONE);
    EXPECT_EQ(at(X + 2, Y, Z + 2), B_AIR);
    EXPECT_EQ(at(X, Y - 1, Z + 3), B_SAND);
    // A refusal counts for its own cell, not for the row: the neighbours of the protected cell and
    // of the rock are still tilled and planted.
    EXPECT_EQ(at(X, Y, Z), B_WHEAT_S0);  // the rest of the row grows
    EXPECT_EQ(at(X + 1, Y, Z + 2), B_CARROT_S0);
}

// ---- Guild ----

TEST_F(Orders, GuildWithoutAGuildCoFoundsOneAndASecondVillagerJoins) {
    const NpcId mira = villager("Mira");
    runNpcOrder(4, mira);
    // The order has stored one reply callback. The test calls it by hand with the villager's
    // words, and the founding is checked after that.
    ASSERT_EQ(replies.size(), 1u);
    replies[0]("Let us be the Ravens.");
    Guild* g = GuildManager::get().findByMember("Ann");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Ann's Guild");
    EXPECT_EQ(g->leader, "Ann");
    EXPECT_TRUE(g->hasMember("Mira"));
    EXPECT_EQ(g->xp, 25);
    // Speech is kept newest first: the "considers" line is the oldest, the villager's words stand
    // above it, and the guild's outcome is on top.
    EXPECT_EQ(npc(mira).dialogueLines,
              (std::vector<std::string>{"[Mira co-founds Ann's Guild!]", "Let us be the Ravens.",
                                        "[Mira considers joining your guild...]"}));

    const NpcId bo = villager("Bo");
    runNpcOrder(4, bo);
    replies[1]("Count me in.");
    EXPECT_EQ(GuildManager::get().guilds.size(), 1u);
    EXPECT_TRUE(g->hasMember("Bo"));
    EXPECT_EQ(g->xp, 50);
    EXPECT_EQ(npc(bo).dialogueLines.front(), "[Bo joins Ann's Guild!]");
    EXPECT_EQ(Reputation::get().entries["Bo"].score, 50);  // 20 for the invitation, 30 for joining
}

TEST_F(Orders, GuildExperienceRaisesTheLevel) {
    ASSERT_EQ(GuildManager::get().createGuild("Ann", "Ravens", glm::vec3(1.0f)), "");
    Guild& g = *GuildManager::get().findByMember("Ann");
    // The joining villager brings 25 experience, as in the test above: 990 + 25 = 1015. The level
    // takes 1000 of it and 15 remain.
    g.xp = 990;
    const NpcId chatty = add(MobKind::Human, [](NPC& n) {
        n.name = "Mira";
        // "old 0" is the newest of the ten old lines. Three new lines go on top, so eight old ones
        // fit within eleven, and "old 8" and "old 9" fall off the end.
        for (int i = 0; i < 10; ++i) n.dialogueLines.push_back("old " + std::to_string(i));
    });
    runNpcOrder(4, chatty);
    replies[0]("Gladly.");
    EXPECT_EQ(g.level, 2);
    EXPECT_EQ(g.xp, 15);
    // Speech stays within the replies' eleven lines, the guild line newest.
    const std::vector<std::string>& lines = npc(chatty).dialogueLines;
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "[Mira joins Ravens!]");
    EXPECT_EQ(lines[1], "Gladly.");
    EXPECT_EQ(lines[2], "[Mira considers joining your guild...]");
    EXPECT_EQ(lines[10], "old 7");
}

TEST_F(Orders, LongPlayerNamesStillFoundAGuildAndRefusalsAreSaid) {
    // The name and "'s Guild" together take 20 + 8 = 28 characters, and the guild name holds 24,
    // so the last four are cut.
    g_localUsername = "Abcdefghijklmnopqrst";  // 20 characters
    const NpcId mira = villager();
    runNpcOrder(4, mira);
    replies[0]("Yes.");
    const Guild* g = GuildManager::get().findByMember(g_localUsername);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Abcdefghijklmnopqrst's G");
    EXPECT_EQ(npc(mira).dialogueLines.front(), "[Mira co-founds Abcdefghijklmnopqrst's G!]");

    // The generated name is taken by someone else's guild: nothing founded.
    g_localUsername = "Cy";
    ASSERT_EQ(GuildManager::get().createGuild("Dora", "Cy's Guild", glm::vec3(1.0f)), "");
    // The same clash is caused directly to learn the registry's own message. The notice is then
    // compared with that text instead of a copy of its wording.
    const std::string why = GuildManager::get().createGuild("Cy", "Cy's Guild", glm::vec3(1.0f));
    ASSERT_NE(why, "");
    const NpcId bo = villager("Bo");
    runNpcOrder(4, bo);
    replies[1]("Sure.");
    EXPECT_EQ(firstNotice(), why);
    EXPECT_EQ(GuildManager::get().findByMember("Cy"), nullptr);
    EXPECT_EQ(npc(bo).dialogueLines.front(), "Sure.");
}

TEST_F(Orders, AMemberWhoMayNotInviteBringsNoVillagerIn) {
    ASSERT_EQ(GuildManager::get().createGuild("Dora", "Ravens", glm::vec3(1.0f)), "");
    Guild& g = *GuildManager::get().findByMember("Dora");
    // An empty string means success here, as with createGuild. Ann is now a member of Dora's guild
    // but has no rank that lets her invite.
    ASSERT_EQ(GuildManager::get().invite(g.id, "Dora", "Ann", false, 0), "");
    // Read after Ann has joined, so that experience from her own invitation cannot be mistaken for
    // some gained through Mira.
    const int xp = g.xp;
    const NpcId mira = villager();
    runNpcOrder(4, mira);
    replies[0]("I'd love to.");
    EXPECT_FALSE(g.hasMember("Mira"));
    EXPECT_EQ(g.xp, xp);
    EXPECT_EQ(firstNotice(), "Need officer rank to invite");
    EXPECT_EQ(npc(mira).dialogueLines.front(), "I'd love to.");
}

TEST(GuildNames, TheCutKeepsWholeCharacters) {
    EXPECT_EQ(playerGuildName("Ann"), "Ann's Guild");
    // 17 characters and the 8 of "'s Guild" make 25, one too many, so the final "d" is lost.
    EXPECT_EQ(playerGuildName("Abcdefghijklmnopq"), "Abcdefghijklmnopq's Guil");
    // "a" and twelve two-byte letters: byte 24 falls inside the last one.
    std::string name = "a";
    for (int i = 0; i < 12; ++i) name += "\xc3\x84";
    // The name alone has 1 + 24 = 25 bytes. A plain cut at 24 would leave half a letter, so the
    // result stops after eleven letters, at 23 bytes, with no room for the suffix.
    std::string want = "a";
    for (int i = 0; i < 11; ++i) want += "\xc3\x84";
    EXPECT_EQ(playerGuildName(name), want);
}

}  // namespace
