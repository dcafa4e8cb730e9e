// A trade between a host and a joined player, each a real endpoint on
// loopback, driven by presses on each side's trade window. Both machines
// live in this process: each one's trade state is swapped in while its
// window or its packet handler acts.
#include <gtest/gtest.h>

#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "net/trade/trade_offer.h"
#include "items/player_inventory.h"
#include "net/loopback.h"
#include "ui/panels/trade_panel.h"

namespace {

struct Machine {
    Network* net = nullptr;
    PlayerInventory bag;
    float xp = 0.0f;
    int received = 0;  // trade packets its handler saw
    int depth = 0;
    bool open = false, myConf = false, theirConf = false, sent = false;
    uint32_t peer = 0;
    std::array<TradeSlot, 8> mine{}, theirs{};
    std::array<int32_t, 8> bagIdx{-1, -1, -1, -1, -1, -1, -1, -1};

    TradeContext ctx() {
        TradeContext c;
        c.localId = net->localId;
        c.bag = &bag;
        c.addTradingXp = [this](float x) { xp += x; };
        c.send = [this](const PktTradeOffer& p) { net->sendTradeOffer(p); };
        return c;
    }
    // Runs f with this machine's trade state; a send that comes back to
    // this machine's own handler runs inside the same turn.
    template <class F>
    void act(F&& f) {
        if (depth++ == 0) {
            g_tradeOpen = open;
            g_tradePeer = peer;
            g_tradeMySlots = mine;
            g_tradeTheirSlots = theirs;
            g_tradeMyBagIdx = bagIdx;
            g_tradeMyConfirmed = myConf;
            g_tradeTheirConfirmed = theirConf;
            g_tradeExecuteSent = sent;
        }
        f(ctx());
        if (--depth == 0) {
            open = g_tradeOpen;
            peer = g_tradePeer;
            mine = g_tradeMySlots;
            theirs = g_tradeTheirSlots;
            bagIdx = g_tradeMyBagIdx;
            myConf = g_tradeMyConfirmed;
            theirConf = g_tradeTheirConfirmed;
            sent = g_tradeExecuteSent;
        }
    }
    void listen() {
        net->hooks.tradeOfferHandler = [this](const PktTradeOffer& p) {
            ++received;
            act([&](const TradeContext& c) { applyTradeOffer(p, c); });
        };
    }
    // A press on this machine's window at a point of it (y from the bottom).
    void press(const PmBtn& b, int button = 0) {
        ClickEvent ev;
        ev.button = button;
        ev.action = 1;
        ev.fbW = 1280;
        ev.fbH = 720;
        ev.cx = b.x + b.w / 2;
        ev.cy = 720 - (b.y + b.h / 2);
        act([&](const TradeContext& c) { tradePanelPress(ev, c); });
    }
    int64_t blocks(BlockType t) const {
        int64_t n = 0;
        for (const BagSlot& s : bag.bag)
            if (s.item == IT_NONE && s.block == t) n += s.count;
        return n;
    }
    int64_t coins() const { return bag.countItem(IT_COIN); }
};

struct LoopbackTrade : ::testing::Test {
    Loopback lb{"Ann"};
    Machine ann, bob;
    const TradePanelLayout l = tradePanelLayout(1280, 720);

    void SetUp() override {
        Network& joined = lb.join("Bob");
        ASSERT_TRUE(lb.pumpUntil([&] { return joined.localId != 0 && lb.host.remotePlayers.size() == 1; }));
        ann.net = &lb.host;
        bob.net = &joined;
        ann.listen();
        bob.listen();
        ann.bag.bag[0].block = B_PLANKS;
        ann.bag.bag[0].count = 10;
        bob.bag.bag[4].item = IT_COIN;
        bob.bag.bag[4].count = 3;
        ann.act([&](const TradeContext& c) { openTradeWith(bob.net->localId, c); });
        bob.act([&](const TradeContext& c) { openTradeWith(ann.net->localId, c); });
        ann.press(l.bagCell(0));
        bob.press(l.bagCell(4));
        ASSERT_TRUE(lb.pumpUntil([&] { return ann.theirs[0].count == 3 && bob.theirs[0].count == 10; }));
    }
    void TearDown() override { g_tradeOpen = false; }
    // Lets every packet in flight arrive.
    void settle() {
        lb.pumpUntil([] { return false; }, 0.3);
    }
};

}  // namespace

TEST_F(LoopbackTrade, BothConfirmAndEachBagChangesOnce) {
    ann.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.theirConf; }));
    bob.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return !ann.open && !bob.open; }));
    settle();
    EXPECT_EQ(ann.blocks(B_PLANKS), 0);
    EXPECT_EQ(ann.coins(), 3);
    EXPECT_EQ(bob.blocks(B_PLANKS), 10);
    EXPECT_EQ(bob.coins(), 0);
    EXPECT_FLOAT_EQ(ann.xp, 5.0f);
    EXPECT_FLOAT_EQ(bob.xp, 3.0f + 5.0f);
}

TEST_F(LoopbackTrade, TheSecondConfirmersClosedWindowStillTakesTheAnswer) {
    ann.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.theirConf; }));
    bob.press(l.confirm());
    EXPECT_FALSE(bob.open) << "closed at once, before Ann's answer could arrive";
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.coins() == 0 && !ann.open; }));
    settle();
    EXPECT_EQ(ann.blocks(B_PLANKS), 0);
    EXPECT_EQ(ann.coins(), 3);
    EXPECT_EQ(bob.blocks(B_PLANKS), 10);
    EXPECT_EQ(bob.coins(), 0);
}

TEST_F(LoopbackTrade, AChangedOfferVoidsThePartnersConfirmation) {
    bob.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return ann.theirConf; }));
    // Ann takes her planks back and offers nothing: Bob never agreed to that.
    ann.press(l.mySlot(0), 1);
    ASSERT_TRUE(lb.pumpUntil([&] { return !bob.myConf && !ann.theirConf; }));
    EXPECT_EQ(bob.theirs[0].count, 0) << "Bob's window shows the offer as it stands";
    // Ann's confirm is now only a confirmation: nothing executes.
    ann.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.theirConf; }));
    settle();
    EXPECT_TRUE(ann.open);
    EXPECT_TRUE(bob.open);
    EXPECT_EQ(ann.blocks(B_PLANKS), 10);
    EXPECT_EQ(bob.coins(), 3);
    EXPECT_EQ(ann.coins() + bob.coins(), 3);
    EXPECT_FLOAT_EQ(ann.xp + bob.xp, 0.0f);
}

TEST_F(LoopbackTrade, CancelClosesThePartnersWindow) {
    bob.press(l.cancel());
    ASSERT_TRUE(lb.pumpUntil([&] { return !ann.open; }));
    EXPECT_FALSE(bob.open);
}

// A third player who writes its own bytes: forged senders, every state, a
// cut packet. The host names the real sender, so none of it reaches the
// open trade, which still completes as agreed.
TEST_F(LoopbackTrade, AHostilePlayerCannotTouchAnotherPairsTrade) {
    uint32_t eveId = 0;
    RawPlayer& eve = lb.rawJoined("Eve", &eveId);
    ASSERT_NE(eveId, 0u);
    ann.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.theirConf; }));
    const int annSeen = ann.received, bobSeen = bob.received;

    std::vector<Bytes> abuse;
    for (uint8_t state = 0; state <= 5; ++state)
        for (const auto& [from, to] : {std::pair{bob.net->localId, ann.net->localId}, std::pair{0u, bob.net->localId}}) {
            PktTradeOffer p;
            p.from = from;
            p.to = to;
            p.state = state;
            p.mine[0] = {IT_COIN, 60000};
            p.theirs = state == 2 ? (to == 0 ? ann.mine : bob.mine) : p.theirs;
            abuse.push_back(encodeTradeOffer(p));
        }
    Bytes cut = abuse.front();
    cut.resize(40);
    abuse.push_back(cut);
    for (const Bytes& b : abuse) eve.send(b);
    // States 0..4 pass the host (to each of the two, and the host's own
    // handler sees those to Bob too); state 5 and the cut packet do not.
    ASSERT_TRUE(lb.pumpUntil([&] { return ann.received + bob.received >= annSeen + bobSeen + 15; }));
    settle();
    EXPECT_TRUE(ann.open && bob.open);
    EXPECT_TRUE(ann.myConf);
    EXPECT_TRUE(bob.theirConf);
    EXPECT_FALSE(ann.theirConf);
    EXPECT_EQ(ann.theirs[0], (TradeSlot{IT_COIN, 3}));
    EXPECT_EQ(bob.theirs[0], (TradeSlot{static_cast<uint16_t>(TRADE_BLOCK_BASE + B_PLANKS), 10}));
    EXPECT_EQ(ann.coins() + bob.coins(), 3);

    bob.press(l.confirm());
    ASSERT_TRUE(lb.pumpUntil([&] { return !ann.open && !bob.open; }));
    settle();
    EXPECT_EQ(ann.coins(), 3);
    EXPECT_EQ(bob.blocks(B_PLANKS), 10);
    EXPECT_EQ(ann.blocks(B_PLANKS) + bob.coins(), 0);
}
