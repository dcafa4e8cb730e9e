/*
 * Checks what a left click does to the block in view: what is collected and counted, what peers,
 * mods and circuitry are told, and when the click is refused. The usual path is to poke a block
 * into (0, 60, 3), where the fixture's view already points, click, and read the results.
 * Table-driven tests click repeatedly in one fixture, so each row must first undo what the
 * previous one left in slots, notices or homes. Tests of a joined player put a local Network in
 * g_networkInstance and have to restore the old pointer before that object goes out of scope.
 */
#include "input/break_block.h"
#include "edit/world_edit.h"
#include "interact_fixture.h"
#include "net/block_packets.h"
#include "net/network.h"

namespace {

using Break = InteractGame;
constexpr int BREAK_Y = InteractGame::FLOOR_Y;

TEST_F(Break, StoneThreeBlocksAwayGoesToTheHotbarWithExperienceCounterAndPacket) {
    // Only the gain is compared, so the test does not depend on the experience a new player starts
    // with.
    const float xpBefore = player.xp[MINING];
    leftClick();
    EXPECT_EQ(at(0, BREAK_Y, 3), B_AIR);
    EXPECT_EQ(countInHotbar(B_STONE), 1);
    EXPECT_FLOAT_EQ(player.xp[MINING] - xpBefore, 4.0f);
    EXPECT_EQ(g_stats.blocksBroken, 1);
    // An ASSERT, because the next line reads packets[0] and would run past an empty vector.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], bytes(encodeBlockBreak({0, BREAK_Y, 3})));
    EXPECT_EQ(modEvents, std::vector<std::string>{"broken 0,60,3 1"});
    ASSERT_EQ(circuitryBroken.size(), 1u);
}

// Guards against rounding towards zero. The view aims at (-2.5, 60.999, -4.5), which lies in cell
// (-3, 60, -5); plain truncation would name (-2, 60, -4), so that neighbour is checked to be still
// stone.
TEST_F(Break, CellsBelowZeroAreTheOnesLookedAt) {
    camera.position = glm::vec3(-2.5f, BREAK_Y + 1.0f, -2.5f);
    lookAtCell({-3, BREAK_Y, -5});
    leftClick();
    EXPECT_EQ(at(-3, BREAK_Y, -5), B_AIR);
    EXPECT_EQ(at(-2, BREAK_Y, -4), B_STONE);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packetCell(packets[0]), glm::ivec3(-3, BREAK_Y, -5));
}

// Starting from 998, the three breaks bring the counter to 999, 1000 and 1001. Achievement 26 must
// be sent exactly once on the way, so a break after the unlock sends nothing more.
TEST_F(Break, AnAchievementGoesToTheOtherPlayersOnce) {
    std::vector<int> sent;
    g_sendAchievementUnlock = [&](int i) { sent.push_back(i); };
    Network net;
    net.serverPeer = reinterpret_cast<ENetPeer*>(&net);  // joined: only tested for null
    Network* before = g_networkInstance;
    g_networkInstance = &net;
    g_stats.blocksBroken = 998;
    for (int z = 3; z <= 5; ++z) {
        // The view moves on each time because the cell broken before is now air.
        lookAtCell({0, BREAK_Y, z});
        leftClick();
    }
    g_networkInstance = before;
    // The peer pointer holds the address of net itself and is no real connection, so it is cleared
    // before net is destroyed.
    net.serverPeer = nullptr;
    // The hook refers to the local `sent`, so it must not stay in the global after this test.
    g_sendAchievementUnlock = nullptr;
    EXPECT_EQ(g_stats.blocksBroken, 1001);
    EXPECT_EQ(sent, std::vector<int>{26});
}

// A click on water is ignored silently: unlike a protected cell, it raises no notice. The checks
// after the loop cover both kinds of water.
TEST_F(Break, WaterIsNeverBroken) {
    for (BlockType w : {B_WATER, B_SWAMP_WATER}) {
        poke(world, 0, BREAK_Y, 3, w);
        leftClick();
        EXPECT_EQ(at(0, BREAK_Y, 3), w);
    }
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(g_questNotifs.empty());
}

// The region spans (-5, 0, -5) to (5, 100, 5) and so contains the target (0, 60, 3). The clicking
// player is "Player", who is not in Ann's group.
TEST_F(Break, ProtectedCellIsRefusedWithTheNotice) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    gp.addRegion("home_Ann", {-5, 0, -5}, {5, 100, 5}, "Ann's Home");
    leftClick();
    EXPECT_EQ(at(0, BREAK_Y, 3), B_STONE);
    EXPECT_EQ(firstNotice(), "This area is protected.");
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(countInHotbar(B_STONE), 0);
}

// Every hotbar slot holds 64 dirt, so the stone finds neither an empty slot nor a stack of its own
// kind and moves on to the bag's first slot.
TEST_F(Break, BrokenBlockFillsTheHotbarThenTheBagThenIsLost) {
    for (HotbarSlot& s : hotbar.slots) {
        s.block = B_DIRT;
        s.count = 64;
    }
    leftClick();
    EXPECT_EQ(bag.bag[0].block, B_STONE);
    EXPECT_EQ(bag.bag[0].count, 1);

    // Needs no restoring, since TearDown sets this pointer to null as well.
    g_playerInv = nullptr;  // no bag: what the hotbar cannot take is gone, the block still breaks
    poke(world, 0, BREAK_Y, 3, B_STONE);
    leftClick();
    EXPECT_EQ(at(0, BREAK_Y, 3), B_AIR);
}

struct GateCase {
    BlockType block;
    int miningLevel, woodLevel;
    ItemType worn;      // in the weapon slot
    ItemType inBag;     // among the bag's items
    ItemType inHotbar;  // never counts
    const char* notice; // "" when the block breaks
};

// The level is checked before the tool: iron ore at level 9 with no pickaxe reports the level, not
// the pickaxe. A tool counts when worn or in the bag, and only for its own kind, so a runite axe
// in the bag does not help a mithril pickaxe on diamond ore. The coal and plain wood rows show
// blocks that break at level 1 with no tool.
TEST_F(Break, OreAndTreeGatesByLevelThenTier) {
    const GateCase cases[] = {
        {B_IRON_ORE, 10, 1, IT_STONE_PICKAXE, IT_NONE, IT_NONE, ""},
        {B_IRON_ORE, 9, 1, IT_NONE, IT_NONE, IT_NONE, "Requires Mining level 10  (you: 9)"},
        {B_IRON_ORE, 10, 1, IT_NONE, IT_NONE, IT_RUNITE_PICKAXE, "Requires a STONE Pickaxe (or better)"},
        {B_DIAMOND_ORE, 2000, 1, IT_MITHRIL_PICKAXE, IT_NONE, IT_NONE, "Requires a RUNITE Pickaxe (or better)"},
        {B_DIAMOND_ORE, 2000, 1, IT_NONE, IT_RUNITE_PICKAXE, IT_NONE, ""},
        {B_DIAMOND_ORE, 2000, 1, IT_MITHRIL_PICKAXE, IT_RUNITE_AXE, IT_NONE, "Requires a RUNITE Pickaxe (or better)"},
        {B_CHERRY_LOG, 1, 30, IT_NONE, IT_IRON_AXE, IT_RUNITE_PICKAXE, ""},
        {B_COAL_ORE, 1, 1, IT_NONE, IT_NONE, IT_NONE, ""},
        {B_CHERRY_LOG, 1, 29, IT_IRON_AXE, IT_NONE, IT_NONE, "Requires Woodcutting level 30  (you: 29)"},
        {B_CHERRY_LOG, 1, 30, IT_STONE_AXE, IT_NONE, IT_NONE, "Requires a IRON Axe (or better)"},
        {B_CHERRY_LOG, 1, 30, IT_IRON_AXE, IT_NONE, IT_NONE, ""},
        {B_WOOD, 1, 1, IT_NONE, IT_NONE, IT_NONE, ""},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::string(blockName(c.block)) + " expecting \"" + c.notice + "\"");
        // Without this, firstNotice could return the refusal of an earlier row.
        g_questNotifs.clear();
        poke(world, 0, BREAK_Y, 3, c.block);
        player.level[MINING] = c.miningLevel;
        player.level[WOODCUTTING] = c.woodLevel;
        // The worn slot and bag slot 4 are emptied for every row, so a tool from the row before
        // cannot open this gate.
        equipment.slots[5] = ItemInstance{};
        if (c.worn != IT_NONE) {
            equipment.slots[5].item = c.worn;
            equipment.slots[5].count = 1;
        }
        bag.bag[4] = BagSlot{};
        if (c.inBag != IT_NONE) {
            bag.bag[4].item = c.inBag;
            bag.bag[4].count = 1;
        }
        // With IT_NONE the count is 0, which leaves the selected slot empty.
        holdItem(c.inHotbar, c.inHotbar == IT_NONE ? 0 : 1);
        leftClick();
        // An empty notice means the block must break. Otherwise the block must still stand and the
        // refusal must match word for word.
        if (c.notice[0] == '\0') {
            EXPECT_EQ(at(0, BREAK_Y, 3), B_AIR);
        } else {
            EXPECT_EQ(at(0, BREAK_Y, 3), c.block);
            EXPECT_EQ(firstNotice(), c.notice);
        }
    }
}

// A ripe crop gives items instead of its block: two carrots and one seed go to the bag, and no
// B_CARROT_S2 reaches the hotbar. Its timer entry goes too, so nothing is left counting for an
// empty cell.
TEST_F(Break, RipeCarrotHarvestsIntoTheBagAndIsSent) {
    poke(world, 0, BREAK_Y + 1, 3, B_CARROT_S2);
    g_cropTimers[{0, BREAK_Y + 1, 3}] = 200.0f;
    lookAtCell({0, BREAK_Y + 1, 3}, glm::vec3(0.5f));
    randValue = 1;  // 1 + 1 % 2 = 2 carrots
    leftClick();
    EXPECT_EQ(at(0, BREAK_Y + 1, 3), B_AIR);
    EXPECT_EQ(g_cropTimers.count({0, BREAK_Y + 1, 3}), 0u);
    EXPECT_EQ(bag.countItem(IT_CARROT), 2);
    EXPECT_EQ(bag.countItem(IT_CARROT_SEEDS), 1);
    EXPECT_EQ(countInHotbar(B_CARROT_S2), 0);
    EXPECT_TRUE(g_achievements[6].unlocked);  // the first harvest: Green Thumb
    // The break is reported before the harvest, and both carry the id of the ripe stage although
    // the cell is air afterwards.
    EXPECT_EQ(modEvents, (std::vector<std::string>{"broken 0,61,3 335", "harvest 0,61,3 335"}));
    ASSERT_EQ(packets.size(), 1u);  // peers lose the crop too
    EXPECT_EQ(packets[0][0], PKT_BLOCK_BREAK);

    // A growing stage breaks like any block.
    poke(world, 0, BREAK_Y + 1, 3, B_CARROT_S0);
    leftClick();
    EXPECT_EQ(countInHotbar(B_CARROT_S0), 1);
}

// The hoe changes the block in place, so peers receive a place packet naming the farmland and no
// break packet.
TEST_F(Break, HoeTillsDirtAndTheChangeIsSent) {
    poke(world, 0, BREAK_Y, 3, B_DIRT);
    holdItem(IT_HOE);
    leftClick();
    EXPECT_EQ(at(0, BREAK_Y, 3), B_FARM_LAND);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], bytes(encodeBlockPlace({0, BREAK_Y, 3}, B_FARM_LAND)));
}

// To mods, circuitry and peers the pick-up looks like an ordinary break; only the player's count
// of broken blocks stays untouched.
TEST_F(Break, CinemaCameraIsPickedUpAndThePickUpIsSent) {
    poke(world, 0, BREAK_Y + 1, 3, B_CINEMA_CAMERA);
    lookAtCell({0, BREAK_Y + 1, 3}, glm::vec3(0.5f));
    leftClick();
    EXPECT_EQ(at(0, BREAK_Y + 1, 3), B_AIR);
    EXPECT_EQ(countInHotbar(B_CINEMA_CAMERA), 1);
    EXPECT_EQ(g_stats.blocksBroken, 0);  // a pick-up, not a break
    EXPECT_EQ(circuitryBroken.size(), 1u);
    EXPECT_EQ(modEvents, std::vector<std::string>{"broken 0,61,3 295"});
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], bytes(encodeBlockBreak({0, BREAK_Y + 1, 3})));
}

TEST_F(Break, HatchedEggBecomesTheCreatureAndIsNotCollected) {
    // Stands in for the creature spawner. It returns the number of spawns so far, so the first id
    // is 1 and no id is zero.
    g_interactSteps.spawnMob = [this](glm::vec3 p, int kind, float, float, float) {
        spawns.push_back({p, kind});
        return static_cast<uint32_t>(spawns.size());
    };
    poke(world, 0, BREAK_Y, 3, B_DRAGON_EGG);
    leftClick();
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].kind, 21);
    EXPECT_EQ(firstNotice(), "The egg hatched!");
    EXPECT_EQ(countInHotbar(B_DRAGON_EGG), 0);

    poke(world, 0, BREAK_Y, 3, B_SUNFISH_EGG);  // hatches nothing: collected like a block
    leftClick();
    // Still 1 from the dragon egg, so the second egg spawned nothing.
    EXPECT_EQ(spawns.size(), 1u);
    EXPECT_EQ(countInHotbar(B_SUNFISH_EGG), 1);
}

struct DeedCase {
    const char* owner;
    bool joinedAsPlayer;  // a joined client without a moderator role
    bool breaks;
};

// The clicking player is "Player" in every row. As a joined client they may break their own deed
// but not Ann's; playing alone they may break Ann's too.
TEST_F(Break, HomeDeedBreaksOnlyForItsOwnerOrAPrivilegedPlayer) {
    const DeedCase cases[] = {{"Player", true, true}, {"Ann", true, false}, {"Ann", false, true}};
    for (const DeedCase& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + (c.joinedAsPlayer ? " joined" : " alone"));
        g_homes.clear();
        // The assignment empties the shared object and yields a reference to it, so gp is the live
        // instance and not a copy.
        GroupPerms& gp = GroupPerms::get() = GroupPerms{};
        const std::string group = std::string("home_") + c.owner;
        gp.createGroup(group);
        gp.addPlayerToGroup(c.owner, group);
        gp.addRegion(group, {-10, BREAK_Y, -10}, {10, BREAK_Y + 10, 10}, "");
        HomeData home;
        home.deedPos = {0, BREAK_Y, 3};
        home.guestGroup = group;
        // Index 0 is right because the permissions were just reset and hold only this region.
        home.regionIndex = 0;
        g_homes[c.owner] = home;
        poke(world, 0, BREAK_Y, 3, B_HOME_DEED);

        Network net;
        Network* before = g_networkInstance;
        if (c.joinedAsPlayer) {
            net.serverPeer = reinterpret_cast<ENetPeer*>(&net);  // only tested for null
            g_networkInstance = &net;
        }
        leftClick();
        // Runs for every row; when playing alone the pointer never changed, so this has no effect.
        g_networkInstance = before;
        net.serverPeer = nullptr;

        EXPECT_EQ(at(0, BREAK_Y, 3) == B_AIR, c.breaks);
        // A joined player's home is removed by the host, not on its own copy.
        const bool removedHere = c.breaks && !c.joinedAsPlayer;
        // Only the last row expects removal. In the first the deed breaks, yet the home and region
        // stay, because the player is a joined client.
        EXPECT_EQ(g_homes.empty(), removedHere);
        EXPECT_EQ(gp.regions.empty(), removedHere);
    }
}

// A stored region index goes stale when an earlier region is deleted. The regions start as Old 0,
// Player 1, Ann 2; deleting Old's group moves them to Player 0, Ann 1. Removing by the stored 1
// would free Ann's land, so the deed's region has to be found another way.
TEST_F(Break, RemovedDeedFreesItsOwnRegionEvenAfterOthersMoved) {
    GroupPerms& gp = GroupPerms::get();
    for (const char* who : {"Old", "Player", "Ann"}) {
        gp.createGroup(std::string("home_") + who);
        gp.addPlayerToGroup(who, std::string("home_") + who);
    }
    gp.addRegion("home_Old", {100, 0, 100}, {110, 10, 110}, "");
    gp.addRegion("home_Player", {-10, BREAK_Y, -10}, {10, BREAK_Y + 10, 10}, "");
    gp.addRegion("home_Ann", {200, 0, 200}, {210, 10, 210}, "");
    HomeData mine;
    mine.deedPos = {0, BREAK_Y, 3};
    mine.guestGroup = "home_Player";
    mine.regionIndex = 1;
    g_homes["Player"] = mine;
    gp.deleteGroup("home_Old");  // the stored index 1 now names Ann's region
    poke(world, 0, BREAK_Y, 3, B_HOME_DEED);
    leftClick();
    // Old's region went with its group and Player's with the deed, which leaves one. The ASSERT
    // protects the read of regions[0] below.
    ASSERT_EQ(gp.regions.size(), 1u);
    EXPECT_EQ(gp.regions[0].group, "home_Ann");
    // The escaped bytes are an em dash in UTF-8.
    EXPECT_EQ(firstNotice(), "Home deed removed \xE2\x80\x94 region unclaimed.");
}

}  // namespace

namespace {

// Breaking a block that carries a record takes the record with it: a new
// block there inherits nothing, and the empty cell is open to every edit.
TEST_F(Break, ARecordGoesWithItsBlock) {
    struct Case {
        BlockType block;
        // Writes a record for the block just poked into the cell. A plain function pointer is
        // enough because the lambdas capture nothing.
        void (*record)(World&, glm::ivec3);
    };
    // The chest must stay first: the end of the test uses cases[0] again to check its contents.
    const Case cases[] = {
        {B_CHEST,
         [](World& w, glm::ivec3 p) {
             // One stack of blocks and one of items, so that both kinds of content are followed
             // out of the chest.
             w.getChest(p)[4] = ChestSlot{B_DIRT, 12, IT_NONE};
             w.getChest(p)[9] = ChestSlot{B_AIR, 3, IT_HEALTH_POTION};
         }},
        {B_FURNACE_FRONT, [](World& w, glm::ivec3 p) { w.getFurnace(p).output = ChestSlot{B_GLASS, 5, IT_NONE}; }},
        {B_CAULDRON, [](World& w, glm::ivec3 p) { w.getCauldron(p).herb1 = IT_MUSHROOM; }},
        {B_BILLBOARD, [](World& w, glm::ivec3 p) { w.setBillboard(p, "Ann", "Hello"); }},
        {B_ACTION_BLOCK, [](World& w, glm::ivec3 p) { w.setActionBlock(p, ActionBlockData{"Ann", "t", "", 10, 0, true}); }},
        {B_GUILD_TABLE, [](World& w, glm::ivec3 p) { w.setGuildBlock(p, GuildBlockData{"Ann", "g1", "Guild"}); }},
        {B_TERRITORY_OBELISK, [](World& w, glm::ivec3 p) { w.setObelisk(p, ObeliskData{"g1", "Guild", {1, 0, 0}}); }},
        {B_EXHIBIT_DIORAMA, [](World& w, glm::ivec3 p) { w.setDiorama(p, DioramaData{"Ann", "Zoo", {}, 0.0f}); }},
    };
    const glm::ivec3 c{0, BREAK_Y, 3};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.block));
        // Assigned in place, so g_inventory and g_playerInv remain valid. Empty slots also keep
        // one row's loot from crowding out the next.
        hotbar = Inventory{};
        bag = PlayerInventory{};
        poke(world, c.x, c.y, c.z, k.block);
        k.record(world, c);
        // Proves that the record exists before the click; otherwise finding none afterwards would
        // show nothing.
        ASSERT_TRUE(cellHoldsRecord(world, c));
        lookAtCell(c);
        leftClick();
        EXPECT_EQ(at(c.x, c.y, c.z), B_AIR);
        EXPECT_FALSE(cellHoldsRecord(world, c));
        EXPECT_EQ(countInHotbar(k.block), 1);
        // An edit that leaves records alone (a villager building) may now fill it.
        EditRequest builder;
        // The verdicts are indexed like the edits, so [0] belongs to the single edit sent.
        EXPECT_EQ(applyEdits(world, builder, {CellEdit{c, B_STONE}})[0], EditVerdict::Accepted);
        poke(world, c.x, c.y, c.z, B_STONE);
    }
    // What the chest and the furnace held came with them.
    hotbar = Inventory{};
    // The chest in the first row already paid out its contents, so both are emptied again to make
    // the counts below exact.
    bag = PlayerInventory{};
    poke(world, c.x, c.y, c.z, B_CHEST);
    cases[0].record(world, c);
    leftClick();
    // The 12 dirt are blocks and land in the hotbar, while the three potions are items and land in
    // the bag.
    EXPECT_EQ(countInHotbar(B_DIRT), 12);
    EXPECT_EQ(bag.countItem(IT_HEALTH_POTION), 3);
    EXPECT_TRUE(world.chests.empty());
}

}  // namespace
