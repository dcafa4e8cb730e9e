// Merchant trade: "BUY:" and "SELL:" between the bag and a merchant NPC.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/hud_pass.h"
#include "npc/jobs/merchant_trade.h"
#include "app/panel_targets.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "guilds/market.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/shop/shop_rules.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"

namespace {

// Checks trades of one unit at a time between the player's bag and a merchant's stock, prices and
// purse. Most tests hand a single request to runMerchantCommand and compare its answer with what
// moved; answerMerchantRequests works through the bag's queue, and answerOpenMerchantTrade finds
// bag and merchant through globals first. A purchase takes coins from the bag, puts the goods
// there and lowers the stock, while a sale pays out of the merchant's purse. A refused trade must
// leave both sides as they were.
BagSlot coins(int n) {
    BagSlot s;
    s.item = IT_COIN;
    s.count = n;
    return s;
}

BagSlot blocks(BlockType b, int n) {
    BagSlot s;
    s.block = b;
    s.count = n;
    return s;
}

// Every test starts with its own bag, player and merchant with 200 coins. The market is a
// singleton outside this fixture, so changes to it outlive a test.
struct Merchant : ::testing::Test {
    PlayerInventory bag;
    NPC m;
    Player player;

    void SetUp() override {
        m.hasShop = true;
        m.coins = 200;
    }
    // Stock and prices are parallel arrays and must be filled at the same row. A row holds either
    // a block or an item, with 0 for the other.
    void stock(int row, uint16_t block, uint8_t item, int count, int price) {
        m.shop[row] = ShopSlot{block, item, count};
        m.shopPrices[row] = price;
    }
    std::string run(const std::string& request) { return runMerchantCommand(request, bag, &m, &player); }
    std::array<BagSlot, PlayerInventory::BAG_SLOTS> snapshot() const {
        std::array<BagSlot, PlayerInventory::BAG_SLOTS> a;
        std::copy(bag.bag, bag.bag + PlayerInventory::BAG_SLOTS, a.begin());
        return a;
    }
    static bool same(const BagSlot& a, const BagSlot& b) {
        return a.block == b.block && a.item == b.item && a.count == b.count;
    }
    // Compares slot by slot, so coins that moved to another slot count as a change even when the
    // total is the same.
    bool bagIs(const std::array<BagSlot, PlayerInventory::BAG_SLOTS>& a) const {
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i)
            if (!same(bag.bag[i], a[i])) return false;
        return true;
    }
    void fillBag(BlockType b, int n) {
        for (BagSlot& s : bag.bag) s = blocks(b, n);
    }
};

}  // namespace

TEST(MerchantPrice, ScaledRoundedAndAtLeastOne) {
    struct Case {
        int price;
        float mult;
        int cost;
    };
    // 1 x 0.5 and prices of zero or less come out as 1, so nothing is free. 2000000000 x 1.2 would
    // pass the int range and stops at its largest value.
    const Case cases[] = {{10, 1.2f, 12}, {1, 0.5f, 1}, {7, 1.0f, 7}, {0, 1.0f, 1},
                          {-50, 1.0f, 1}, {2000000000, 1.2f, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(merchantPrice(c.price, c.mult), c.cost) << c.price << " x " << c.mult;
}

TEST_F(Merchant, BuyPaysTheScaledPriceFromCoinSlotsInBagOrder) {
    player.orderAxis = player.lightAxis = -100.0f;  // factor 1.2
    stock(20, 0, IT_MUSHROOM, 5, 10);
    // The price is 10 x 1.2 = 12: slot 3 gives its 8 and slot 7 the other 4, which leaves 38
    // there.
    bag.bag[3] = coins(8);
    bag.bag[7] = coins(42);  // 50 in two slots
    const float xp = player.xp[TRADING];
    EXPECT_EQ(run("BUY:20"), "Bought for 12g! (+6 XP)");  // row 20 is for sale too
    EXPECT_TRUE(bag.bag[3].empty());                       // the first slot pays first
    EXPECT_EQ(bag.bag[7].count, 38);
    EXPECT_EQ(bag.countItem(IT_MUSHROOM), 1);
    EXPECT_EQ(m.shop[20].count, 4);
    EXPECT_EQ(bag.shopStock[20].count, 4);  // the screen's copy follows
    EXPECT_FLOAT_EQ(player.xp[TRADING] - xp, 6.0f);
    // The coins paid do not go into the merchant's purse.
    EXPECT_EQ(m.coins, 200);
}

TEST_F(Merchant, ATravellingMerchantSellsTheCaravanSetOfTheClockAtItsPrices) {
    struct Case {
        float clock;
        BlockType block;  // slot 0
        int blockPrice;
        ItemType item;  // slot 4
        int itemPrice;
    };
    const Case cases[] = {{10.0f, B_TORCH, 5, IT_IRON_SWORD, 35},
                          {300.0f, B_BOOKSHELF, 25, IT_MITHRIL_SWORD, 80},
                          {600.0f, B_SPELL_FORGE, 150, IT_DRAGON_HIDE, 200},
                          {900.0f, B_FIREPLACE, 80, IT_FOSSIL_SCALE, 180}};
    NPCManager npcs;
    m.kind = MobKind::Human;
    m.role = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        npcs.caravanTime = c.clock;
        npcs.refillShop(m);  // what opening the shop does
        // Clears out the goods of the previous round, so that the counts below start from 1000
        // coins and nothing else.
        for (BagSlot& b : bag.bag) b = BagSlot{};
        bag.bag[0] = coins(1000);
        const int blockCost = merchantPrice(c.blockPrice, player.shopPriceMult());
        const int itemCost = merchantPrice(c.itemPrice, player.shopPriceMult());
        // rfind from position 0 is a "starts with" test, so the XP at the end of the answer is
        // left open.
        EXPECT_EQ(run("BUY:0").rfind("Bought for " + std::to_string(blockCost) + "g!", 0), 0u);
        EXPECT_EQ(run("BUY:4").rfind("Bought for " + std::to_string(itemCost) + "g!", 0), 0u);
        EXPECT_EQ(bag.countItem(IT_COIN), 1000 - blockCost - itemCost);
        EXPECT_EQ(bag.countItem(c.item), 1);
        // Caravan goods run out: 99 of each.
        EXPECT_EQ(m.shop[0].block, c.block);
        EXPECT_EQ(m.shop[0].count, 98);
        EXPECT_EQ(m.shop[4].count, 98);
    }
}

TEST_F(Merchant, StockRunsOutExceptUnlimitedLines) {
    stock(0, B_STONE, 0, 1, 2);
    // A count of 100 marks a line that never runs down, unlike the 99 of the caravan goods.
    stock(1, B_OAK_PLANKS, 0, 100, 1);
    bag.bag[0] = coins(100);
    EXPECT_EQ(run("BUY:0"), "Bought for 2g! (+1 XP)");
    EXPECT_TRUE(m.shop[0].empty());
    EXPECT_EQ(m.shop[0].count, 0);
    EXPECT_EQ(run("BUY:0"), "Out of stock.");
    // Each unit is still paid for. Half of 1 coin is 0.5 XP, which the answer cuts to 0.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(run("BUY:1"), "Bought for 1g! (+0 XP)");
    EXPECT_EQ(m.shop[1].count, 100);
    EXPECT_EQ(bag.countItem(IT_COIN), 100 - 2 - 20);
}

TEST_F(Merchant, RefusalsChangeNothing) {
    stock(2, B_STONE, 0, 5, 30);
    // One coin short of the 28 asked.
    bag.bag[0] = coins(27);
    EXPECT_EQ(run("BUY:2"), "Need 28 coins!");  // 30 at the new player's factor 0.95
    // A full bag whose coins stay: the goods have nowhere to go.
    bag.bag[0] = coins(40);
    // Paying 28 of the 40 coins leaves 12 in slot 0, so no slot comes free, and stone cannot join
    // a stack of dirt.
    for (int i = 1; i < PlayerInventory::BAG_SLOTS; ++i) bag.bag[i] = blocks(B_DIRT, 64);
    const auto full = snapshot();
    EXPECT_EQ(run("BUY:2"), "No space in bag!");
    EXPECT_TRUE(bagIs(full));
    EXPECT_EQ(m.shop[2].count, 5);
    // Unreadable requests and rows past the list only clear the message.
    for (const char* r : {"BUY:27", "BUY:-1", "BUY:x", "BUY:", "SELL:36", "SELL:a", "HELLO"})
        EXPECT_EQ(run(r), "") << r;
    EXPECT_EQ(runMerchantCommand("BUY:2", bag, nullptr, &player), "");
    EXPECT_TRUE(bagIs(full));
}

TEST_F(Merchant, ACoinSlotThePaymentEmptiesTakesTheGoods) {
    // No slot is free until the coins are paid, so room for the goods has to be judged with the
    // payment already taken out.
    fillBag(B_DIRT, 64);
    bag.bag[17] = coins(9);  // the only coins, exactly the price
    stock(4, B_GLASS, 0, 3, 9);
    EXPECT_EQ(run("BUY:4"), "Bought for 9g! (+4 XP)");
    EXPECT_EQ(bag.bag[17].block, B_GLASS);
    EXPECT_EQ(bag.bag[17].count, 1);
    EXPECT_EQ(bag.countItem(IT_COIN), 0);
}

TEST_F(Merchant, CoinTotalsPastTheIntRange) {
    bag.bag[0] = coins(2000000000);
    bag.bag[1] = coins(2000000000);
    // Two stacks already add up to more than an int can hold, so the total needs a wider type.
    EXPECT_EQ(bag.countItem(IT_COIN), 4000000000LL);
    stock(3, B_STONE, 0, 2, 2147483647);
    // The checks on slots 0 and 1 need a price of at least 2000000000, which means a factor of
    // about 0.932 or more.
    player.orderAxis = player.lightAxis = 0.0f;
    const float mult = player.shopPriceMult();
    const int price = merchantPrice(2147483647, mult);
    EXPECT_EQ(run("BUY:3"), "Bought for " + std::to_string(price) + "g! (+" +
                                std::to_string(static_cast<int>(0.5 * price)) + " XP)");
    EXPECT_EQ(bag.countItem(IT_COIN), 4000000000LL - price);
    EXPECT_EQ(bag.bag[0].block, B_STONE);  // the first stack paid all it had
    EXPECT_EQ(bag.bag[1].count, 4000000000LL - price);
}

TEST_F(Merchant, BuyingAnItemMovesTheMarketUnlessItWasTheLastUnit) {
    MarketManager& market = MarketManager::get();
    // A copy, not a reference, since the purchase changes the market's own entry.
    const CommodityState before = market.commodities.at(IT_MUSHROOM);
    stock(0, 0, IT_MUSHROOM, 2, 3);
    bag.bag[0] = coins(50);
    run("BUY:0");
    const CommodityState& after = market.commodities.at(IT_MUSHROOM);
    EXPECT_FLOAT_EQ(after.supply, before.supply - 1.0f);
    EXPECT_FLOAT_EQ(after.demand, before.demand + 0.5f);
    EXPECT_FLOAT_EQ(after.price, before.price);  // prices move only at the market step
    run("BUY:0");                                // the last one: the row is gone
    EXPECT_FLOAT_EQ(market.commodities.at(IT_MUSHROOM).supply, before.supply - 1.0f);
    // An item the market does not list stays unlisted, so its price still
    // reads 10 rather than a new row's 0.
    stock(1, 0, IT_GOLD_INGOT, 5, 3);
    market.commodities.erase(IT_GOLD_INGOT);
    const size_t rows = market.commodities.size();
    run("BUY:1");
    EXPECT_EQ(bag.countItem(IT_GOLD_INGOT), 1);  // the sale itself went through
    // count() only looks, whereas operator[] on the map would add the very row that must not
    // appear.
    EXPECT_EQ(market.commodities.count(IT_GOLD_INGOT), 0u);
    EXPECT_EQ(market.commodities.size(), rows);
    EXPECT_FLOAT_EQ(market.priceOf(IT_GOLD_INGOT), 10.0f);
}

TEST_F(Merchant, SellTable) {
    struct Case {
        const char* name;
        int stockedPrice;  // -1: not stocked; -2: every row holds other goods
        int purse;
        const char* answer;
        int paid;
    };
    // The merchant pays half of the row's price, cut to a whole coin: 10 gives 5 and 5 gives 2.
    // Goods without a row count as priced at 4 and pay 2. A purse of 3 against 5 owed refuses the
    // sale rather than paying part of it.
    const Case cases[] = {
        {"stocked at 10", 10, 200, "Sold for 5g! (+1 XP)", 5},
        {"stocked at 5 pays 2", 5, 200, "Sold for 2g! (+0 XP)", 2},
        {"not stocked", -1, 200, "Sold for 2g! (+0 XP)", 2},
        {"no room in the stock", -2, 200, "Sold for 2g! (+0 XP)", 2},
        {"purse short", 10, 3, "Merchant is out of coins!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bag = PlayerInventory{};
        m = NPC{};
        m.coins = c.purse;
        for (int r = 0; r < 27; ++r) m.shop[r] = ShopSlot{};
        if (c.stockedPrice == -2)
            for (int r = 0; r < 27; ++r) stock(r, B_DIRT, 0, 3, 8);
        // Keeps row 0 taken, so that the first free row in the "not stocked" case is row 1.
        stock(0, B_STONE, 0, 4, 6);
        if (c.stockedPrice >= 0) stock(5, B_OAK_PLANKS, 0, 2, c.stockedPrice);
        // Puts back the dirt that the stone has just replaced, so that all 27 rows are full of
        // other goods.
        if (c.stockedPrice == -2) stock(0, B_DIRT, 0, 3, 8);
        bag.bag[9] = blocks(B_OAK_PLANKS, 12);
        EXPECT_EQ(run("SELL:9"), c.answer);
        EXPECT_EQ(bag.countItem(IT_COIN), c.paid);
        EXPECT_EQ(bag.bag[9].count, c.paid > 0 ? 11 : 12);
        EXPECT_EQ(m.coins, c.purse - c.paid);
        // A refused sale has no stock change to look at.
        if (c.paid == 0) continue;
        if (c.stockedPrice >= 0) {
            EXPECT_EQ(m.shop[5].count, 3);
        } else if (c.stockedPrice == -1) {
            EXPECT_EQ(m.shop[1].block, B_OAK_PLANKS);  // the first free row
            EXPECT_EQ(m.shop[1].count, 1);
            EXPECT_EQ(m.shopPrices[1], 4);
            EXPECT_EQ(bag.shopStock[1].block, B_OAK_PLANKS);
            EXPECT_EQ(bag.shopPrices[1], 4);
        } else {
            for (int r = 0; r < 27; ++r) EXPECT_EQ(m.shop[r].block, B_DIRT);  // the goods are gone
        }
    }
}

// A coin sold is worth one coin: it goes into the purse, stocks nothing, and
// selling coins over and over makes none.
TEST_F(Merchant, SellingACoinPaysItsWorth) {
    for (int r = 0; r < 27; ++r) m.shop[r] = ShopSlot{};
    struct Case {
        int purse;
        const char* answer;
    } cases[] = {{200, "Sold for 1g! (+0 XP)"}, {1, "Sold for 1g! (+0 XP)"}, {0, "Merchant is out of coins!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purse);
        bag = PlayerInventory{};
        bag.bag[3] = coins(10);
        m.coins = c.purse;
        // Each sale puts one coin into the purse and takes one out, so a purse of 1 lasts for all
        // five. At 0 the sale is refused: the coin offered does not count towards its own payment.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(run("SELL:3"), c.answer);
        EXPECT_EQ(bag.countItem(IT_COIN), 10);
        EXPECT_EQ(m.coins, c.purse);
        // Treated like other goods without a row, a coin would pay 2 and then be offered for sale.
        for (int r = 0; r < 27; ++r) EXPECT_FALSE(shopRowOffered(m.shop[r])) << r;
    }
    // The last coin of a slot: it leaves and comes back as the payment.
    bag = PlayerInventory{};
    bag.bag[0] = coins(1);
    m.coins = 50;
    EXPECT_EQ(run("SELL:0"), "Sold for 1g! (+0 XP)");
    EXPECT_EQ(bag.countItem(IT_COIN), 1);
}

TEST_F(Merchant, SellingNeedsRoomForTheCoins) {
    fillBag(B_DIRT, 64);
    // Selling one of 12 leaves 11 in the slot, so the payment finds no free slot and no coins to
    // join.
    bag.bag[4] = blocks(B_OAK_PLANKS, 12);
    const auto before = snapshot();
    EXPECT_EQ(run("SELL:4"), "No space for coins in bag!");
    EXPECT_TRUE(bagIs(before));
    EXPECT_EQ(m.coins, 200);
    // The last unit of a slot leaves room for its own coins.
    bag.bag[4] = blocks(B_OAK_PLANKS, 1);
    EXPECT_EQ(run("SELL:4"), "Sold for 2g! (+0 XP)");
    EXPECT_EQ(bag.bag[4].item, IT_COIN);
    EXPECT_EQ(bag.bag[4].count, 2);
    EXPECT_EQ(run("SELL:20"), "Sold for 2g! (+0 XP)");  // a full slot of dirt, coins join slot 4
    // 35 is the last slot of the bag.
    EXPECT_EQ(run("SELL:35"), "Sold for 2g! (+0 XP)");
    bag.bag[6] = BagSlot{};
    EXPECT_EQ(run("SELL:6"), "Slot is empty.");
}

TEST_F(Merchant, TwoRequestsInOnePollAreTwoTrades) {
    stock(0, B_STONE, 0, 10, 3);
    bag.bag[0] = coins(10);
    bag.bag[1] = blocks(B_OAK_PLANKS, 2);
    // The two equal purchases must not be merged, and the requests run in queue order, so the
    // sale's answer is the one that stays.
    bag.tradeRequests = {"BUY:0", "COLLECT_BTC:1", "BUY:0", "SELL:1"};
    answerMerchantRequests(bag, &m, &player);
    EXPECT_EQ(bag.countItem(IT_COIN), 10 - 3 - 3 + 2);
    EXPECT_EQ(m.shop[0].count, 8);
    EXPECT_EQ(bag.tradeMessage, "Sold for 2g! (+0 XP)");
    EXPECT_EQ(bag.tradeRequests, (std::vector<std::string>{"COLLECT_BTC:1"}));  // not the merchant's
}

TEST(MerchantTradeStep, TradesWithTheOpenShopsNpc) {
    NPCManager npcs;
    NPC keeper;
    keeper.hasShop = true;
    keeper.shop[0] = ShopSlot{B_STONE, 0, 10};
    keeper.shopPrices[0] = 4;
    const NpcId id = npcs.admit(keeper);
    PlayerInventory bag;
    bag.shopOpen = bag.merchantShopOpen = true;
    bag.bag[0] = coins(20);
    bag.tradeRequests = {"BUY:0", "BUY:0"};
    g_npcs = &npcs;
    g_playerInv = &bag;
    g_npcShopTarget = id;
    answerOpenMerchantTrade();
    // The trade works on the manager's NPC, so the stock is read through the id and not from
    // keeper.
    EXPECT_EQ(npcs.find(id)->shop[0].count, 8);
    EXPECT_EQ(bag.countItem(IT_COIN), 20 - 4 - 4);  // no player: factor 1
    EXPECT_TRUE(bag.tradeRequests.empty());
    // A merchant that is gone answers nothing and moves nothing.
    g_npcShopTarget = id + 1000;
    bag.tradeRequests = {"BUY:0"};
    answerOpenMerchantTrade();
    EXPECT_EQ(bag.tradeMessage, "");
    EXPECT_EQ(bag.countItem(IT_COIN), 12);
    // The globals point at locals of this test and must not outlive them.
    g_npcs = nullptr;
    g_playerInv = nullptr;
    g_npcShopTarget = 0;
}
