// The currency as the game's start-up wiring installs it: the shell's
// currency row, the console's lotteries, the first wallet, the exchange's
// proceeds and the shop screen's owner test, all on this machine only.
#include <cmath>

#include <gtest/gtest.h>

#include "circuitry/pass_screens.h"
#include "circuitry/circuitry.h"
#include "core/shop_hooks.h"
#include "world/save_all.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/command_replay.h"
#include "circuitry/install_circuitry.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/station_hooks.h"
#include "input/console.h"
#include "input/console/console_commands.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "input/use/use_hooks.h"
#include "net/network.h"
#include "net/packets.h"

namespace {

void clearCurrency(Circuitry& c) {
    c.balances.clear();
    c.walletKeys.clear();
    c.activeAddress.clear();
    c.activeKey.clear();
    c.miners.clear();
    c.pendingTxs.clear();
    c.treasuryLog.clear();
    c.proposals.clear();
    c.lotteries.clear();
    c.chainHeight = 0;
    c.treasuryTotal = 0.0;
    c.nextProposalId = c.nextLotteryId = 1;
}

struct Wired : ::testing::Test {
    Circuitry& c = Circuitry::get();
    const glm::ivec3 pos{40, 12, -40};
    Wired() {
        clearCurrency(c);
        installCircuitry();
        installConsoleCommands();
        c.computers[pos].pos = pos;
    }
    ~Wired() override {
        clearCurrency(c);
        c.computers.erase(pos);
        g_circuitryHooks = CircuitryHooks{};
        g_shopChestHooks = ShopChestHooks{};
        g_saveHooks = SaveAllHooks{};
        g_interactHooks.placerAddress = nullptr;
        g_consoleHooks = ConsoleHooks{};
        g_useHooks = UseHooks{};
        g_interactHooks.circuitryBlockPlaced = InteractHooks{}.circuitryBlockPlaced;
        g_interactHooks.circuitryBlockBroken = InteractHooks{}.circuitryBlockBroken;
        g_blockEditHooks = BlockEditHooks{};
        g_stationDeviceHooks = StationDeviceHooks{};
        g_inputHooks = InputHooks{};
    }
    std::string typed(const std::string& line) { return c.runCommand(c.computers.at(pos), "", line); }
};

TEST_F(Wired, SlotsReachThisMachinesWallets) {
    // No wallet yet: the proceeds are refused and change nothing.
    EXPECT_FALSE(creditPlayerWallet(5.0));
    EXPECT_TRUE(c.balances.empty());
    EXPECT_EQ(g_useHooks.activeWallet(), "");

    // Every start of play asks for the first wallet; only one is made.
    c.ensureWallet();
    c.ensureWallet();
    ASSERT_EQ(c.walletKeys.size(), 1u);
    const std::string me = c.activeAddress;
    EXPECT_EQ(c.balances.at(me), 50.0);
    EXPECT_EQ(g_useHooks.activeWallet(), me);

    EXPECT_TRUE(creditPlayerWallet(2.5));
    EXPECT_EQ(c.balances.at(me), 52.5);
    EXPECT_FALSE(creditPlayerWallet(std::nan("")));
    EXPECT_EQ(c.balances.at(me), 52.5);

    // The shell's currency row answers; other words still reach the shell.
    EXPECT_NE(typed("BALANCE").find("Balance: 52.50000000 BTC"), std::string::npos);
    EXPECT_EQ(typed("passwd"), "No password set.\nUsage: password <new_password>");

    // The console's lottery line reaches the same lotteries.
    g_consoleHistory.clear();
    consoleExecute("/LOTTERY list");
    EXPECT_EQ(g_consoleHistory, (std::vector<std::string>{"> /LOTTERY list", "  No active lotteries.",
                                                          "  Create one: lottery create <min> <max> <win> <price> <prize>"}));
    g_consoleHistory.clear();
    consoleExecute("lottery create 1 3 2 0.5 item:gem");
    ASSERT_EQ(c.lotteries.size(), 1u);
    EXPECT_EQ(c.lotteries[0].creatorIp, "");
    EXPECT_EQ(g_consoleHistory.at(1), "  LOTTERY #1 CREATED");
    EXPECT_NE(typed("lottery list").find("#1  Range:1-3"), std::string::npos);
    // An answer that ends with a newline adds no empty line.
    g_consoleHistory.clear();
    consoleExecute("lottery info 1");
    EXPECT_EQ(g_consoleHistory, (std::vector<std::string>{"> lottery info 1", "  === LOTTERY #1 ===", "    Range:   1 - 3",
                                                          "    Ticket:  0.5000 BTC", "    Prize:   1x gem + 0.0000 BTC pot",
                                                          "    Tickets: 0 sold", "    Status:  Open"}));
}

TEST_F(Wired, ALineFromAnotherMachineNeverTouchesAWallet) {
    c.ensureWallet();
    const std::string me = c.activeAddress;
    auto replay = [&](const std::string& line) {
        return circuitCommandHandler(c, Network::get(), 0,
                                     PktCircuitCommand{"\t" + line, std::array<int32_t, 3>{pos.x, pos.y, pos.z}});
    };
    const std::string thief = Circuitry::btcDeriveAddress("thief");
    const std::string sendLine = "send " + thief + " 49";
    for (const char* line : {sendLine.c_str(), "wallet new", "wallet import stolen", "lottery create 1 2 1 1 btc:40",
                             "propose economy 1 take it all", "startminer x"}) {
        EXPECT_FALSE(replay(line)) << line;
        EXPECT_EQ(c.activeAddress, me) << line;
        EXPECT_EQ(c.balances.at(me), 50.0) << line;
    }
    EXPECT_EQ(c.balances.count(thief), 0u);
    EXPECT_TRUE(c.lotteries.empty());
    EXPECT_TRUE(replay("write note hi"));  // the road itself is open to other lines
    EXPECT_EQ(c.computers.at(pos).files.at("note").content, "hi");
}

}  // namespace
