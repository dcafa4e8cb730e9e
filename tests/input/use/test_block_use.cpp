// E and the right press on stations, held tools and devices.
#include <unistd.h>

#include <filesystem>

#include "guilds/home_rules.h"
#include "input/use/block_use.h"
#include "input/use/use_fixture.h"

namespace {

using BlockUse = UseGame;
constexpr int BLOCK_USE_Y = InteractGame::FLOOR_Y;
// One block above the floor. The aim used in most tests, {0.5, 0.5, 0.01}, lies by the face at z =
// 3, so a block placed against it lands at z = 2, the cell that the placement checks read.
const glm::ivec3 CELL{0, BLOCK_USE_Y + 1, 3};

// The rows and flagsOf fill this by position, so a new or moved field has to change in all three
// places. The defaulted comparison checks every field.
struct StationFlags {
    bool open, chest, furnace, anvil, forge, cauldron, exchange, shop, crafting, bank;
    bool operator==(const StationFlags&) const = default;
};

// The bank flag is a global and not part of the bag, so it is read beside the others to let one
// comparison cover all ten.
StationFlags flagsOf(const PlayerInventory& b) {
    return {b.open,         b.chestOpen,    b.furnaceOpen, b.anvilOpen,         b.spellForgeOpen,
            b.cauldronOpen, b.exchangeOpen, b.shopOpen,    b.craftingTableOpen, g_bankOpen};
}

// Every station flag set but the bag's open flag, so each row shows what its
// opening sets and what it clears.
void setAllStationFlags(PlayerInventory& b) {
    // The bag must start closed, since an open one takes the clicks. The bank starts closed too,
    // so its row shows the flag being set.
    b.open = false;
    b.chestOpen = b.furnaceOpen = b.anvilOpen = b.spellForgeOpen = b.cauldronOpen = b.exchangeOpen = b.shopOpen =
        b.craftingTableOpen = true;
    g_bankOpen = false;
}

// A flag that stays true was left alone by the opening, and one that turns false was cleared. The
// chest row, for example, clears only the furnace, while the bank row sets only the bank and
// leaves the bag closed.
TEST_F(BlockUse, StationTableForEAndTheRightPress) {
    struct Row {
        BlockType block;
        bool byE;  // E opens it too
        StationFlags after;
    };
    // open, chest, furnace, anvil, forge, cauldron, exchange, shop, crafting, bank
    const Row rows[] = {
        {B_CHEST, true, {true, true, false, true, true, true, true, true, true, false}},
        // The furnace also calls off the cauldron, giving its herbs back.
        {B_FURNACE, true, {true, false, true, true, true, false, true, true, true, false}},
        {B_ANVIL, true, {true, false, false, true, false, false, false, true, true, false}},
        {B_SPELL_FORGE, true, {true, false, false, true, true, false, false, true, true, false}},
        {B_CAULDRON, true, {true, false, false, true, true, true, false, true, true, false}},
        {B_GRAND_EXCHANGE, true, {true, false, false, true, true, false, true, false, true, false}},
        {B_SHOP_CHEST, true, {true, false, false, true, true, false, false, true, true, false}},
        {B_CRAFTING_TABLE, false, {true, false, false, false, true, false, false, false, true, false}},
        {B_BANK, false, {false, true, true, true, true, true, true, true, true, true}},
    };
    put(CELL, B_AIR);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    for (const Row& r : rows) {
        for (bool useE : {false, true}) {
            // The crafting table and the bank are tried with the right press only, as their rows
            // say E does not open them.
            if (useE && !r.byE) continue;
            SCOPED_TRACE(std::string(blockName(r.block)) + (useE ? " by E" : " by the right press"));
            put(CELL, r.block);
            setAllStationFlags(bag);
            // Stone is in hand so that a press which passed the station by would leave a block at
            // z = 2, where the check below looks.
            hold(B_STONE, 3);
            if (useE) pressE();
            else rightClick();
            EXPECT_EQ(flagsOf(bag), r.after);
            EXPECT_EQ(at(0, BLOCK_USE_Y + 1, 2), B_AIR) << "nothing was placed";
        }
    }
    // The loop leaves these positions behind, so they are checked once after it; each must name
    // the cell whose block was opened.
    EXPECT_EQ(bag.furnacePos, CELL);
    EXPECT_EQ(bag.cauldronPos, CELL);
    EXPECT_EQ(bag.shopPos, CELL);
}

TEST_F(BlockUse, AChestOpensOnTheWorldsRecordMadeEmptyWhenMissing) {
    put(CELL, B_CHEST);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    rightClick();
    EXPECT_TRUE(bag.chestOpen);
    EXPECT_EQ(bag.chestPos, CELL);
    for (const ChestSlot& s : world.getChest(CELL)) EXPECT_EQ(s.count, 0);
}

TEST_F(BlockUse, AStationWithoutItsOwnerObjectFallsThroughToPlacement) {
    put(CELL, B_FURNACE);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    // Without the global inventory pointer the furnace has nothing to open, and the press must go
    // on to placing the held dirt instead of being swallowed.
    g_playerInv = nullptr;
    hold(B_DIRT, 2);
    rightClick();
    EXPECT_EQ(at(0, BLOCK_USE_Y + 1, 2), B_DIRT);
}

TEST_F(BlockUse, ShopOwnerModeOnlyForTheOwnerOrTheWandOnAnOwnerlessShop) {
    // Three states count here: no value for a shop without a record, an empty string for a record
    // without an owner, and a wallet name. The hook captures this variable by reference, so each
    // row changes its answer without installing it again.
    std::optional<std::string> owner;
    g_useHooks.shopChestOwner = [&](glm::ivec3) { return owner; };
    g_useHooks.activeWallet = [] { return std::string("wallet-me"); };
    put(CELL, B_SHOP_CHEST);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    struct Case {
        std::optional<std::string> owner;
        // Here manage is the expected bag.shopOwner. It is true when the wallets match, wand or
        // not, or when the wand meets a shop without an owner. The wand gives no power over
        // another wallet's shop, as the first row shows.
        bool wand, manage;
    } cases[] = {
        {std::string("wallet-other"), true, false},
        {std::string("wallet-me"), false, true},
        {std::string(""), true, true},
        {std::nullopt, true, true},
        {std::string("wallet-other"), false, false},
    };
    for (const Case& c : cases) {
        owner = c.owner;
        bag.open = false;  // an open bag takes the clicks
        // The slot is emptied in rows without the wand, or the one held in an earlier row would
        // still count.
        if (c.wand) holdItem(IT_SHOP_WAND);
        else hotbar.slots[hotbar.selected] = HotbarSlot{};
        rightClick();
        EXPECT_TRUE(bag.shopOpen);
        EXPECT_EQ(bag.shopOwner, c.manage) << (c.owner ? *c.owner : "no record") << " wand " << c.wand;
    }
}

TEST_F(BlockUse, PaintbrushCyclesWoolAndSwapsGlass) {
    holdItem(IT_PAINTBRUSH);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    // Gray is followed by plain wool and plain wool by white, so the first row covers the wrap of
    // the wool cycle. The two glass kinds simply swap.
    const struct {
        BlockType from, to;
    } rows[] = {{B_WOOL_GRAY, B_WOOL}, {B_WOOL, B_WOOL_WHITE}, {B_GLASS_CLEAR, B_GLASS}, {B_GLASS, B_GLASS_CLEAR}};
    for (const auto& r : rows) {
        put(CELL, r.from);
        pressE();
        EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), r.to);
    }
    // Four repaints, one packet each.
    EXPECT_EQ(packets.size(), 4u);
    EXPECT_EQ(held().count, 1);  // not used up
    put(CELL, B_DIRT);
    pressE();
    EXPECT_EQ(firstNotice(), "Paintbrush: works on Wool and Glass blocks.");
}

TEST_F(BlockUse, HeldTorchComesAfterStationsButBeforePanels) {
    // Three torches, so the single placement shows as a count of 2. The billboard stands for the
    // panels, which the torch comes before; the chest in the second half stands for the stations,
    // which come before the torch.
    holdItem(IT_TORCH, 3);
    put(CELL, B_BILLBOARD);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    pressE();
    EXPECT_EQ(at(0, BLOCK_USE_Y + 1, 2), B_TORCH);
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(held().count, 2);
    ASSERT_EQ(circuitryPlaced.size(), 1u);
    EXPECT_EQ(circuitryPlaced[0], B_TORCH);

    // The placed torch stands between the player and the cell; it has to go before the chest can
    // be aimed at and before z = 2 can be checked for air again.
    put({0, BLOCK_USE_Y + 1, 2}, B_AIR);
    put(CELL, B_CHEST);
    pressE();
    EXPECT_TRUE(bag.chestOpen);
    EXPECT_EQ(at(0, BLOCK_USE_Y + 1, 2), B_AIR);
}

TEST_F(BlockUse, TorchInAnotherPlayersRegionIsRefusedAndSendsNothing) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    // The region ends at z = 3 and starts one block above the floor. The first torch would land at
    // z = 2, inside it; the second lands at z = 4, one cell past its edge.
    gp.addRegion("home_Ann", {-5, BLOCK_USE_Y + 1, -5}, {5, BLOCK_USE_Y + 5, 3}, "");
    holdItem(IT_TORCH, 3);
    put(CELL, B_STONE);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    pressE();
    EXPECT_EQ(at(0, BLOCK_USE_Y + 1, 2), B_AIR);
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(held().count, 3);

    // The floor's top just outside the region.
    put(CELL, B_AIR);
    lookAtCell({0, BLOCK_USE_Y, 4});
    pressE();
    EXPECT_EQ(at(0, BLOCK_USE_Y + 1, 4), B_TORCH);
    // The count covers both presses, so one packet in total also confirms that the refused torch
    // sent none.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packetCell(packets[0]), glm::ivec3(0, BLOCK_USE_Y + 1, 4));
}

TEST_F(BlockUse, SiegeEnginesAreMannedAndLeftAndArrowSlitsReload) {
    put(CELL, B_CANNON);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    pressE();
    EXPECT_TRUE(g_siegeManned);
    EXPECT_EQ(firstNotice(), "Manning cannon — RMB to fire, E to leave.");
    // The same key on the same block leaves the engine again, so manning works as a toggle.
    pressE();
    EXPECT_FALSE(g_siegeManned);
    EXPECT_EQ(firstNotice(), "You step away from the cannon.");

    put(CELL, B_ARROW_SLIT);
    pressE();
    // No time passes between the two presses. The second meets the full cooldown, so it adds no
    // projectile, leaves the 1.2 as it was and only reports the reload.
    pressE();
    EXPECT_EQ(g_projectiles.size(), 1u);
    EXPECT_FLOAT_EQ(g_arrowSlitCooldown, 1.2f);
    EXPECT_EQ(firstNotice(), "Arrow slit reloading...");
}

TEST_F(BlockUse, HomeDeedReportsTitleScoreGuestsAndLock) {
    const glm::ivec3 deed{0, BLOCK_USE_Y + 1, 3};
    HomeData home;
    home.deedPos = deed;
    // The region is a single row of 13 cells, x from -6 to 6 at z = 6. The loop below fills x = -6
    // to 5 with the first twelve decor blocks, which gives the 12 of 16 in the title line. The
    // deed itself stands outside the row.
    home.regionMin = {-6, BLOCK_USE_Y + 1, 6};
    home.regionMax = {6, BLOCK_USE_Y + 1, 6};
    home.guestGroup = "home_Player";
    g_homes["Player"] = home;
    GroupPerms::get().createGroup("home_Player");
    // The owner belongs to the guest group as well but must not be listed as a guest, hence the
    // expected "(none)".
    GroupPerms::get().addPlayerToGroup("Player", "home_Player");
    for (int i = 0; i < 12; ++i) put({-6 + i, BLOCK_USE_Y + 1, 6}, DECOR_BLOCKS[i]);
    put(deed, B_HOME_DEED);
    lookAtCell(deed, {0.5f, 0.5f, 0.01f});
    pressE();
    ASSERT_EQ(g_questNotifs.size(), 3u);
    EXPECT_EQ(g_questNotifs[0].text, "Player's Home — Manor  (decor 12/16)");
    EXPECT_EQ(g_questNotifs[1].text, "Guests: (none)");
    EXPECT_EQ(g_questNotifs[2].text, "Status: Open — use /home lock to restrict entry");

    // Cleared so that index 1 is the guest line of the second press and not that of the first.
    g_questNotifs.clear();
    GroupPerms::get().addPlayerToGroup("Bo", "home_Player");
    pressE();
    EXPECT_EQ(g_questNotifs[1].text, "Guests: Bo ");
}

TEST_F(BlockUse, DisplayCaseLabelsUseTheCheckedNameLookup) {
    // A custom name wins outright and drops the count. Without one, the item or block label gets
    // the count added.
    EXPECT_EQ(displayCaseLabel("Trophy", B_STONE, 0, 3), "Trophy");
    EXPECT_EQ(displayCaseLabel("", B_AIR, IT_TORCH, 2), "Item x2");
    EXPECT_EQ(displayCaseLabel("", B_STONE, 0, 5), std::string(blockName(B_STONE)) + " x5");
    // 5000 stands for a value with no block name; the label must fall back to "Block" instead of
    // using the number as an index unchecked.
    EXPECT_EQ(displayCaseLabel("", static_cast<BlockType>(5000), 0, 1), "Block x1");
}

TEST_F(BlockUse, CompanionDiskCapturesByChanceAndStoresFromTheSelectedSlot) {
    // Beyond the NPC ray's 8, within the disk's 12; a block in view ends the E ray.
    NPC& sheep = addNpc(MobKind::Sheep, {0.5f, BLOCK_USE_Y + 1.0f, 10.5f});
    addNpc(MobKind::Wolf, {0.5f, BLOCK_USE_Y + 1.0f, 9.0f});  // nearer, but hostile: never a target
    // This bond goes with the capture chance of 0.5 that the two rolls below straddle.
    sheep.bond = 20.0f;
    put({0, BLOCK_USE_Y + 1, 5}, B_STONE);
    lookAt(glm::vec3(0.5f, BLOCK_USE_Y + 1.0f, 10.5f));
    holdItem(IT_COMPANION_DISK, 2);
    // The roll is taken as a fraction of 2^31: 0.51 becomes 1095216660, just above the chance, and
    // 0.49 becomes 1052266987, just below it. Both fit in an int.
    randValue = static_cast<int>(0.51 * 2147483648.0);  // above the chance 0.5
    pressE();
    EXPECT_FALSE(sheep.isCompanion);
    EXPECT_EQ(firstNotice(), "Capture failed! Try feeding the Sheep first.");
    randValue = static_cast<int>(0.49 * 2147483648.0);
    pressE();
    EXPECT_TRUE(sheep.isCompanion);
    EXPECT_TRUE(sheep.onDisk);
    // Two disks before two presses and one left after them: the failed try costs nothing and the
    // capture uses one up.
    EXPECT_EQ(held().count, 1);
    EXPECT_EQ(firstNotice(), "Sheep captured to disk!");
}

TEST_F(BlockUse, ACompanionFromTheDiskIsKeptByTheSavedWorld) {
    NPC& sheep = addNpc(MobKind::Sheep, {0.5f, BLOCK_USE_Y + 1.0f, 10.5f});
    sheep.customName = "Woolly";
    put({0, BLOCK_USE_Y + 1, 5}, B_STONE);
    lookAt(glm::vec3(0.5f, BLOCK_USE_Y + 1.0f, 10.5f));
    holdItem(IT_COMPANION_DISK, 1);
    // Zero is the lowest roll, so the capture succeeds without the test having to set a bond
    // first.
    randValue = 0;
    pressE();
    ASSERT_TRUE(sheep.isCompanion);
    // Owner 0 is the local player. These values are checked before saving, so that a difference
    // after the reload points to the file and not to the capture.
    EXPECT_EQ(sheep.owner, 0);
    EXPECT_EQ(sheep.bond, 100.0f);
    EXPECT_EQ(sheep.powers, std::vector<PetPower>{1});
    EXPECT_TRUE(sheep.persistent);

    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs going at the same time out of each other's
    // files. The cleanup removes the parent of dir, since the numbered folder is the one made for
    // this test.
    const fs::path dir = fs::temp_directory_path() / ("dm_disk_" + std::to_string(::getpid())) / "saves";
    fs::create_directories(dir);
    const std::string save = (dir / "world1").string();
    // The two calls take different paths: saveNPCs gets the full file name with its ending,
    // loadNPCs the bare save name.
    ASSERT_TRUE(npcs.saveNPCs(save + ".npcs"));
    NPCManager loaded;
    // A fixed clock keeps the loaded state independent of the real time.
    loaded.clock = [] { return 0.0; };
    ASSERT_TRUE(loaded.loadNPCs(save));
    fs::remove_all(dir.parent_path());
    ASSERT_EQ(loaded.npcs.size(), 1u);
    EXPECT_EQ(loaded.npcs[0].customName, "Woolly");
    EXPECT_TRUE(loaded.npcs[0].isCompanion);
    EXPECT_EQ(loaded.npcs[0].owner, 0);
    EXPECT_EQ(loaded.npcs[0].powers, std::vector<PetPower>{1});
}

TEST_F(BlockUse, BlockPanelsAreClaimedByTheFirstPressAndReadOnlyForOthers) {
    std::vector<glm::ivec3> claimed;
    // Counts the claims: the first press must make one and the press on Ann's board none, so the
    // list still holds one cell at the end.
    g_useHooks.claimCell = [&](glm::ivec3 c) { claimed.push_back(c); };
    put(CELL, B_BILLBOARD);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    pressE();
    ASSERT_NE(world.getBillboard(CELL), nullptr);
    EXPECT_EQ(world.getBillboard(CELL)->owner, "Player");
    EXPECT_TRUE(g_billboardOpen && g_billboardIsOwner);
    EXPECT_EQ(g_billboardPos, CELL);
    ASSERT_EQ(claimed.size(), 1u);

    // Replaces the record that the first press made, so the same block now belongs to someone
    // else. Her text is shown, but the edit buffer stays empty.
    world.setBillboard(CELL, "Ann", "Hello");
    pressE();
    EXPECT_FALSE(g_billboardIsOwner);
    EXPECT_EQ(g_billboardText, "Hello");
    EXPECT_EQ(g_billboardEditBuf, "");
    EXPECT_EQ(claimed.size(), 1u);
    g_billboardOpen = false;
}

TEST_F(BlockUse, AnotherOwnersActionBlockFiresOncePerCooldown) {
    int fired = 0;
    std::string npcName = "-";
    g_useHooks.fireActionBlockPrompt = [&](const std::string&, const std::string&, const std::string& npc,
                                           std::function<void(const std::string&)> reply) {
        ++fired;
        npcName = npc;
        // The reply is given before the hook returns, so the response can be checked right after
        // the press with no waiting.
        reply("A crow lands.");
    };
    World::ActionBlockData d;
    // Another owner makes E fire the prompt. On a block of the player's own it would open the
    // editor, as the last part shows.
    d.owner = "Ann";
    d.promptTemplate = "Say hi";
    world.setActionBlock(CELL, d);
    put(CELL, B_ACTION_BLOCK);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    g_actionBlockOpen = false;
    pressE();
    // This press falls within the 10 seconds set by the first and must not fire again.
    pressE();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(npcName, "");  // no NPC in the list
    EXPECT_EQ(g_actionBlockLastResponse, "A crow lands.");
    EXPECT_FLOAT_EQ(world.getActionBlock(CELL)->cooldownLeft, 10.0f);
    EXPECT_FALSE(g_actionBlockOpen);

    // A fresh block becomes the player's and opens its editor.
    const glm::ivec3 fresh{1, BLOCK_USE_Y + 1, 3};
    // No record is set for this block, so the press has to create one, with the player as owner
    // and the default prompt. {PLAYER} stays unfilled in the editor buffer.
    put(fresh, B_ACTION_BLOCK);
    lookAtCell(fresh, {0.5f, 0.5f, 0.01f});
    pressE();
    EXPECT_TRUE(g_actionBlockOpen);
    EXPECT_EQ(g_actionBlockBuf, "Describe what is happening near {PLAYER} in the world in 1 sentence.");
    EXPECT_EQ(world.getActionBlock(fresh)->owner, "Player");
    g_actionBlockOpen = false;
}

TEST_F(BlockUse, MemoryCaptureTakesNpcsWithinTwelveOfTheDiorama) {
    const glm::ivec3 diorama{1, BLOCK_USE_Y + 1, 4};  // within two of the hit cell
    put(diorama, B_EXHIBIT_DIORAMA);
    put(CELL, B_STONE);
    // The range is measured from the middle of the diorama, not from the player or the block that
    // was hit. One sheep is 11.9 away and is taken, the other 12.1 away and is left out, so one
    // ghost is expected.
    const glm::vec3 centre = glm::vec3(diorama) + glm::vec3(0.5f);
    addNpc(MobKind::Sheep, centre + glm::vec3(11.9f, 0.0f, 0.0f));
    addNpc(MobKind::Sheep, centre + glm::vec3(0.0f, 0.0f, 12.1f));
    holdItem(IT_MEMORY_CAPTURE_TOOL);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    pressE();
    EXPECT_EQ(firstNotice(), "Captured 1 NPC into Diorama!");
    ASSERT_NE(world.getDiorama(diorama), nullptr);
    EXPECT_EQ(world.getDiorama(diorama)->owner, "Player");
    EXPECT_EQ(world.getDiorama(diorama)->ghosts.size(), 1u);
}

TEST_F(BlockUse, FluteNotesCycleAndAGuildlessPlayerGetsTheCreationDialog) {
    holdItem(IT_FLUTE);
    put(CELL, B_STONE);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    // Beat 5 plays La and the press after it Do, so two presses are enough to see the cycle start
    // over.
    g_fluteBeat = 5;
    pressE();
    EXPECT_EQ(firstNotice(), "♪ La~");
    pressE();
    EXPECT_EQ(firstNotice(), "♩ Do~");

    // The flute has to leave the hand, or E would play it again instead of reaching the guild
    // table.
    hotbar.slots[hotbar.selected] = HotbarSlot{};
    put(CELL, B_GUILD_TABLE);
    // A leftover name shows that opening the dialog empties the field.
    g_guildCreateName = "old";
    pressE();
    EXPECT_TRUE(g_guildCreateOpen && g_guildCreateEditing);
    EXPECT_EQ(g_guildCreateName, "");
    EXPECT_EQ(world.getGuildBlock(CELL), nullptr);
    g_guildCreateOpen = g_guildCreateEditing = false;

    // With a guild to report, the same press on the same table now writes a record for the block
    // and opens the guild panel in place of the dialog.
    g_interactHooks.guildOf = [](const std::string&) { return std::optional<GuildRef>(GuildRef{"g1", "Reds"}); };
    pressE();
    ASSERT_NE(world.getGuildBlock(CELL), nullptr);
    EXPECT_EQ(world.getGuildBlock(CELL)->guildName, "Reds");
    EXPECT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
    g_guildHQOpen = false;
}

}  // namespace

namespace {

TEST_F(BlockUse, ArcadeNeedsACartridgeThenFacesTheCabinetToPlay) {
    // Read by the hook through a reference, so filling it in later puts a cartridge beside the
    // cabinet without changing the hook.
    std::string adjacent;
    int coins = 0;
    g_useHooks.arcade = [](glm::ivec3) { return std::optional<UseHooks::ArcadeView>(); };
    g_useHooks.adjacentCartridge = [&](glm::ivec3) { return adjacent; };
    g_useHooks.arcadeInsertCoin = [&](glm::ivec3) {
        ++coins;
        // The empty string stands for a coin that was accepted; play starts after it.
        return std::string();
    };
    put(CELL, B_ARCADE_CABINET);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    // A copy taken before the press, to show that a cabinet without a cartridge neither moves the
    // player nor takes a coin.
    const glm::vec3 before = camera.position;
    g_arcadeActive = false;
    pressE();
    EXPECT_EQ(firstNotice(), "No Game Cartridge inserted! Place one adjacent to the cabinet.");
    EXPECT_EQ(camera.position, before);
    EXPECT_EQ(coins, 0);

    adjacent = "tetra";
    pressE();
    EXPECT_EQ(coins, 1);
    EXPECT_TRUE(g_arcadeActive);
    // The cabinet's middle is at z = 3.5, so the camera ends 2.5 beyond it on the far side. It
    // then looks back along -z, with a slight tilt that keeps front.z just short of -1.
    EXPECT_EQ(camera.position, glm::vec3(0.5f, BLOCK_USE_Y + 1.0f, 6.0f));
    EXPECT_NEAR(camera.front.z, -0.996f, 1e-3);
    EXPECT_EQ(firstNotice(), "Playing tetra! (-1 Gold) | Arrows/WASD=move  Space=fire  E=quit");
    g_arcadeActive = false;
}

}  // namespace
