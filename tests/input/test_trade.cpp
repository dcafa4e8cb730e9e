// The player-to-player exchange as two machines run it: each side's state and
// bag, the packets between them passed by hand as the host relays them.
#include <gtest/gtest.h>

#include <deque>

#include "input/panel_state.h"
#include "net/trade/trade_state.h"
#include "items/player_inventory.h"

namespace {

// Runs a trade between separate machines inside one process, although the trade code keeps its
// state in globals. Each Side holds one machine's copy of those globals; act swaps the copy in,
// runs a trade function and stores the result back. Packets sent meanwhile only join a shared
// queue, and deliver later applies them in order. Between confirming and delivering, a test can
// therefore alter the queue or a bag and then check that goods and coins are neither made nor
// lost.
constexpr uint16_t PLANKS = TRADE_BLOCK_BASE + B_PLANKS;
constexpr uint16_t COIN = IT_COIN;

// The trade globals of one machine, swapped in while it acts.
struct Side {
    uint32_t id = 0;
    PlayerInventory bag;
    float xp = 0.0f;
    // Not owned: all three sides point at the fixture's one queue, and it must be set before a
    // context sends anything.
    std::deque<PktTradeOffer>* wire = nullptr;
    bool open = false;
    uint32_t peer = 0;
    std::array<TradeSlot, 8> mine{}, theirs{};
    // For each of this side's offered slots, the bag slot it came from, with -1 for none.
    std::array<int32_t, 8> bagIdx{-1, -1, -1, -1, -1, -1, -1, -1};
    bool myConf = false, theirConf = false, sent = false;

    // Must cover the same globals as save. One missing from either would leak from the side that
    // acted last into the next.
    void load() {
        g_tradeOpen = open;
        g_tradePeer = peer;
        g_tradeMySlots = mine;
        g_tradeTheirSlots = theirs;
        g_tradeMyBagIdx = bagIdx;
        g_tradeMyConfirmed = myConf;
        g_tradeTheirConfirmed = theirConf;
        g_tradeExecuteSent = sent;
    }
    void save() {
        open = g_tradeOpen;
        peer = g_tradePeer;
        mine = g_tradeMySlots;
        theirs = g_tradeTheirSlots;
        bagIdx = g_tradeMyBagIdx;
        myConf = g_tradeMyConfirmed;
        theirConf = g_tradeTheirConfirmed;
        sent = g_tradeExecuteSent;
    }
    TradeContext ctx() {
        TradeContext c;
        c.localId = id;
        c.bag = &bag;
        c.addTradingXp = [this](float x) { xp += x; };
        // Sending only queues the packet. Applying it here would load another side's globals in
        // the middle of this side's act.
        c.send = [this](const PktTradeOffer& p) { wire->push_back(p); };
        return c;
    }
    // The callable has to return a value, since the result is held until save has run; that is why
    // callers with nothing to report return 0. Calls must not be nested, because the inner load
    // would overwrite globals the outer call has not saved yet.
    template <class F>
    auto act(F&& f) {
        load();
        auto r = f(ctx());
        save();
        return r;
    }
    // Puts the whole bag slot into the first free trade slot and leaves the bag as it is. No
    // packet goes out, so the partner learns of the offer only through a later one, such as the
    // confirmation. With all eight slots taken nothing happens.
    void offer(int bagSlot) {
        act([&](const TradeContext&) {
            const BagSlot& b = bag.bag[bagSlot];
            for (int k = 0; k < 8; ++k)
                if (g_tradeMySlots[k].count == 0) {
                    // One number carries both kinds: an item goes as its own id, a block as its
                    // type added to TRADE_BLOCK_BASE.
                    g_tradeMySlots[k] = {static_cast<uint16_t>(b.item != IT_NONE ? b.item : TRADE_BLOCK_BASE + b.block),
                                         static_cast<uint16_t>(b.count)};
                    g_tradeMyBagIdx[k] = bagSlot;
                    break;
                }
            return 0;
        });
    }
    int64_t blocks(BlockType t) const {
        int64_t n = 0;
        for (const BagSlot& s : bag.bag)
            if (s.item == IT_NONE && s.block == t) n += s.count;
        return n;
    }
    int64_t coins() const { return bag.countItem(IT_COIN); }
};

struct Trade : ::testing::Test {
    std::deque<PktTradeOffer> wire;  // what the host passes on, in order
    Side ann, bob, cid;

    // Also called by hand between the rows of the abuse test. It rewrites only Ann's bag slot 0
    // and Bob's slot 4; other bag slots and the experience keep what they had.
    void SetUp() override {
        for (Side* s : {&ann, &bob, &cid}) s->wire = &wire;
        ann.id = 1;
        bob.id = 2;
        cid.id = 3;
        ann.bag.bag[0] = BagSlot{};
        ann.bag.bag[0].block = B_PLANKS;
        ann.bag.bag[0].count = 10;
        bob.bag.bag[4].item = IT_COIN;
        bob.bag.bag[4].count = 3;
        // Ann asks, Bob's window opens towards her.
        ann.act([&](const TradeContext& c) { openTradeWith(bob.id, c); return 0; });
        bob.act([&](const TradeContext& c) { openTradeWith(ann.id, c); return 0; });
        ann.offer(0);
        bob.offer(4);
    }
    // Clearing the open flag is enough here, as the next load overwrites the other trade globals.
    void TearDown() override { g_tradeOpen = false; }
    Side& byId(uint32_t id) { return id == 1 ? ann : id == 2 ? bob : cid; }
    // The host passes each packet to its target (and a non-zero state back
    // to its sender, whose copy changes nothing).
    int deliver() {
        // Counts only the packets the target accepted; what the sender makes of its own copy is
        // not counted. The loop runs until the queue is empty, so answers sent while a packet is
        // applied are delivered in the same call.
        int moved = 0;
        while (!wire.empty()) {
            // Copied before the pop, which would destroy the element while it is still needed for
            // both sides.
            const PktTradeOffer p = wire.front();
            wire.pop_front();
            moved += byId(p.to).act([&](const TradeContext& c) { return applyTradeOffer(p, c) ? 1 : 0; });
            byId(p.from).act([&](const TradeContext& c) { return applyTradeOffer(p, c) ? 1 : 0; });
        }
        return moved;
    }
    // Ann's confirmation is delivered before Bob confirms, so his click completes the agreement.
    // What he sends stays in the queue, which is where the tests step in.
    void confirmBoth() {
        ann.act([](const TradeContext& c) { confirmTrade(c); return 0; });
        deliver();
        bob.act([](const TradeContext& c) { confirmTrade(c); return 0; });
    }
    void expectUnchanged() {
        EXPECT_EQ(ann.blocks(B_PLANKS), 10);
        EXPECT_EQ(ann.coins(), 0);
        EXPECT_EQ(bob.blocks(B_PLANKS), 0);
        EXPECT_EQ(bob.coins(), 3);
    }
};

}  // namespace

TEST_F(Trade, AnHonestExchangeChangesEachBagOnceAndConservesEveryTotal) {
    confirmBoth();
    EXPECT_FALSE(bob.open);  // closes at once; Ann's answer still counts
    // Two accepted packets: one moves the goods in Ann's bag, and her answer moves them in Bob's.
    EXPECT_EQ(deliver(), 2);
    EXPECT_EQ(ann.blocks(B_PLANKS), 0);
    EXPECT_EQ(ann.coins(), 3);
    EXPECT_EQ(bob.blocks(B_PLANKS), 10);
    EXPECT_EQ(bob.coins(), 0);
    EXPECT_FALSE(ann.open);
    EXPECT_FALSE(bob.open);
    EXPECT_EQ(ann.xp, 5.0f);
    EXPECT_EQ(bob.xp, 3.0f + 5.0f);
    // A replay of the whole conversation moves nothing more.
    EXPECT_EQ(deliver(), 0);
}

TEST_F(Trade, AbusesCreateAndDestroyNothingAndCloseTheWindow) {
    struct Row {
        const char* name;
        std::function<void(Trade&)> abuse;  // after both confirmed, before delivery
        bool annStaysOpen;
    };
    const std::vector<Row> rows = {
        {"a forged execute from a third player",
         [](Trade& t) {
             // Bob's genuine packets are removed, so only the forged one can move anything. It
             // names Ann's real offer as its other half, which leaves the sender as what is wrong
             // with it.
             t.wire.clear();
             PktTradeOffer f;
             f.from = t.cid.id;
             f.to = t.ann.id;
             f.state = 2;
             f.mine[0] = {COIN, 500};
             f.theirs = t.ann.mine;
             t.wire.push_back(f);
         },
         true},
        {"an execute with the window closed",
         [](Trade& t) { t.ann.open = false; }, false},
        {"an offer changed after confirming",
         [](Trade& t) {
             // Ann's offer drops from 10 planks to 9 while Bob has confirmed against 10. Removing
             // her notice from the queue leaves his packet to arrive first.
             t.ann.act([](const TradeContext& c) { g_tradeMySlots[0].count = 9; tradeOfferChanged(c); return 0; });
             t.wire.pop_back();  // the withdrawal arrives after Bob's execute
         },
         false},
        {"a bag slot emptied before execution", [](Trade& t) { t.ann.bag.bag[0] = BagSlot{}; }, false},
        {"item 300 offered", [](Trade& t) { t.wire.front().mine[0] = {300, 3}; }, false},
        {"block 65535 offered", [](Trade& t) { t.wire.front().mine[0] = {65535, 3}; }, false},
        {"a full bag",
         [](Trade& t) {
             // Stone fills slot 1 onwards. Slot 0 gets 11 planks with 10 on offer, so one plank
             // would stay behind and keep the slot taken, leaving no room for the coins. This row
             // comes last because SetUp does not clear the stone.
             for (int i = 1; i < PlayerInventory::BAG_SLOTS; ++i) {
                 t.ann.bag.bag[i].block = B_STONE;
                 t.ann.bag.bag[i].count = 64;
             }
             // Taking the planks out frees one slot: the coins must not fit there.
             t.ann.bag.bag[0].count = 11;
         },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The framework runs these once per test, not once per row, so each row renews the trade
        // itself.
        TearDown();
        SetUp();
        confirmBoth();
        r.abuse(*this);
        // Taken after the abuse, since some rows change Ann's bag themselves: she has 0 planks in
        // one and 11 in another. Only what delivery does is being judged.
        const int64_t annPlanks = ann.blocks(B_PLANKS), annCoins = ann.coins(), annStone = ann.blocks(B_STONE);
        EXPECT_EQ(deliver(), 0);
        EXPECT_EQ(ann.blocks(B_PLANKS), annPlanks);
        EXPECT_EQ(ann.coins(), annCoins);
        EXPECT_EQ(ann.blocks(B_STONE), annStone);
        EXPECT_EQ(bob.blocks(B_PLANKS), 0);
        EXPECT_EQ(bob.coins(), 3);
        EXPECT_EQ(ann.open, r.annStaysOpen);
        EXPECT_EQ(ann.xp, 0.0f);
    }
}

TEST_F(Trade, WithdrawalsAndClosingsCountOnlyFromThePartner) {
    ann.act([](const TradeContext& c) { confirmTrade(c); return 0; });
    deliver();
    ASSERT_TRUE(bob.theirConf);
    EXPECT_EQ(bob.theirs, ann.mine);
    // Both packets come from Cid while Bob's trade is with Ann, so neither may clear her
    // confirmation or close his window.
    for (uint8_t state : {3, 4}) {
        PktTradeOffer p;
        p.from = cid.id;
        p.to = bob.id;
        p.state = state;
        bob.act([&](const TradeContext& c) { return applyTradeOffer(p, c); });
        EXPECT_TRUE(bob.theirConf) << int(state);
        EXPECT_TRUE(bob.open) << int(state);
    }
    ann.act([](const TradeContext& c) { confirmTrade(c); return 0; });  // a second click withdraws
    EXPECT_FALSE(ann.myConf);
    deliver();
    EXPECT_FALSE(bob.theirConf);
    EXPECT_TRUE(bob.open);
    ann.act([](const TradeContext& c) { closeTradeAndTell(c); return 0; });
    deliver();
    EXPECT_FALSE(bob.open);
    // Bob never confirmed, so both bags must still hold what they started with.
    expectUnchanged();
}
