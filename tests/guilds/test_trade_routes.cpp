// Trade routes, blockades, the trade period and Trade Post owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/guild_registry.h"
#include "guilds/reputation.h"

namespace {
const glm::vec3 TRADE_ROUTES_GOLD{1.0f, 0.8f, 0.0f};

struct Trade : ::testing::Test {
    GuildManager& gm = GuildManager::get();
    int coins = 0;

    void SetUp() override {
        reset();
        for (const char* id : {"A", "B", "C"})
            EXPECT_EQ(gm.createGuild(std::string("leader of ") + id, id, TRADE_ROUTES_GOLD), "");
    }
    void TearDown() override { reset(); }
    void reset() {
        gm.guilds.clear();
        gm.tradeRoutes.clear();
        gm.tradePosts.clear();
        gm.tradeTimer = 0.0f;
        gm.random = guildRand;
        Reputation::get().entries.clear();
    }
    Guild& guild(const std::string& id) { return *gm.findById(id); }
    TradeRoute& route(size_t i = 0) { return gm.tradeRoutes.at(i); }
    // One whole trade period.
    void period() { gm.tickTradeRoutes(TRADE_PERIOD_SECONDS, coins); }
    void link(const char* from, const char* to) {
        ASSERT_EQ(gm.addTradeAgreement(from, to, TRADE_FOOD_PER_DAY, TRADE_COIN_PER_DAY), "");
    }
};
}  // namespace

TEST_F(Trade, CreatingAndBlockadingTable) {
    struct Case {
        const char* what;
        std::string answer;
        std::string expected;
    };
    const Case cases[] = {
        {"self", gm.addTradeAgreement("A", "A", 10, 5), "Cannot trade with self."},
        {"self before lookup", gm.addTradeAgreement("Z", "Z", 10, 5), "Cannot trade with self."},
        {"no supplier", gm.addTradeAgreement("Z", "Y", 10, 5), "Supplier guild not found: Z"},
        {"no receiver", gm.addTradeAgreement("A", "Y", 10, 5), "Receiver guild not found: Y"},
        {"first", gm.addTradeAgreement("A", "B", 10, 5), ""},
        {"duplicate", gm.addTradeAgreement("A", "B", 3, 1), "Trade agreement already exists."},
        {"reverse", gm.addTradeAgreement("B", "A", 10, 5), ""},
        {"no route", gm.blockadeRoute("A", "C", "Ann", 120.0f), "No trade route found between A and C."},
        {"blockade", gm.blockadeRoute("A", "B", "Ann", 120.0f), ""},
        {"second blockade", gm.blockadeRoute("A", "B", "Bob", 300.0f), "Route is already blockaded by Ann."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
    ASSERT_EQ(gm.tradeRoutes.size(), 2u);
    EXPECT_EQ(route(0).supplierId, "A");
    EXPECT_EQ(route(0).receiverId, "B");
    EXPECT_EQ(route(0).foodPerDay, 10);  // the duplicate changed nothing
    EXPECT_EQ(route(0).coinPerDay, 5);
    // The second blockade kept the first blockader and time.
    EXPECT_EQ(route(0).status, TradeRouteStatus::BLOCKADED);
    EXPECT_EQ(route(0).blockader, "Ann");
    EXPECT_FLOAT_EQ(route(0).blockadeTimer, 120.0f);
    EXPECT_EQ(route(1).status, TradeRouteStatus::ACTIVE);

    // Lifting the reverse direction changes nothing; lifting the route ends it.
    gm.liftBlockade("B", "A");
    EXPECT_EQ(route(0).status, TradeRouteStatus::BLOCKADED);
    EXPECT_EQ(route(1).status, TradeRouteStatus::ACTIVE);
    gm.liftBlockade("A", "B");
    EXPECT_EQ(route(0).status, TradeRouteStatus::ACTIVE);
    EXPECT_EQ(route(0).blockader, "");
    EXPECT_FLOAT_EQ(route(0).blockadeTimer, 0.0f);
    gm.liftBlockade("A", "C");  // no route: nothing happens
}

TEST_F(Trade, ABlockadePeriodPaysTheTaxThenTheRouteTradesAgain) {
    link("A", "B");
    ASSERT_EQ(gm.blockadeRoute("A", "B", "Player", TRADE_BLOCKADE_SECONDS), "");
    coins = 2;
    period();
    EXPECT_EQ(coins, 7);
    EXPECT_EQ(guild("A").wealth, 95);
    EXPECT_EQ(guild("A").food, 50);  // nothing moved
    EXPECT_EQ(guild("B").food, 40);
    EXPECT_FLOAT_EQ(guild("B").influence, 0.0f);
    EXPECT_EQ(route().status, TradeRouteStatus::BLOCKADED);

    period();  // the blockade runs out and the route trades in the same period
    EXPECT_EQ(coins, 7);
    EXPECT_EQ(route().status, TradeRouteStatus::ACTIVE);
    EXPECT_EQ(route().blockader, "");
    EXPECT_FLOAT_EQ(route().blockadeTimer, 0.0f);
    EXPECT_EQ(guild("A").food, 40);
    EXPECT_EQ(guild("B").food, 50);
    EXPECT_EQ(guild("A").wealth, 100);
    EXPECT_FLOAT_EQ(guild("B").influence, 2.0f);

    // The supplier's wealth is floored at 0 under a blockade.
    guild("A").wealth = 3;
    ASSERT_EQ(gm.blockadeRoute("A", "B", "Player", TRADE_BLOCKADE_SECONDS), "");
    period();
    EXPECT_EQ(guild("A").wealth, 0);
    EXPECT_EQ(coins, 12);
}

TEST_F(Trade, ASupplierGivesWhatItHas) {
    link("A", "B");
    guild("A").food = 3;
    period();
    EXPECT_EQ(guild("A").food, 0);
    EXPECT_EQ(guild("B").food, 53);
    EXPECT_EQ(guild("A").wealth, 105);
    EXPECT_FLOAT_EQ(guild("B").influence, 2.0f);
    EXPECT_EQ(coins, 0);  // trade pays the supplier, not the player
    period();  // an empty larder still earns its coin
    EXPECT_EQ(guild("B").food, 53);
    EXPECT_EQ(guild("A").wealth, 110);
}

TEST_F(Trade, AStarvingReceiverUnderBlockade) {
    struct Case {
        int population;
        float influence;
        int populationAfter;
        float influenceAfter;
    };
    const Case cases[] = {
        {1, 3.0f, 1, 3.0f},  // the last colonist stays, and so does the influence
        {4, 3.0f, 3, 0.0f},
        {4, 9.0f, 3, 4.0f},
    };
    link("A", "B");
    for (const Case& c : cases) {
        Guild& b = guild("B");
        b.food = 10;
        b.population = c.population;
        b.influence = c.influence;
        ASSERT_EQ(gm.blockadeRoute("A", "B", "Player", TRADE_BLOCKADE_SECONDS), "");
        period();
        EXPECT_EQ(b.food, 0) << c.population;
        EXPECT_EQ(b.population, c.populationAfter) << c.population;
        EXPECT_FLOAT_EQ(b.influence, c.influenceAfter) << c.population;
        gm.liftBlockade("A", "B");
    }
    // A fed receiver loses only its food.
    guild("B").food = 25;
    guild("B").population = 4;
    ASSERT_EQ(gm.blockadeRoute("A", "B", "Player", TRADE_BLOCKADE_SECONDS), "");
    period();
    EXPECT_EQ(guild("B").food, 15);
    EXPECT_EQ(guild("B").population, 4);
}

TEST_F(Trade, OnePeriodPerCall) {
    link("A", "B");
    gm.tickTradeRoutes(300.0f, coins);
    EXPECT_FLOAT_EQ(gm.tradeTimer, 180.0f);
    EXPECT_EQ(guild("B").food, 60);
    gm.tickTradeRoutes(0.0f, coins);  // the remainder runs the next period
    EXPECT_FLOAT_EQ(gm.tradeTimer, 60.0f);
    EXPECT_EQ(guild("B").food, 70);
    gm.tickTradeRoutes(59.0f, coins);
    EXPECT_EQ(guild("B").food, 70);
    gm.tickTradeRoutes(1.0f, coins);
    EXPECT_EQ(guild("B").food, 80);
    EXPECT_FLOAT_EQ(gm.tradeTimer, 0.0f);
}

TEST_F(Trade, SuspendedRoutesAndMissingGuilds) {
    link("A", "B");
    link("B", "C");
    route(0).status = TradeRouteStatus::SUSPENDED;
    period();
    EXPECT_EQ(guild("A").food, 50);  // the suspended route is skipped
    EXPECT_EQ(guild("B").food, 40);  // B -> C still trades
    EXPECT_EQ(guild("C").food, 60);
    // A suspended route can be blockaded.
    EXPECT_EQ(gm.blockadeRoute("A", "B", "Player", TRADE_BLOCKADE_SECONDS), "");

    // A route whose guild is gone trades nothing, but its blockade tax is paid.
    gm.guilds.erase(gm.guilds.begin());  // A
    period();
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(guild("B").food, 20);  // 10 to C, 10 to the blockade
    gm.liftBlockade("A", "B");
    period();
    EXPECT_EQ(guild("B").food, 10);  // only B -> C
}

TEST_F(Trade, TradePostsOnePerBlock) {
    const glm::ivec3 p{1, 60, -3}, q{2, 60, -3}, r{1, 61, -3};
    gm.registerTradePost("A", p);
    gm.registerTradePost("B", q);
    gm.registerTradePost("C", p);  // replaces A's, and goes to the end
    ASSERT_EQ(gm.tradePosts.size(), 2u);
    EXPECT_EQ(gm.tradePosts[0].guildId, "B");
    EXPECT_EQ(gm.tradePosts[1].guildId, "C");
    EXPECT_EQ(gm.tradePosts[1].pos, p);
    ASSERT_TRUE(gm.tradePostAt(p));
    EXPECT_EQ(gm.tradePostAt(p)->guildId, "C");
    EXPECT_FALSE(gm.tradePostAt(r));
    gm.removeTradePost(r);  // none there: nothing happens
    EXPECT_EQ(gm.tradePosts.size(), 2u);
    gm.removeTradePost(p);
    ASSERT_EQ(gm.tradePosts.size(), 1u);
    EXPECT_EQ(gm.tradePosts[0].pos, q);
}

// The frame advances trade once a frame; the colony step must not do it again.
TEST_F(Trade, TheColonyStepLeavesTheTradeClockAlone) {
    link("A", "B");
    gm.random = [] { return 1; };
    for (int f = 0; f < 240 * 60; ++f) gm.tickColony(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(gm.tradeTimer, 0.0f);
    EXPECT_EQ(route().status, TradeRouteStatus::ACTIVE);
    // The colony steps ran (each guild ate), and no trade moved food or coin:
    // supplier and receiver stand where the untouched third guild stands.
    EXPECT_LT(guild("C").food, 50);
    for (const char* id : {"A", "B"}) {
        EXPECT_EQ(guild(id).food, guild("C").food) << id;
        EXPECT_EQ(guild(id).wealth, guild("C").wealth) << id;
        EXPECT_FLOAT_EQ(guild(id).influence, guild("C").influence) << id;
    }
}

TEST_F(Trade, StatusLabels) {
    EXPECT_STREQ(tradeStatusLabel(TradeRouteStatus::ACTIVE), "ACTIVE");
    EXPECT_STREQ(tradeStatusLabel(TradeRouteStatus::BLOCKADED), "BLOCKADED");
    EXPECT_STREQ(tradeStatusLabel(TradeRouteStatus::SUSPENDED), "SUSPENDED");
    EXPECT_STREQ(tradeStatusLabel(static_cast<TradeRouteStatus>(9)), "SUSPENDED");
}
