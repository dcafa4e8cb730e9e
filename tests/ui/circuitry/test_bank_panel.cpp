// The bank block's panel through the game's start-up wiring: the Bank block
// opens it, left presses buy and sell at the one rate, the amount field
// steps through its presets and refuses a digit past its bound.
#include <GLFW/glfw3.h>

#include "app/economy_panels_wiring.h"
#include "circuitry/bank.h"
#include "ui/circuitry/bank_panel.h"
#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/notices.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "items/vault_coins.h"
#include "input/use/use_fixture.h"

namespace {

constexpr int Y = InteractGame::FLOOR_Y;
const glm::ivec3 CELL{0, Y + 1, 3};
constexpr double FEE = Circuitry::NETWORK_FEE;

// Each test starts with the panel open on an amount of 100, an empty vault and no active wallet; a
// test that trades calls wallet() first.
struct Bank : UseGame {
    Circuitry& cur = Circuitry::get();
    // Laid out for 1280 x 720; the 720 in press() and the size given to buildBankUI must agree
    // with it.
    BankPanelLayout l = bankPanelLayout(1280, 720);

    void SetUp() override {
        UseGame::SetUp();
        installEconomyPanels();
        g_questNotifs.clear();
        cur.activeAddress.clear();
        cur.balances.clear();
        g_vaultCoins = 0;
        // The two rates are each other's inverse, so 100 gold is worth 0.1 whichever way it is
        // traded.
        g_btcPerCoin = 0.001;
        g_coinsPerBtc = 1000.0;
        // The amount is held twice, as a number and as the field's text, so a test that changes
        // one sets the other too.
        g_bankAmount = 100;
        g_bankAmountStr = "100";
        // The Bank block opens the panel.
        put(CELL, B_BANK);
        // The aim point lies 0.01 inside the cell's low-z face.
        lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
        rightClick();
    }
    void TearDown() override {
        // The hooks are global and outlive the test, so the handlers of these two panels are
        // emptied by hand.
        for (ClickPanel p : {ClickPanel::Bank, ClickPanel::Trade}) g_interactHooks.panelClick[static_cast<int>(p)] = nullptr;
        cur.activeAddress.clear();
        cur.balances.clear();
        g_bankOpen = false;
        g_vaultCoins = 0;
        g_questNotifs.clear();
        UseGame::TearDown();
    }
    // A left press at a point of the panel (y from the bottom).
    void press(const PmBtn& b) { click(0, 1, b.x + b.w / 2, 720 - (b.y + b.h / 2)); }
    // Makes a wallet active with this balance. wallet(0.0) is still a wallet, unlike the start
    // state, where no address is set.
    void wallet(double balance) {
        cur.activeAddress = "1testwallet";
        cur.balances[cur.activeAddress] = balance;
    }
    double balance() const { return bankWalletBalance(cur); }
    // Each character is preceded by its key event, the order in which a keyboard delivers them.
    // The characters go in one byte at a time, so this suits plain ASCII.
    static void type(const std::string& s) {
        for (char ch : s) {
            keyEventForTyping();
            charCallback(nullptr, static_cast<unsigned>(ch));
        }
    }
};

}  // namespace

TEST_F(Bank, BuyPaysTheRateAndTheFeeOnlyWithAWallet) {
    ASSERT_TRUE(g_bankOpen);
    ASSERT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::Bank)]));
    press(l.buy());
    EXPECT_EQ(g_vaultCoins, 0) << "no wallet: nothing bought";
    EXPECT_TRUE(g_bankOpen);

    wallet(1.0);
    press(l.buy());
    EXPECT_EQ(g_vaultCoins, 100);
    // 100 gold at 0.001 costs 0.1, and the fee comes on top.
    EXPECT_NEAR(balance(), 1.0 - 100 * 0.001 - FEE, 1e-12);

    // Too little left for 5000 gold: nothing changes.
    press(l.amountField());
    // The second press takes the amount from 1000 to 5000, which costs 5 while less than 0.9 is
    // left.
    press(l.amountField());
    ASSERT_EQ(g_bankAmount, 5000);
    const double before = balance();
    press(l.buy());
    EXPECT_EQ(g_vaultCoins, 100);
    EXPECT_DOUBLE_EQ(balance(), before);
}

TEST_F(Bank, ATypedZeroBuysNothingAndStillPaysTheFee) {
    wallet(1.0);
    // Text and number are both blanked, so the typed digit is all the field holds.
    g_bankAmountStr.clear();
    g_bankAmount = 0;
    type("0");
    ASSERT_EQ(g_bankAmountStr, "0");
    press(l.buy());
    EXPECT_EQ(g_vaultCoins, 0);
    EXPECT_NEAR(balance(), 1.0 - FEE, 1e-12);
}

TEST_F(Bank, SellIsRefusedWithoutAWalletOrEnoughGold) {
    g_vaultCoins = 500;
    press(l.sell());
    EXPECT_EQ(g_vaultCoins, 500) << "the gold is not given away";
    EXPECT_EQ(firstNotice(), "No active wallet. Use: wallet new");

    // A wallet with nothing in it, so the only thing that can refuse this sale is the gold: 99
    // against an amount of 100.
    wallet(0.0);
    g_vaultCoins = 99;
    press(l.sell());
    EXPECT_EQ(g_vaultCoins, 99);
    EXPECT_DOUBLE_EQ(balance(), 0.0);

    g_vaultCoins = 150;
    press(l.sell());
    EXPECT_EQ(g_vaultCoins, 50);
    // 100 gold at 0.001 brings 0.1 in full: a sale takes no fee, unlike a buy.
    EXPECT_NEAR(balance(), 0.1, 1e-12);
}

TEST_F(Bank, ABuyThatWouldOverflowTheVaultIsRefused) {
    wallet(10.0);
    // This is 47 below the largest 32-bit int, 2147483647, so adding 100 would pass it. The
    // balance of 10 covers the price, which leaves the vault as the only reason to refuse.
    g_vaultCoins = 2147483600;
    press(l.buy());
    EXPECT_EQ(g_vaultCoins, 2147483600);
    EXPECT_DOUBLE_EQ(balance(), 10.0);
}

// A preset moves to the next one and 5000 wraps to 100; an amount that is no preset, such as 250
// or 0, goes to 100.
TEST_F(Bank, TheFieldStepsThroughPresetsAndStopsAtItsBound) {
    const struct {
        int from;
        int to;
    } steps[] = {{100, 1000}, {1000, 5000}, {5000, 100}, {250, 100}, {0, 100}};
    for (const auto& s : steps) {
        g_bankAmount = s.from;
        g_bankAmountStr = std::to_string(s.from);
        press(l.amountField());
        EXPECT_EQ(g_bankAmount, s.to) << s.from;
        EXPECT_EQ(g_bankAmountStr, std::to_string(s.to)) << s.from;
    }
    // One digit short of the bound: the first 0 makes exactly 1000000000, which is allowed, and
    // any further digit would make it ten times larger.
    g_bankAmountStr = "100000000";
    g_bankAmount = 100000000;
    type("0");
    EXPECT_EQ(g_bankAmount, 1000000000);
    type("0");
    type("1");
    EXPECT_EQ(g_bankAmountStr, "1000000000") << "a digit past the bound is refused";
    EXPECT_EQ(g_bankAmount, 1000000000);
    // The first 9 gives 999999999, still under the bound; the second would give 9999999999, so it
    // is dropped and the number stays as it was.
    g_bankAmountStr = "99999999";
    g_bankAmount = 99999999;
    type("9");
    type("9");
    EXPECT_EQ(g_bankAmount, 999999999);
}

TEST_F(Bank, TheCloseBoxClosesAndPressesOutsideDoNothing) {
    wallet(1.0);
    // A point near the window's top-left corner, off the panel: the press neither closes it nor
    // trades.
    click(0, 1, 5, 5);
    EXPECT_TRUE(g_bankOpen);
    EXPECT_EQ(g_vaultCoins, 0);
    press(l.close());
    EXPECT_FALSE(g_bankOpen);
}

// The close box lights under the pointer exactly where a press closes the
// panel, out to its edges and not a pixel past them.
TEST_F(Bank, TheCloseBoxIsPressedWhereItIsDrawn) {
    const PmBtn x = l.close();
    // The frame's close box: 24 square, 36 in from the right and 37 down.
    EXPECT_TRUE(x.x == l.x0 + 464 && x.y == l.y0 + 263 && x.w == 24 && x.h == 24);
    // Offsets from the box's lower-left corner. Both ends count as inside, so 0 and 24 are on,
    // while half a pixel beyond either is off.
    const struct {
        const char* what;
        float dx, dy;
        bool on;
    } cases[] = {
        {"lower-left corner", 0, 0, true},      {"upper-right corner", 24, 24, true},
        {"middle", 12, 12, true},               {"just left", -0.5f, 12, false},
        {"just right", 24.5f, 12, false},       {"just below", 12, -0.5f, false},
        {"just above", 12, 24.5f, false},
    };
    for (const auto& c : cases) {
        const float px = x.x + c.dx, py = x.y + c.dy;
        std::vector<float> rects, glyphs;
        buildBankUI(1280, 720, cur, px, py, rects, glyphs);
        bool drawn = false, lit = false;
        // A quad is 48 floats, six vertices of eight: position at 0 and 1, colour from 4. The
        // vertex at 16 is the opposite corner, so the difference in x is the width.
        for (size_t i = 0; i + 48 <= rects.size(); i += 48)
            if (rects[i] == x.x && rects[i + 1] == x.y && rects[i + 16] - rects[i] == x.w) {
                drawn = true;
                // A red of 0.8 is what marks the lit box; both sides are the same float constant,
                // so an exact compare works.
                lit = rects[i + 4] == 0.8f;
            }
        EXPECT_TRUE(drawn) << c.what;
        EXPECT_EQ(lit, c.on) << c.what;
        // An earlier case may have closed the panel, so it is opened again before each press.
        g_bankOpen = true;
        // The drawing counts y from the bottom and the click from the top, hence the flip.
        click(0, 1, px, 720 - py);
        EXPECT_EQ(g_bankOpen, !c.on) << c.what;
    }
}

namespace {
struct Quad {
    float x, y, w, h, r, g, b;
};
// Turns the vertex list back into rectangles, taking the size from the first and third vertices
// and the colour from the first. A tail shorter than 48 floats is ignored.
std::vector<Quad> quads(const std::vector<float>& v) {
    std::vector<Quad> out;
    for (size_t i = 0; i + 48 <= v.size(); i += 48)
        out.push_back({v[i], v[i + 1], v[i + 16] - v[i], v[i + 17] - v[i + 1], v[i + 4], v[i + 5], v[i + 6]});
    return out;
}
}  // namespace

// Needs no game or window: the chart builder only fills a float list from its arguments.
TEST(BankChart, DashesFollowTheHistory) {
    std::vector<float> rects;
    buildBankChart(100, 50, {1000.0}, rects);
    EXPECT_TRUE(rects.empty()) << "one value: no chart";

    buildBankChart(100, 50, {1000.0, 900.0}, rects);
    auto q = quads(rects);
    // Two values make one dash, one fewer than the values. The assert stops the test before q[2]
    // is read from a shorter list.
    ASSERT_EQ(q.size(), 3u);  // box, top line, one dash
    EXPECT_FLOAT_EQ(q[2].x, 100);
    EXPECT_FLOAT_EQ(q[2].w, 155);
    EXPECT_FLOAT_EQ(q[2].h, 2);
    EXPECT_FLOAT_EQ(q[2].y, 50 + 39);
    EXPECT_FLOAT_EQ(q[2].r, 0.9f) << "a fall is red";

    // Emptied so that the count below covers this chart alone.
    rects.clear();
    buildBankChart(100, 50, {7.0, 7.0, 7.0, 7.0, 7.0, 7.0}, rects);
    q = quads(rects);
    // Six values give five dashes after the box and the top line. They share the same 155 of
    // width, so each is 31 wide.
    ASSERT_EQ(q.size(), 2u + 5u);
    for (size_t i = 2; i < q.size(); ++i) {
        EXPECT_FLOAT_EQ(q[i].y, 50) << "flat: at the bottom";
        EXPECT_FLOAT_EQ(q[i].g, 0.9f) << "flat: green";
        EXPECT_FLOAT_EQ(q[i].w, 31);
    }
}
