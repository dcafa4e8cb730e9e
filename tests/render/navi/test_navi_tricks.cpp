// The frame's guide-and-coin step: which trick the guide plays on the
// player's events, the companions' emotes, and the coin rate from the market.
#include <gtest/gtest.h>

#include "npc/guide/navi_and_coin.h"
#include "core/game_globals.h"
#include "guilds/market.h"
#include "items/player.h"
#include "npc/guide/navi.h"
#include "npc/npc_manager.h"

namespace {

// Drives NaviCoinStep by hand, one call per simulated frame, and checks what it leaves in the
// guide, the NPCs and the coin globals. Each trick test keeps one step object, so what the step
// remembers between frames, such as the level total or the low-health state, carries from call to
// call. Fixed random functions make the rolls predictable. The price tests go through the
// process-wide market instead, so their fixture puts its rows back afterwards.
struct Tricks : ::testing::Test {
    Navi navi;
    Player player;
    NaviCoinStep step;
    void SetUp() override {
        step.random = [] { return 0; };
        step.idleTimer = 1000.0f;  // no idle trick unless a test asks
    }
    // One frame of the trick rules; the trick it started (0 none).
    int frame() {
        // Clearing the field first makes a trick left over from the previous call read as none.
        navi.trick = 0;
        step.tricks(0.016f, navi, &player, nullptr, nullptr);
        return navi.trick;
    }
};

TEST_F(Tricks, TwoLevelsInOneFrameGiveOneLevelTrick) {
    EXPECT_EQ(frame(), 0);  // the first frame only learns the total
    player.level[0] += 1;
    player.level[3] += 1;
    EXPECT_EQ(frame(), 2);
    EXPECT_FLOAT_EQ(navi.trickDuration, 3.0f);
    EXPECT_EQ(frame(), 0);
    // One skill up and another down by less still counts as a rise.
    player.level[1] += 2;
    player.level[2] -= 1;
    EXPECT_EQ(frame(), 2);
}

TEST_F(Tricks, LowHealthStartsItsTrickOnceUntilHealthRecovers) {
    player.maxHp = 100.0f;
    // The rows run in order on one step, each relying on the state the earlier ones left. Of 100
    // health, 20 starts trick 9, while 15 and 24.9 stay silent because health has not recovered
    // yet. Exactly 25 re-arms it, so the next 20 starts it again. Zero health gives trick 4
    // instead.
    const struct {
        float hp;
        int trick;
    } rows[] = {{30.0f, 0}, {20.0f, 9}, {15.0f, 0}, {24.9f, 0}, {25.0f, 0}, {20.0f, 9}, {0.0f, 4}, {10.0f, 9}};
    for (const auto& r : rows) {
        player.hp = r.hp;
        EXPECT_EQ(frame(), r.trick) << r.hp;
    }
}

TEST_F(Tricks, IdleTricksComeFromThePoolEveryTwelveToTwentyEightSeconds) {
    step.idleTimer = 0.0f;
    EXPECT_EQ(frame(), 1);  // the pool's first trick, for its length
    EXPECT_FLOAT_EQ(navi.trickDuration, 2.5f);
    EXPECT_FLOAT_EQ(step.idleTimer, 12.0f);
    // The largest int pushes the wait to its upper end, 12 + 16 = 28 s, where a roll of 0 gave 12.
    step.random = [] { return 2147483647; };
    step.idleTimer = 0.0f;
    frame();
    EXPECT_NEAR(step.idleTimer, 28.0f, 1e-3f);
    EXPECT_EQ(navi.trick, 7);  // 2147483647 % 6 == 1: the pool's second trick
}

TEST_F(Tricks, AHostileWithinTwelveBlocksAlarmsTheGuideEveryThreeSeconds) {
    NPCManager m;
    NPC wolf;
    wolf.kind = MobKind::Wolf;
    wolf.pos = glm::vec3(5.0f, 40.0f, 0.0f);
    m.admit(wolf);
    const glm::vec3 eye(0.0f, 40.0f, 0.0f);
    navi.trick = 0;
    // With a null player only the alarm can fire here. The wolf is 5 blocks away, but 2.9 s falls
    // short of the period until the next 0.1 s completes it.
    step.tricks(2.9f, navi, nullptr, &m, &eye);
    EXPECT_EQ(navi.trick, 0);
    step.tricks(0.1f, navi, nullptr, &m, &eye);
    EXPECT_EQ(navi.trick, 9);
    EXPECT_FLOAT_EQ(navi.trickDuration, 2.5f);
}

TEST_F(Tricks, OnlyThePlayersLivingCompanionsEmote) {
    NPCManager m;
    NPC mine, theirs, gone;
    mine.isCompanion = theirs.isCompanion = gone.isCompanion = true;
    mine.owner = 0, theirs.owner = 1, gone.owner = 0;
    gone.dead = true;
    const NpcId a = m.admit(mine), b = m.admit(theirs), c = m.admit(gone);
    step.random = [] { return 4; };
    step.companionEmotes(0.016f, &m);
    // A roll of 4 gives emote 5; the + 1 keeps a roll from landing on 0, which means no emote.
    EXPECT_EQ(m.find(a)->emote, 4 % 9 + 1);
    EXPECT_FLOAT_EQ(m.find(a)->emoteTimer, 3.0f);
    EXPECT_EQ(m.find(b)->emote, 0);
    EXPECT_EQ(m.find(c)->emote, 0);
    // Cleared by hand so that a second roll within the wait would show.
    m.find(a)->emote = 0;
    step.companionEmotes(0.016f, &m);  // the next roll waits 5 to 13 s
    EXPECT_EQ(m.find(a)->emote, 0);
}

// Market, rate and history are global, so a test that left them changed would affect later ones.
struct CoinPrice : ::testing::Test {
    std::unordered_map<int, CommodityState> saved;
    void SetUp() override {
        saved = MarketManager::get().commodities;
        g_vcHistory.clear();
    }
    void TearDown() override {
        MarketManager::get().commodities = saved;
        g_vcHistory.clear();
        g_coinsPerBtc = 1000.0;
        g_btcPerCoin = 0.001;
    }
    // Replaces the market rows, pricing each item at its base price times the factor.
    static void basketAt(double factor) {
        const struct {
            int item;
            double ref;
        } basket[] = {{101, 120.0}, {97, 50.0}, {2, 25.0}, {124, 500.0}, {8, 15.0}, {150, 4.0}, {26, 1.0}, {98, 50.0}};
        auto& rows = MarketManager::get().commodities;
        rows.clear();
        for (const auto& b : basket) {
            CommodityState s;
            s.basePrice = static_cast<float>(b.ref);
            s.price = static_cast<float>(b.ref * factor);
            rows[b.item] = s;
        }
    }
};

TEST_F(CoinPrice, TheBasketSetsTheRateWithinItsClamps) {
    // The rate follows the factor: 2 gives 2000. Factor 0.001 would give 1 and is held at 10; 500
    // would give 500000 and is held at 100000.
    const struct {
        double factor;  // < 0: no market rows at all
        double rate;
    } rows[] = {{1.0, 1000.0}, {-1.0, 816.5}, {2.0, 2000.0}, {0.001, 10.0}, {500.0, 100000.0}};
    for (const auto& r : rows) {
        if (r.factor < 0) MarketManager::get().commodities.clear();
        else basketAt(r.factor);
        EXPECT_NEAR(coinRateFromMarket(MarketManager::get()), r.rate, 1e-6 * r.rate) << r.factor;
    }
}

TEST_F(CoinPrice, EveryTwentySecondsTheRateGoesIntoTheGlobalsAndTheHistory) {
    basketAt(1.0);
    NaviCoinStep step;
    step.coinPrice(0.016f, MarketManager::get());  // the first frame steps at once
    EXPECT_DOUBLE_EQ(g_coinsPerBtc, 1000.0);
    EXPECT_DOUBLE_EQ(g_btcPerCoin, 0.001);
    basketAt(2.0);
    step.coinPrice(19.5f, MarketManager::get());
    EXPECT_EQ(g_vcHistory.size(), 1u);
    step.coinPrice(0.5f, MarketManager::get());
    ASSERT_EQ(g_vcHistory.size(), 2u);
    EXPECT_NEAR(g_coinsPerBtc, 2000.0, 1e-6);
    EXPECT_NEAR(g_btcPerCoin, 0.0005, 1e-12);
    g_vcHistory.clear();
    // Each 20 s call completes a period and adds one entry, one more in total than the history
    // keeps.
    for (int i = 0; i < 41; ++i) {
        basketAt(1.0 + i);
        step.coinPrice(20.0f, MarketManager::get());
    }
    ASSERT_EQ(g_vcHistory.size(), 40u);
    EXPECT_NEAR(g_vcHistory.front(), 2000.0, 1e-6);  // the first of the 41 has gone
    EXPECT_NEAR(g_vcHistory.back(), 41000.0, 1e-6);
}

}  // namespace
