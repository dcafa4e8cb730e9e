// The Grand Exchange with the game's own currency wiring: offers of both
// sides posted from the exchange screen fill each other, and what they earn
// or save reaches the player's wallet through the frame's answer to the
// screen's requests.
#include <gtest/gtest.h>

#include "app/hud_pass.h"
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "ui/items/exchange_screen.h"
#include "ui/items/ge_layout.h"

namespace {

struct ExchangeWallet : ::testing::Test {
    Circuitry& c = Circuitry::get();
    Inventory hotbar;
    PlayerInventory bag;
    const ExchangeLayout l = exchangeLayout(0, 0);

    void SetUp() override {
        c.balances.clear();
        c.activeAddress.clear();
        bag.hotbar = &hotbar;
        g_playerInv = &bag;
        installCircuitry();
        PlayerInventory::geOffers.clear();
        PlayerInventory::geNextOfferId = 1;
        PlayerInventory::geSelectedSlot = -1;
        bag.openExchange();
    }
    void TearDown() override {
        c.balances.clear();
        c.walletKeys.clear();
        c.activeAddress.clear();
        c.activeKey.clear();
        g_playerInv = nullptr;
        PlayerInventory::geOffers.clear();
        PlayerInventory::geNextOfferId = 1;
        PlayerInventory::geSelectedSlot = 0;
    }
    void click(const PanelRect& r) { exchangeClick(bag, r.x + r.w / 2, r.y + r.h / 2, 0, 0); }
    double balance() { return c.balances[c.activeAddress]; }
    // Index in the offer list of the offer with that id, -1 when gone.
    static int rowOf(int id) {
        for (size_t i = 0; i < PlayerInventory::geOffers.size(); ++i)
            if (PlayerInventory::geOffers[i].id == id) return static_cast<int>(i);
        return -1;
    }
    // A press on the listed band of the offer with that id.
    void pickListed(int id) {
        const std::vector<int> rows = PlayerInventory::geListedRows();
        for (size_t k = 0; k < rows.size(); ++k)
            if (PlayerInventory::geOffers[rows[k]].id == id) return click(l.band(static_cast<int>(k)));
        ADD_FAILURE() << "offer " << id << " is not listed";
    }
    // COLLECT on that offer, then the frame answers the screen's requests.
    void collect(int id) {
        pickListed(id);
        click(l.button);
        answerTradeRequests(bag);
    }
};

}  // namespace

TEST_F(ExchangeWallet, CrossingBuyAndSellFillAndThePaymentsMeetInTheWallet) {
    ASSERT_TRUE(bag.walletActive);
    EXPECT_FALSE(bag.walletActive());  // no wallet yet
    c.ensureWallet();
    ASSERT_TRUE(bag.walletActive());
    const double start = balance();

    // Ten torches for sale at 0.05 each.
    bag.bag[3].item = IT_TORCH;
    bag.bag[3].count = 10;
    bag.geDraft(3);
    bag.priceText = "0.05";
    click(l.post);
    ASSERT_EQ(rowOf(1), 1);  // after the trailing empty row
    EXPECT_FALSE(PlayerInventory::geOffers[1].isBuy);
    EXPECT_TRUE(bag.bag[3].empty());

    // The buy side, drafted from the listed sale, bids 0.06.
    click(l.side);
    EXPECT_TRUE(bag.geBuying);
    pickListed(1);
    EXPECT_EQ(bag.geBuyItem, static_cast<int>(IT_TORCH));
    EXPECT_EQ(bag.geDraftQty, 10);
    bag.priceText = "0.06";
    click(l.post);
    EXPECT_EQ(bag.geStatus, "Offer posted!");
    EXPECT_NEAR(balance(), start - 0.6, 1e-9);  // paid at the bid when posted
    const PlayerInventory::GEOffer& sell = PlayerInventory::geOffers[rowOf(1)];
    const PlayerInventory::GEOffer& buy = PlayerInventory::geOffers[rowOf(2)];
    EXPECT_TRUE(buy.isBuy);
    EXPECT_EQ(sell.qtyFilled, 10);
    EXPECT_EQ(buy.qtyFilled, 10);
    EXPECT_NEAR(sell.btcToCollect, 0.5, 1e-9);  // at the seller's price
    EXPECT_NEAR(buy.btcToCollect, 0.1, 1e-9);   // what the bid saved
    EXPECT_EQ(buy.itemsToCollect, 10);

    collect(1);
    EXPECT_NEAR(balance(), start - 0.1, 1e-9);
    EXPECT_EQ(bag.tradeMessage, "Collected 500 coins!");
    EXPECT_EQ(rowOf(1), -1);
    collect(2);
    EXPECT_NEAR(balance(), start, 1e-9);
    EXPECT_EQ(bag.countItem(IT_TORCH), 10);
    EXPECT_EQ(rowOf(2), -1);
}

// A bid the wallet cannot pay is not posted, and costs nothing.
TEST_F(ExchangeWallet, BidsTheWalletCannotPayAreRefused) {
    struct Case {
        bool wallet;
        const char* price;
        const char* status;
    };
    const Case cases[] = {
        {false, "0.05", "No wallet - cannot buy."},
        {true, "6", "Not enough BTC for this offer."},  // 60 of 50
        {true, "0.05", "Offer posted!"},
    };
    for (const Case& k : cases) {
        if (k.wallet) c.ensureWallet();
        const double before = k.wallet ? balance() : 0.0;
        const size_t offers = PlayerInventory::geOffers.size();
        bag.geChooseSide(true);
        bag.geDraftBuy(static_cast<int>(IT_TORCH), 10);
        bag.priceText = k.price;
        click(l.post);
        EXPECT_EQ(bag.geStatus, k.status) << k.price;
        const bool posted = std::string(k.status) == "Offer posted!";
        EXPECT_EQ(PlayerInventory::geOffers.size(), offers + (posted ? 1 : 0)) << k.price;
        if (k.wallet) EXPECT_NEAR(balance(), before - (posted ? 0.5 : 0.0), 1e-9) << k.price;
    }
}
