// The player shops and the kept circuits as the game's start-up wiring
// installs them: a Shop Chest set down by hand, the bag screen's shop view
// and purchase, the placement packet that names the owner, and a computer
// that outlives a save and a fresh start.
#include <filesystem>

#include <gtest/gtest.h>

#include "circuitry/pass_screens.h"
#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/portal_hooks.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/shop_hooks.h"
#include "core/station_hooks.h"
#include "body/camera.h"
#include "input/console/console_commands.h"
#include "edit/interact_hooks.h"
#include "edit/remote_edits.h"
#include "edit/world_edit.h"
#include "input/use/use_hooks.h"
#include "items/player_inventory.h"
#include "net/block_packets.h"
#include "support/temp_home.h"
#include "support/world_fixture.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

void clearTables(Circuitry& c) {
    c.shops.clear();
    c.computers.clear();
    c.ipToPos.clear();
    c.posToIp.clear();
    c.networkMacs.clear();
    c.networkIds.clear();
    c.networkMembers.clear();
    c.triggerCommands.clear();
    c.blockTypes.clear();
    c.balances.clear();
    c.activeAddress.clear();
}

struct ShopWiring : ::testing::Test {
    Circuitry& c = Circuitry::get();
    World world{WorldThreads::None};
    PlayerInventory bag;
    std::vector<std::vector<uint8_t>> sent;
    ShopWiring() {
        clearTables(c);
        installCircuitry();
        addChunk(world, 0, 0);
        setCircuitryWorld(world);
        g_interactHooks.sendToPeers = [this](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
        g_playerInv = &bag;
    }
    ~ShopWiring() override {
        clearTables(c);
        g_playerInv = nullptr;
        g_interactHooks = InteractHooks{};
        g_useHooks = UseHooks{};
        g_blockEditHooks = BlockEditHooks{};
        g_stationDeviceHooks = StationDeviceHooks{};
        g_inputHooks = InputHooks{};
        g_hudPassHooks = HudPassHooks{};
        g_shopChestHooks = ShopChestHooks{};
        g_circuitryHooks = CircuitryHooks{};
        g_consoleHooks = ConsoleHooks{};
        g_saveHooks = SaveAllHooks{};
        c.world = c.readWorld = nullptr;
    }
    EditVerdict placeByHand(glm::ivec3 cell, BlockType b) {
        EditRequest hand;
        hand.actor = "me";
        hand.playerActs = true;
        hand.ownClick = true;
        hand.checkBodies = false;
        hand.handlesRecords = true;  // as the place click does
        return applyEdits(world, hand, {{cell, b}})[0];
    }
};

TEST_F(ShopWiring, TheShopChestSetDownByHandPaysItsPlacerEverywhere) {
    c.activeAddress = "1PlacerAddr";
    const glm::ivec3 cell{3, 40, 3}, stone{5, 40, 3};
    ASSERT_EQ(placeByHand(cell, B_SHOP_CHEST), EditVerdict::Accepted);
    ASSERT_EQ(placeByHand(stone, B_STONE), EditVerdict::Accepted);
    ASSERT_NE(c.getShopChest(cell), nullptr);
    EXPECT_EQ(c.getShopChest(cell)->owner, "1PlacerAddr");
    EXPECT_EQ(*g_useHooks.shopChestOwner(cell), "1PlacerAddr");
    EXPECT_FALSE(g_useHooks.shopChestOwner(stone).has_value());

    ASSERT_EQ(sent.size(), 2u);
    const auto head = encodeBlockPlace(cell, B_SHOP_CHEST);
    std::vector<uint8_t> withOwner(head.begin(), head.end());
    for (char ch : std::string("1PlacerAddr")) withOwner.push_back(static_cast<uint8_t>(ch));
    withOwner.push_back(0);
    EXPECT_EQ(sent[0], withOwner);
    EXPECT_EQ(sent[1].size(), PKT_BLOCK_PLACE_BYTES);

    // Broken, the shop goes with its block.
    ASSERT_EQ(placeByHand(cell, B_AIR), EditVerdict::Accepted);
    EXPECT_EQ(c.getShopChest(cell), nullptr);
}

// A Shop Chest another machine's player set down, as the host relays it to a
// joined machine: the shop pays the wallet the placement names, not this
// machine's player.
TEST_F(ShopWiring, AShopChestFromAnotherMachinePaysTheWalletItNames) {
    c.activeAddress = "1HereAddr";
    const glm::ivec3 cell{3, 40, 3};
    applyRemoteEdit(world, cell, B_SHOP_CHEST, std::string("1ThereAddr"));
    EXPECT_EQ(world.getBlock(cell.x, cell.y, cell.z), B_SHOP_CHEST);
    ASSERT_NE(c.getShopChest(cell), nullptr);
    EXPECT_EQ(c.getShopChest(cell)->owner, "1ThereAddr");

    // Broken on the other machine, the shop goes with its block here too.
    applyRemoteEdit(world, cell, B_AIR);
    EXPECT_EQ(c.getShopChest(cell), nullptr);
}

TEST_F(ShopWiring, TheBagScreenShowsStocksBuysAndTogglesTheShop) {
    const glm::ivec3 cell{3, 40, 3};
    c.activeAddress = "1Owner";
    ASSERT_EQ(placeByHand(cell, B_SHOP_CHEST), EditVerdict::Accepted);

    // The owner stocks a row and prices it through the screen's slots.
    std::array<ShopChestRow, 27> rows{};
    rows[0] = {B_GLASS, 4};
    g_shopChestHooks.syncInventory(cell, rows);
    g_shopChestHooks.setPrice(cell, 0, 6);
    EXPECT_EQ(c.getShopChest(cell)->slots[0].count, 4);
    EXPECT_EQ(c.getShopChest(cell)->prices[0], 6);

    // Opened, the screen shows the record, open flag included.
    bag.openShop(cell, true);
    g_useHooks.fillShopScreen(cell, bag);
    EXPECT_EQ(bag.shopTitle, "Shop-3_3");
    EXPECT_EQ(bag.shopOwnerName, "1Owner");
    EXPECT_EQ(bag.shopStock[0].block, B_GLASS);
    EXPECT_EQ(bag.shopStock[0].count, 4);
    EXPECT_EQ(bag.shopPrices[0], 6);
    EXPECT_TRUE(bag.shopTrading);
    bag.shopTrading = false;
    syncShopOwnerToggle();
    EXPECT_FALSE(c.getShopChest(cell)->open);
    EXPECT_EQ(buyFromShopChest(cell, 0), "This shop is closed.");
    bag.shopTrading = true;
    syncShopOwnerToggle();

    // Another wallet buys one: the glass reaches its bag, the coins the owner.
    c.activeAddress = "1Buyer";
    c.balances["1Buyer"] = 10.0;
    EXPECT_EQ(buyFromShopChest(cell, 0), "");
    refreshShopView(cell);
    EXPECT_EQ(bag.shopStock[0].count, 3);
    int glass = 0;
    for (const BagSlot& s : bag.bag) glass += s.block == B_GLASS ? s.count : 0;
    EXPECT_EQ(glass, 1);
    EXPECT_DOUBLE_EQ(c.balances["1Buyer"], 4.0);
    EXPECT_DOUBLE_EQ(c.balances["1Owner"], 6.0);
    // No world chest holds a copy of the stock.
    EXPECT_EQ(world.findChest(cell), nullptr);

    // The host's text for the other players holds the shop.
    const auto state = Circuitry::get().serialize();
    EXPECT_NE(std::string(state.begin(), state.end()).find("3,40,3|Shop-3_3|1Owner|1\n"), std::string::npos);
    EXPECT_EQ(c.cmdShop({"info", "3", "40", "3"}),
              "Shop: Shop-3_3\nOwner: 1Owner\n  [0] Glass x3 @ 6 Gold\n");
}

// A computer's files, inbox, password and trigger command kept beside the
// save and found whole again after a fresh start, once its block is met.
TEST_F(ShopWiring, CircuitsOutliveASaveAndAFreshStart) {
    TempHome home("dm_circuits_");
    const glm::ivec3 pc{4, 40, 4}, trigger{6, 40, 4};
    poke(world, pc.x, pc.y, pc.z, B_COMPUTER_BLOCK);
    c.notifyBlockPlaced(pc, B_COMPUTER_BLOCK);
    ComputerData& comp = c.computers.at(pc);
    comp.files["notes"] = ComputerFile{"notes", "hello", 1, 1};
    comp.files["todo"] = ComputerFile{"todo", "a\nb|c", 1, 1};
    comp.inbox.push_back(InboxMessage{"1", "10.0.0.9", "(message)", "hi there", 5, false});
    comp.password = "secret1";
    c.triggerCommands[trigger] = "open door";
    c.activeAddress = "1Owner";
    c.placeShop({9, 40, 9}, "1Owner");

    const std::string savePath = (home.root / "w.vxl").string();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(saveEverything(savePath, world, {0.0f, 50.0f, 0.0f}));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(std::filesystem::exists(savePath + ".circuits"));
    ASSERT_TRUE(std::filesystem::exists(savePath + ".shops"));

    // A fresh start: nothing of the run before is left.
    clearTables(c);
    c.world = c.readWorld = nullptr;
    World loaded{WorldThreads::None};
    // The circuitry's own loaders, as the running game gives them to entering play.
    EnterPlayServices s = quietEnterPlay();
    s.loadWorld = [&loaded](const std::string& p, glm::vec3* pos) { return loaded.load(p, pos); };
    s.loadCircuits = [](const std::string& file) { Circuitry::get().loadCircuits(file); };
    s.loadPortals = [](const std::string& file) { Circuitry::get().loadPortals(file); };
    s.loadShops = [](const std::string& file) { Circuitry::get().loadShops(file); };
    PlayChoice choice;
    choice.loadSave = true;
    choice.loadPath = savePath;
    Camera camera;
    std::string path;
    testing::internal::CaptureStdout();
    const EnterPlayResult r = enterPlayWith(s, choice, loaded, camera, path);
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(r.loadFailed);
    ASSERT_EQ(loaded.getBlock(pc.x, pc.y, pc.z), B_COMPUTER_BLOCK);
    EXPECT_EQ(c.getShopChest({9, 40, 9})->owner, "1Owner");

    // The block is met: registered, its record kept as loaded.
    setCircuitryWorld(loaded);
    EXPECT_EQ(c.kindAt(pc), B_COMPUTER_BLOCK);
    const ComputerData& back = c.computers.at(pc);
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files.at("notes").content, "hello");
    EXPECT_EQ(back.files.at("todo").content, "a\nb|c");
    ASSERT_EQ(back.inbox.size(), 1u);
    EXPECT_EQ(back.inbox[0].body, "hi there");
    EXPECT_EQ(back.password, "secret1");
    EXPECT_EQ(c.triggerCommands.at(trigger), "open door");

    // A world without the side files has none of these.
    std::filesystem::remove(savePath + ".circuits");
    std::filesystem::remove(savePath + ".shops");
    testing::internal::CaptureStdout();
    enterPlayWith(s, choice, loaded, camera, path);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(c.computers.empty());
    EXPECT_TRUE(c.shops.empty());
    EXPECT_TRUE(c.triggerCommands.empty());
}

}  // namespace
