// The trade window through the game's start-up wiring, headless: its presses
// through the click list, Escape through the key callback, and the packets
// it would send recorded in place of the network.
#include <GLFW/glfw3.h>

#include <algorithm>

#include "app/economy_panels_wiring.h"
#include "core/hud_pass_hooks.h"
#include "core/notices.h"
#include "input/key_dispatch.h"
#include "input/panel_state.h"
#include "net/trade/trade_offer.h"
#include "input/trade/live_trade.h"
#include "items/skills.h"
#include "core/player_name.h"
#include "ui/hud/hud_probe.h"
#include "ui/panels/trade_panel.h"
#include "input/use/use_fixture.h"

namespace {

constexpr uint32_t PARTNER = 7;

// Presses go through the installed click list into the live trade globals, and each packet the
// window would send lands in sent. The layout is computed for the same 1280 by 720 window that the
// clicks assume.
struct TradeWindow : UseGame {
    std::vector<PktTradeOffer> sent;
    TradePanelLayout l = tradePanelLayout(1280, 720);

    void SetUp() override {
        UseGame::SetUp();
        installEconomyPanels();
        g_tradeSendSeam.send = [this](const PktTradeOffer& p) { sent.push_back(p); };
        setBag(0, B_AIR, IT_COIN, 100);
        setBag(1, B_PLANKS, IT_NONE, 10);
        // 100000 is above 65535, the biggest count an offered slot is given in the tests below, so
        // this stack cannot be offered whole.
        setBag(2, B_AIR, IT_COIN, 100000);
        // Opening sends nothing, so sent is still empty when a test starts pressing.
        openTradeWith(PARTNER, liveTradeContext());
    }
    void TearDown() override {
        // The recorder holds a pointer to this fixture and has to go before the fixture does.
        g_tradeSendSeam = TradeSendSeam{};
        g_tradeOpen = false;
        // The click list is global as well; clearing these entries keeps later tests from having
        // their clicks handled by these windows.
        for (ClickPanel p : {ClickPanel::Bank, ClickPanel::Trade}) g_interactHooks.panelClick[static_cast<int>(p)] = nullptr;
        UseGame::TearDown();
    }
    void setBag(int k, BlockType b, ItemType it, int count) {
        // The slot is wiped first, so no other field of an earlier stack survives under the new
        // one.
        bag.bag[k] = BagSlot{};
        bag.bag[k].block = b;
        bag.bag[k].item = it;
        bag.bag[k].count = count;
    }
    void press(const PmBtn& b, int button = 0) { click(button, 1, b.x + b.w / 2, 720 - (b.y + b.h / 2)); }
    // Returns 0 when nothing was sent. The states met here are 1 for a confirmation, 2 for the
    // execution, 3 for a changed offer or a withdrawal and 4 for closing.
    uint8_t lastState() const { return sent.empty() ? 0 : sent.back().state; }
};

}  // namespace

TEST_F(TradeWindow, BagStacksGoIntoTheOfferWholeAndOnce) {
    // Without this entry the presses would reach no trade window, and the later failures would not
    // show why.
    ASSERT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::Trade)]));
    press(l.bagCell(0));
    EXPECT_EQ(g_tradeMySlots[0], (TradeSlot{IT_COIN, 100}));
    // The window remembers which bag slot each offered stack came from. That index is how a second
    // press on the same slot is recognised, and -1 marks an offer slot with no source.
    EXPECT_EQ(g_tradeMyBagIdx[0], 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].state, 3) << "the partner hears of every change";
    EXPECT_EQ(sent[0].to, PARTNER);
    EXPECT_EQ(sent[0].mine[0], (TradeSlot{IT_COIN, 100}));

    press(l.bagCell(0));
    EXPECT_EQ(g_tradeMySlots[1].count, 0) << "the same bag slot is not offered twice";
    // A refused press sends no packet either, so the count stays at one.
    EXPECT_EQ(sent.size(), 1u);

    press(l.bagCell(1));
    // Items and blocks share one 16-bit id in an offer; a block is its own number added to
    // TRADE_BLOCK_BASE.
    EXPECT_EQ(g_tradeMySlots[1], (TradeSlot{static_cast<uint16_t>(TRADE_BLOCK_BASE + B_PLANKS), 10}));
    EXPECT_EQ(g_tradeMyBagIdx[1], 1);

    sent.clear();
    press(l.bagCell(2));
    EXPECT_EQ(g_tradeMySlots[2].count, 0);
    EXPECT_TRUE(sent.empty()) << "a stack the packet cannot count is not sent";
    EXPECT_EQ(firstNotice(), "Split the stack first");
    EXPECT_EQ(bag.bag[2].count, 100000);
    EXPECT_TRUE(g_tradeOpen);
}

TEST_F(TradeWindow, ConfirmSendsOneTwoOrAWithdrawal) {
    press(l.bagCell(1));
    sent.clear();
    press(l.confirm());
    // The partner has not confirmed, so this press only announces a confirmation and moves no
    // goods.
    EXPECT_TRUE(g_tradeMyConfirmed);
    EXPECT_EQ(lastState(), 1);
    press(l.confirm());
    EXPECT_FALSE(g_tradeMyConfirmed) << "a second press withdraws";
    EXPECT_EQ(lastState(), 3);

    // Changing the offer after confirming withdraws the confirmation too.
    press(l.confirm());
    press(l.bagCell(0));
    EXPECT_FALSE(g_tradeMyConfirmed);
    EXPECT_EQ(lastState(), 3);

    // With the partner's confirmation standing, CONFIRM executes.
    g_tradeTheirConfirmed = true;
    // The partner's side is written straight into the globals, standing in for the packets that
    // would normally set it.
    g_tradeTheirSlots[0] = {IT_COIN, 3};
    press(l.confirm());
    EXPECT_EQ(lastState(), 2);
    EXPECT_EQ(sent.back().mine[0], g_tradeMySlots[0]);
    // The executing packet carries both halves of the exchange as this window shows them, not just
    // its own offer.
    EXPECT_EQ(sent.back().theirs[0], (TradeSlot{IT_COIN, 3}));
    // The press itself earns 3. The further 5 seen in the loopback test come with the partner's
    // answer, which never arrives here.
    EXPECT_FLOAT_EQ(player.xp[TRADING], 3.0f);
    EXPECT_FALSE(g_tradeOpen) << "the second confirmer's window closes at once";
}

TEST_F(TradeWindow, ARightPressTakesASlotBackAndAlwaysClearsTheConfirmation) {
    press(l.bagCell(1));
    press(l.confirm());
    ASSERT_TRUE(g_tradeMyConfirmed);
    sent.clear();
    // Nothing is taken back from slot 5, yet the confirmation still falls and the partner is told;
    // the planks in slot 0 stay offered.
    press(l.mySlot(5), 1);  // an empty slot
    EXPECT_FALSE(g_tradeMyConfirmed);
    EXPECT_EQ(lastState(), 3);
    EXPECT_EQ(g_tradeMySlots[0].count, 10);
    press(l.mySlot(0), 1);
    EXPECT_EQ(g_tradeMySlots[0].count, 0);
    // The source index is released along with the slot; if it stayed, the same bag stack would
    // still count as offered.
    EXPECT_EQ(g_tradeMyBagIdx[0], -1);
    EXPECT_EQ(bag.bag[1].count, 10) << "the bag itself never changes before the exchange";
}

TEST_F(TradeWindow, EveryWayOfClosingTellsThePartner) {
    const struct {
        const char* name;
        std::function<void(TradeWindow&)> close;
    } rows[] = {
        {"CANCEL", [](TradeWindow& t) { t.press(t.l.cancel()); }},
        {"Escape", [](TradeWindow&) { keyCallback(nullptr, GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0); }},
        {"a left press outside", [](TradeWindow& t) { t.click(0, 1, 5, 5); }},
        {"a right press outside", [](TradeWindow& t) { t.click(1, 1, 1270, 700); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row closes the window, so it is opened again and the record cleared, which leaves
        // only the packet of the closing itself.
        openTradeWith(PARTNER, liveTradeContext());
        sent.clear();
        r.close(*this);
        EXPECT_FALSE(g_tradeOpen);
        // Exactly one packet: however the window is closed, the partner must not be told twice.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].state, 4);
        EXPECT_EQ(sent[0].to, PARTNER);
    }
}

// All three points lie inside the panel, since a press outside would close the window and send
// state 4.
TEST_F(TradeWindow, PressesInsideOnNothingChangeNothing) {
    click(0, 1, l.x0 + 300, 720 - (l.y0 + 300));  // the partner's side
    click(1, 1, l.x0 + 300, 720 - (l.y0 + 100));  // a right press on the bag
    click(2, 1, l.x0 + 20, 720 - (l.y0 + 250));   // a middle press on CONFIRM
    EXPECT_TRUE(g_tradeOpen);
    EXPECT_FALSE(g_tradeMyConfirmed);
    EXPECT_TRUE(sent.empty());
}

// The first argument is this player's confirmation and the second the partner's, so (false, true)
// is the case where only they confirmed.
TEST(TradeStateLine, ByTheTwoFlags) {
    EXPECT_STREQ(tradeStateText(true, true), "BOTH CONFIRMED - trade executing!");
    EXPECT_STREQ(tradeStateText(false, true), "They confirmed - add items and confirm");
    EXPECT_STREQ(tradeStateText(true, false), "You confirmed - waiting for them...");
    EXPECT_STREQ(tradeStateText(false, false), "Add items below, then click Confirm");
}

TEST(TradeQuestion, TheLongestNameStaysInsideTheQuestionAndOffItsButtons) {
    // Names of every length up to the longest a player may have, at the large
    // and the small window.
    struct Window {
        int w, h;
    };
    // Lengths 20 and 21 sit on either side of the shortening: 20 characters are shown whole, while
    // 21 become the first 18 plus two dots.
    for (const Window win : {Window{1280, 720}, Window{960, 540}})
        for (size_t n : {size_t(1), size_t(3), size_t(20), size_t(21), PLAYER_NAME_MAX}) {
            const std::string name(n, 'W');
            TradeFrame f;
            buildTradeAsk(win.w, win.h, name, f);
            const TradeAskLayout l = tradeAskLayout(win.w, win.h);
            const std::vector<Text> texts = textsOf(f.glyphs);
            // The line is found by its fixed ending because the name varies; if no text matches,
            // the pointer stays null and the assertion stops the test before it is read.
            const Text* line = nullptr;
            for (const Text& t : texts)
                if (t.s.find("wants to trade") != std::string::npos) line = &t;
            ASSERT_TRUE(line) << n;
            // Only the first 18 characters are compared, the part that survives whether or not the
            // name is shortened.
            EXPECT_EQ(line->s.substr(0, std::min<size_t>(n, 18)), name.substr(0, 18)) << "the name leads";
            EXPECT_TRUE(line->x >= l.x0 + 10 && line->right() <= l.x0 + TradeAskLayout::W - 10)
                << win.w << ", a name of " << n << ": \"" << line->s << "\" ends at " << line->right() - l.x0;
            // The text must lie wholly above or wholly below each button; its height is 8 times
            // its scale.
            for (const PmBtn& b : {l.accept(), l.decline()})
                EXPECT_TRUE(line->y >= b.y + b.h || line->y + 8 * line->scale <= b.y) << n;
        }
    EXPECT_EQ(tradeAskText("Ann"), "Ann wants to trade");
    EXPECT_EQ(tradeAskText(std::string(20, 'a')), std::string(20, 'a') + " wants to trade");
    EXPECT_EQ(tradeAskText(std::string(21, 'a')), std::string(18, 'a') + ".. wants to trade");
}

TEST(TradeWindowLayout, TheBiggestCountsAndTheLongestNameStayInTheirBoxes) {
    // Every bag stack and every offered slot at its biggest count, from a
    // partner with the longest name, at the large and the small window.
    PlayerInventory bag;
    for (int k = 0; k < PlayerInventory::BAG_SLOTS; ++k) {
        bag.bag[k].item = IT_COIN;
        // Even slots hold 2147483647, the largest 32-bit signed integer, and odd ones 100000, so
        // counts of different lengths stand side by side.
        bag.bag[k].count = k % 2 ? 100000 : 2147483647;
    }
    g_tradeMySlots.fill({});
    g_tradeMyBagIdx.fill(-1);
    for (int i = 0; i < 8; ++i) {
        // The drawing code reads the offers from these globals, so all sixteen offer slots are
        // filled before it runs and emptied again at the end.
        g_tradeMySlots[i] = TradeSlot{IT_COIN, 65535};
        g_tradeMyBagIdx[i] = i;
        g_tradeTheirSlots[i] = TradeSlot{IT_COIN, 65535};
    }
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{1280, 720}, Window{960, 540}}) {
        TradeFrame f;
        buildTradeUI(win.w, win.h, bag, std::string(PLAYER_NAME_MAX, 'W'), f);
        const TradePanelLayout l = tradePanelLayout(win.w, win.h);
        const PmBtn panel{l.x0, l.y0, TradePanelLayout::W, TradePanelLayout::H};
        std::vector<PmBtn> cells;
        for (int i = 0; i < 8; ++i) cells.push_back(l.mySlot(i)), cells.push_back(l.theirSlot(i));
        for (int k = 0; k < PlayerInventory::BAG_SLOTS; ++k) cells.push_back(l.bagCell(k));
        auto inside = [](const Text& t, const PmBtn& b) {
            return t.x >= b.x && t.right() <= b.x + b.w && t.y >= b.y && t.y + 8 * t.scale <= b.y + b.h;
        };
        for (const Text& t : textsOf(f.glyphs)) EXPECT_TRUE(inside(t, panel)) << win.w << ": \"" << t.s << "\"";
        // Glyph by glyph (the counts of a row read as one run): a glyph on a
        // cell lies wholly inside it, so a count stays in its cell and the
        // headings and the title keep off every cell.
        std::vector<bool> written(cells.size(), false);
        for (const Glyph& g : glyphsOf(f.glyphs)) {
            // A space draws nothing, so it may overlap a cell's edge and must not count as writing
            // in it.
            if (g.c == ' ') continue;
            const Box& q = g.q;
            for (size_t k = 0; k < cells.size(); ++k) {
                const PmBtn& c = cells[k];
                // Skips cells the glyph does not overlap. Touching is no overlap: a glyph starting
                // at x 140 is off a cell that ends at 140.
                if (q.x + q.w <= c.x || q.x >= c.x + c.w || q.y + q.h <= c.y || q.y >= c.y + c.h) continue;
                written[k] = true;
                EXPECT_TRUE(q.x >= c.x && q.x + q.w <= c.x + c.w && q.y >= c.y && q.y + q.h <= c.y + c.h)
                    << win.w << ": '" << g.c << "' at " << q.x - l.x0 << "," << q.y - l.y0 << " over the cell at "
                    << c.x - l.x0 << "," << c.y - l.y0;
            }
        }
        const int counts = static_cast<int>(std::count(written.begin(), written.end(), true));
        // Staying inside is not enough, since a count that was never drawn would pass as well;
        // every offer cell and every bag cell must hold some glyph.
        EXPECT_EQ(counts, 8 + 8 + PlayerInventory::BAG_SLOTS) << win.w;
    }
    g_tradeMySlots.fill({});
    g_tradeMyBagIdx.fill(-1);
    g_tradeTheirSlots.fill({});
}

TEST(TradeIcons, LateBlocksTakeTheirOwnAtlasRows) {
    PlayerInventory bag;
    const BlockType kinds[] = {B_STONE_BRICKS, B_TRADE_POST};
    for (int k = 0; k < 2; ++k) {
        bag.bag[k].block = kinds[k];
        bag.bag[k].count = 1;
    }
    g_tradeMySlots.fill({});
    g_tradeMyBagIdx.fill(-1);
    TradeFrame f;
    buildTradeUI(1280, 720, bag, "Ann", f);
    // Each icon is 48 floats, 6 vertices of 8, and only the two bag stacks have one because no
    // slot is offered.
    ASSERT_EQ(f.icons.size(), 2u * 48u);
    for (int k = 0; k < 2; ++k) {
        float lo = 1, hi = 0;
        for (int v = 0; v < 6; ++v) {
            // The fourth float of a vertex is its vertical texture coordinate: for icon 1, vertex
            // 2 it is at 48 + 16 + 3 = 67. The lowest and highest over the six vertices give the
            // row the icon samples.
            const float t = f.icons[48 * k + 8 * v + 3];
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        const float row = static_cast<float>(kinds[k]);
        // A row is 16 pixels high in an atlas of 6352, and both ends are drawn in by half a pixel
        // so that filtering does not pick up the neighbouring rows. Row 2, for example, would run
        // from 32.5 to 47.5.
        EXPECT_FLOAT_EQ(lo, (16 * row + 0.5f) / 6352.0f) << row;
        EXPECT_FLOAT_EQ(hi, (16 * (row + 1) - 0.5f) / 6352.0f) << row;
    }
}
