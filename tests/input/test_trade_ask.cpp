// A trade request asks first: "NAME wants to trade" with ACCEPT and DECLINE;
// the window opens only on ACCEPT, a refusal closes the asker's window, and
// the question or window goes when the other player does.
#include <gtest/gtest.h>

#include <vector>

#include "input/panel_state.h"
#include "net/trade/trade_state.h"

namespace {

// None of the three ids is 0, the value SetUp gives g_tradePeer, so a check against ANN cannot
// pass on a peer that was merely reset.
constexpr uint32_t ME = 7, ANN = 3, BOB = 4;

// The trade state lives in globals that outlast a test, so the flags are reset on both sides of
// each one. Outgoing packets go through ctx.send into the sent list, which lets a test check what
// the other players would be told and also that they are told nothing.
struct TradeAsk : ::testing::Test {
    std::vector<PktTradeOffer> sent;
    TradeContext ctx;
    void SetUp() override {
        g_tradeOpen = g_tradeAskOpen = g_tradeExecuteSent = false;
        g_tradePeer = 0;
        ctx.localId = ME;
        ctx.send = [this](const PktTradeOffer& p) { sent.push_back(p); };
    }
    void TearDown() override { g_tradeOpen = g_tradeAskOpen = g_tradeExecuteSent = false; }
    // State 4 closes a trade in both directions: here it is the incoming packet from another
    // player, in refusedTo the outgoing one.
    PktTradeOffer closingFrom(uint32_t from) const {
        PktTradeOffer p;
        p.from = from;
        p.to = ME;
        p.state = 4;
        return p;
    }
    // One matching packet is enough and extras go unnoticed, so the tests that expect a single
    // refusal also check sent.size().
    bool refusedTo(uint32_t to) const {
        for (const PktTradeOffer& p : sent)
            if (p.to == to && p.from == ME && p.state == 4) return true;
        return false;
    }
};

}  // namespace

TEST_F(TradeAsk, NothingOpensBeforeAccept) {
    askTrade(ANN, "Ann", ctx);
    EXPECT_TRUE(g_tradeAskOpen);
    EXPECT_FALSE(g_tradeOpen);
    EXPECT_EQ(g_tradeAskFrom, ANN);
    EXPECT_EQ(g_tradeAskName, "Ann");
    EXPECT_TRUE(sent.empty());

    acceptTradeAsk(ctx);
    EXPECT_FALSE(g_tradeAskOpen);
    EXPECT_TRUE(g_tradeOpen);
    EXPECT_EQ(g_tradePeer, ANN);
    EXPECT_TRUE(sent.empty()) << "accepting tells nobody: the asker's window is already open";
}

TEST_F(TradeAsk, DeclineClosesTheQuestionAndTellsTheAsker) {
    askTrade(ANN, "Ann", ctx);
    declineTradeAsk(ctx);
    EXPECT_FALSE(g_tradeAskOpen);
    EXPECT_FALSE(g_tradeOpen);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(refusedTo(ANN));
}

TEST_F(TradeAsk, ABusyPlayerRefusesANewAskerAtOnce) {
    struct Case {
        const char* name;
        bool windowWithAnn, askFromAnn;
    };
    for (const Case& c : {Case{"a window with Ann", true, false}, Case{"Ann's question", false, true}}) {
        SCOPED_TRACE(c.name);
        // Both cases run inside one test body, so the reset is called by hand. SetUp leaves the
        // sent list alone, hence the separate clear; without it the second case would count two
        // packets.
        SetUp();
        sent.clear();
        if (c.windowWithAnn) openTradeWith(ANN, ctx);
        if (c.askFromAnn) askTrade(ANN, "Ann", ctx);
        askTrade(BOB, "Bob", ctx);
        // Bob is the one refused, and with exactly one packet sent Ann hears nothing. Her window
        // or question must stay as it was.
        EXPECT_TRUE(refusedTo(BOB));
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_EQ(g_tradeOpen, c.windowWithAnn);
        if (c.windowWithAnn) {
            EXPECT_EQ(g_tradePeer, ANN);
        }
        EXPECT_EQ(g_tradeAskOpen, c.askFromAnn);
        if (c.askFromAnn) {
            EXPECT_EQ(g_tradeAskFrom, ANN);
        }
    }
}

TEST_F(TradeAsk, AskingAgainChangesNothing) {
    askTrade(ANN, "Ann", ctx);
    askTrade(ANN, "Ann", ctx);
    EXPECT_TRUE(g_tradeAskOpen);
    EXPECT_TRUE(sent.empty());
    acceptTradeAsk(ctx);
    askTrade(ANN, "Ann", ctx);  // already trading with her
    EXPECT_FALSE(g_tradeAskOpen);
    EXPECT_TRUE(g_tradeOpen);
    EXPECT_TRUE(sent.empty());
}

TEST_F(TradeAsk, TheAskerGivingUpTakesTheQuestionAwayOnlyFromTheAsker) {
    askTrade(ANN, "Ann", ctx);
    // Bob's packet differs from Ann's only in its sender, so the question survives only if the
    // sender is compared with the asker.
    applyTradeOffer(closingFrom(BOB), ctx);
    EXPECT_TRUE(g_tradeAskOpen);
    applyTradeOffer(closingFrom(ANN), ctx);
    EXPECT_FALSE(g_tradeAskOpen);
    EXPECT_FALSE(g_tradeOpen);
}

TEST_F(TradeAsk, TheQuestionAndTheWindowGoWithTheOtherPlayer) {
    struct Case {
        const char* name;
        bool window;         // a window with Ann, else her question
        bool annPresent;
        bool stillOpen;
    };
    const Case cases[] = {
        {"window, Ann still here", true, true, true},
        {"window, Ann left", true, false, false},
        {"question, Ann still here", false, true, true},
        {"question, Ann left", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.window) openTradeWith(ANN, ctx);
        else askTrade(ANN, "Ann", ctx);
        // The predicate calls everyone but Ann present, so her absence alone can close anything.
        dropTradeWithAbsent([&](uint32_t id) { return id == ANN ? c.annPresent : true; }, ctx);
        // Only the flag that the case opened is compared: the window's for the first two rows, the
        // question's for the last two.
        EXPECT_EQ(c.window ? g_tradeOpen : g_tradeAskOpen, c.stillOpen);
    }
}
