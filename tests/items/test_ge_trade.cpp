// Posting, matching, cancelling and collecting exchange offers: nothing is
// paid twice and currency leaves an offer only when a wallet takes it.
#include "ge_fixture.h"
#include "items/exchange/ge_input.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "ui/items/bag_layout.h"
#include "ui/items/bag_screen.h"
#include "world/persistence/temp_dir.h"

namespace {

using GeTradeOffer = PlayerInventory::GEOffer;

struct Exchange : ExchangeFixture {
    // Fills a bag slot and drafts it directly, without going through clicks. The slot is cleared
    // first so that no item or upgrade from an earlier draft stays beside the new block. The price
    // is passed as text because gePost does the number parsing itself.
    void draft(int slot, BlockType b, int count, int qty, const char* price) {
        inv.bag[slot].clear();
        inv.bag[slot].block = b;
        inv.bag[slot].count = count;
        inv.geDraftSlot = slot;
        inv.geDraftQty = qty;
        inv.priceText = price;
    }
    static GeTradeOffer buyOffer(int itemIndex, int qty, double price) { return geOffer(itemIndex, qty, price, true); }
    // The reference points into the offers vector, so take it again after anything that posts or
    // removes an offer.
    GeTradeOffer& last() { return PlayerInventory::geOffers.back(); }
};

}  // namespace

TEST_F(Exchange, PostingTakesTheQuantityAndAppendsTheOffer) {
    draft(4, B_STONE, 64, 20, "0.05");
    inv.gePost();
    // The goods leave the bag when the offer is posted, not when it sells: 64 - 20 = 44.
    EXPECT_EQ(inv.bag[4].count, 44);
    ASSERT_EQ(PlayerInventory::geOffers.size(), 2u);  // after the empty row
    EXPECT_EQ(last().id, 1);
    EXPECT_EQ(PlayerInventory::geNextOfferId, 2);
    // Blocks share one index range with items and start at 177, so a block's index is 177 plus its
    // id.
    EXPECT_EQ(last().itemIndex, 177 + B_STONE);
    EXPECT_EQ(last().qtyTotal, 20);
    EXPECT_EQ(last().qtyFilled, 0);
    EXPECT_DOUBLE_EQ(last().price, 0.05);
    EXPECT_FALSE(last().isBuy);
    EXPECT_EQ(inv.geDraftSlot, -1);
    EXPECT_EQ(inv.geStatus, "Offer posted!");

    // Nothing to post: no quantity, an emptied slot, or a price that is no number.
    const size_t n = PlayerInventory::geOffers.size();
    // The first draft has ten blocks but asks for none, the second asks for five from a slot with
    // a count of 0. Neither may add an offer.
    draft(5, B_STONE, 10, 0, "1");
    inv.gePost();
    draft(6, B_STONE, 0, 5, "1");
    inv.gePost();
    EXPECT_EQ(PlayerInventory::geOffers.size(), n);
    // A price that cannot be used does not stop the post. The offer still goes up, at 0.01, and
    // each pass refills slot 7 because the one before took two blocks from it.
    for (const char* price : {"abc", "nan", "-3"}) {
        draft(7, B_DIRT, 10, 2, price);
        inv.gePost();
        EXPECT_DOUBLE_EQ(last().price, 0.01) << price;
    }
    // Asking more than the slot holds posts what is there.
    draft(8, B_DIRT, 3, 50, "1");
    inv.gePost();
    EXPECT_EQ(last().qtyTotal, 3);
    EXPECT_TRUE(inv.bag[8].empty());
}

TEST_F(Exchange, SellMatchesABuyOfferAtTheSellersPrice) {
    // Both offers are inserted at the front, so the second one, at 0.04, ends up at index 0 and
    // this one moves to index 1.
    PlayerInventory::geOffers.insert(PlayerInventory::geOffers.begin(), buyOffer(177 + B_STONE, 30, 0.06));
    PlayerInventory::geOffers.insert(PlayerInventory::geOffers.begin(), buyOffer(177 + B_STONE, 30, 0.04));  // too low
    draft(0, B_STONE, 64, 50, "0.05");
    inv.gePost();
    // These references are taken only after gePost, because appending the new offer can move the
    // whole vector.
    const GeTradeOffer& low = PlayerInventory::geOffers[0];
    const GeTradeOffer& buyer = PlayerInventory::geOffers[1];
    const GeTradeOffer& seller = last();
    EXPECT_EQ(low.qtyFilled, 0);
    EXPECT_EQ(buyer.qtyFilled, 30);
    EXPECT_EQ(buyer.itemsToCollect, 30);
    EXPECT_EQ(seller.qtyFilled, 30);
    // The seller gets the price asked, 30 * 0.05 = 1.5, and not the 1.8 that the buyer's 0.06
    // would give. The other 20 of the 50 stay unsold in the offer.
    EXPECT_DOUBLE_EQ(seller.btcToCollect, 30 * 0.05);
}

TEST_F(Exchange, CancelReturnsTheUnsoldUnitsAndRemovesTheRow) {
    draft(2, B_STONE, 64, 20, "0.05");
    inv.gePost();
    const int idx = static_cast<int>(PlayerInventory::geOffers.size()) - 1;
    PlayerInventory::geSelectedSlot = idx;
    // Setting the flag moves nothing by itself. It is geCollect that sees it, puts the 20 unsold
    // blocks back on the 44 left in slot 2 and erases the row, which also clears the selection
    // that pointed at it.
    PlayerInventory::geOffers[idx].cancelled = true;
    inv.geCollect(idx);
    EXPECT_EQ(inv.bag[2].count, 64);
    EXPECT_EQ(PlayerInventory::geOffers.size(), 1u);
    EXPECT_EQ(PlayerInventory::geSelectedSlot, -1);
    inv.geCollect(99);  // out of range: nothing
    inv.geCollect(-1);
    EXPECT_EQ(PlayerInventory::geOffers.size(), 1u);
}

TEST_F(Exchange, CollectingIntoAFullBagPaysOnlyWhatFits) {
    // Full stacks of another kind in every slot leave slot 0, set below, as the only place with
    // room.
    for (BagSlot& s : inv.bag) {
        s.clear();
        s.block = B_DIRT;
        s.count = 64;
    }
    inv.bag[0].clear();
    inv.bag[0].item = IT_SPEED_POTION;
    inv.bag[0].count = 34;  // room for 30
    GeTradeOffer bought = buyOffer(IT_SPEED_POTION, 50, 0.01);
    bought.qtyFilled = 50;
    bought.itemsToCollect = 50;
    PlayerInventory::geOffers.insert(PlayerInventory::geOffers.begin(), bought);
    inv.geCollect(0);
    EXPECT_EQ(inv.bag[0].count, 64);
    // 30 of the 50 fit, and the rest stays owed on the offer. The row must survive until this
    // reaches 0, or the remaining 20 would be lost.
    ASSERT_EQ(PlayerInventory::geOffers[0].itemsToCollect, 20);
    inv.geCollect(0);  // still no room: nothing more is paid
    EXPECT_EQ(PlayerInventory::geOffers[0].itemsToCollect, 20);
    inv.bag[1].clear();
    inv.geCollect(0);
    EXPECT_EQ(inv.bag[1].item, IT_SPEED_POTION);
    EXPECT_EQ(inv.bag[1].count, 20);  // 30 + 20: exactly the 50 bought
    // With nothing left to collect the filled offer is erased, and only the empty row remains.
    EXPECT_EQ(PlayerInventory::geOffers.size(), 1u);
}

TEST_F(Exchange, CurrencyIsRequestedOnlyWithAWalletAndNeverOverwritten) {
    GeTradeOffer a = buyOffer(177 + B_STONE, 10, 0.05), b = a;
    a.isBuy = b.isBuy = false;
    // Both offers are completely sold, so currency is all they still owe and paying it out is
    // enough to remove the row.
    a.qtyFilled = b.qtyFilled = 10;
    a.btcToCollect = 0.5;
    b.btcToCollect = 0.25;
    PlayerInventory::geOffers = {a, b, GeTradeOffer{}};

    // Without a wallet the collect must change nothing: no request is queued, the row stays and
    // the 0.5 is still owed.
    wallet = false;
    inv.geCollect(0);
    EXPECT_EQ(inv.geStatus, "No wallet - cannot collect.");
    EXPECT_TRUE(inv.tradeRequests.empty());
    ASSERT_EQ(PlayerInventory::geOffers.size(), 3u);
    EXPECT_DOUBLE_EQ(PlayerInventory::geOffers[0].btcToCollect, 0.5);

    // Two collects before the frame answers: both amounts are requested.
    wallet = true;
    // The first call erases its row, so the second offer slides to index 0 and the same index then
    // pays out 0.25. The requests are queued in a list, which keeps the second from replacing the
    // first.
    inv.geCollect(0);
    inv.geCollect(0);
    ASSERT_EQ(inv.tradeRequests.size(), 2u);
    EXPECT_EQ(inv.tradeRequests[0], "COLLECT_BTC:0.5000");
    EXPECT_EQ(inv.tradeRequests[1], "COLLECT_BTC:0.2500");
    EXPECT_EQ(PlayerInventory::geOffers.size(), 1u);
}

TEST_F(Exchange, RightClickOnABagSlotDraftsItWithAnEmptyCursor) {
    constexpr int W = 1280, H = 720;
    inv.bag[3].clear();
    inv.bag[3].block = B_STONE;
    inv.bag[3].count = 40;
    const BagLayout l = bagLayout(inv, W, H, nullptr, nullptr, nullptr, true);
    auto rightClickSlot = [&](int i) {
        // The point lies 23 pixels inside the slot, with y flipped because the handler measures it
        // from the other edge than the layout. The first 1 is the right button and the second a
        // press.
        handleBagMouseButton(inv, l.bagSlotX(i) + 23, H - (l.bagSlotY(i) + 23), 1, 1, W, H, nullptr, nullptr, nullptr);
    };
    rightClickSlot(3);
    EXPECT_EQ(inv.geDraftSlot, 3);
    // The draft starts with the whole stack as its quantity, and the text field is filled to
    // match.
    EXPECT_EQ(inv.geDraftQty, 40);
    EXPECT_EQ(inv.geQtyText, "40");
    EXPECT_EQ(inv.focusedField, 2);
    EXPECT_EQ(inv.geStatus, std::string("Draft offer: ") + blockName(B_STONE));
    EXPECT_EQ(inv.bag[3].count, 40);  // nothing was picked up

    // With a stack on the cursor the click places one as usual.
    inv.cursor.block = B_DIRT;
    // What the cursor holds decides the meaning of a right click: with a stack on it, the click
    // must leave the existing draft on slot 3 alone.
    inv.cursor.count = 5;
    inv.bag[4].clear();
    rightClickSlot(4);
    EXPECT_EQ(inv.bag[4].count, 1);
    EXPECT_EQ(inv.geDraftSlot, 3);
}

TEST_F(Exchange, PanelClicksScrollSelectCancelAndPost) {
    constexpr int W = 1280, H = 720;
    PlayerInventory::geOffers.clear();
    for (int i = 0; i < 8; ++i) PlayerInventory::geOffers.push_back(buyOffer(177 + B_STONE, 5, 0.01));
    PlayerInventory::geOffers[6].itemIndex = IT_SPEED_POTION;
    const BagLayout l = bagLayout(inv, W, H, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(l.station, BagStation::Exchange);
    auto click = [&](float x, float y) {
        handleBagMouseButton(inv, l.sx + x, H - (l.by + y), 0, 1, W, H, nullptr, nullptr, nullptr);
    };
    // Rows are 49.33 apart going down from 436, and the 20 puts the click inside the row. Row 4 is
    // clicked at 436 - 197.32 - 20 = 218.68.
    auto clickRow = [&](int k) { click(100, 436 - 49.33f * k - 20); };

    // The list starts at the scroll row, clamped so the last six show.
    PlayerInventory::geScrollRow = 99;
    // With eight offers and six visible rows the first row can be at most 2, so 99 acts as 2. The
    // fifth visible row is then offer 2 + 4 = 6.
    EXPECT_EQ(PlayerInventory::geListedRows(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    clickRow(4);
    EXPECT_EQ(PlayerInventory::geSelectedSlot, 6);  // the seventh offer
    PlayerInventory::geScrollRow = 0;
    clickRow(0);
    EXPECT_EQ(PlayerInventory::geSelectedSlot, 0);
    // The search narrows the list to matching names.
    PlayerInventory::geSearchStr = itemName(IT_SPEED_POTION);
    // The list holds indices into geOffers, not positions on screen, so a click on a filtered list
    // still selects the right offer.
    EXPECT_EQ(PlayerInventory::geListedRows(), (std::vector<int>{6}));
    PlayerInventory::geSearchStr.clear();

    // CANCEL on an open buy offer refunds its currency request and removes it.
    PlayerInventory::geSelectedSlot = 6;
    click(400, 160);
    EXPECT_EQ(PlayerInventory::geOffers.size(), 7u);
    ASSERT_EQ(inv.tradeRequests.size(), 1u);
    // Nothing of the offer was filled, so the refund is its full cost, 5 * 0.01 = 0.05, written
    // with four decimals.
    EXPECT_EQ(inv.tradeRequests[0], "COLLECT_BTC:0.0500");
    EXPECT_EQ(PlayerInventory::geSelectedSlot, -1);

    // The fields and POST only with a draft.
    click(120, 65);
    // Without a draft this click focuses nothing. After the draft below the same point gives field
    // 3.
    EXPECT_EQ(inv.focusedField, 0);
    draft(0, B_DIRT, 10, 10, "0.5");
    click(120, 65);
    EXPECT_EQ(inv.focusedField, 3);
    click(250, 65);
    EXPECT_EQ(inv.focusedField, 2);
    click(490, 65);
    // The open buy offers ask for other goods, so the posted dirt matches none and stays as the
    // last offer.
    EXPECT_EQ(last().itemIndex, 177 + B_DIRT);
    EXPECT_TRUE(inv.bag[0].empty());
    click(30, 470);
    EXPECT_EQ(inv.focusedField, 1);
    click(545, 510);
    EXPECT_FALSE(inv.exchangeOpen);
}

TEST_F(Exchange, WheelStepsReachTheList) {
    geScrollBy(-1);
    EXPECT_EQ(PlayerInventory::geScrollRow, 0);  // never above the top
    geScrollBy(1);
    geScrollBy(1);
    // Steps add up even though no offer was posted here. The limit at the lower end is applied
    // when the rows are listed, as the panel test shows with 99.
    EXPECT_EQ(PlayerInventory::geScrollRow, 2);
}

// An upgraded sword offered, saved, loaded and cancelled comes back whole.
TEST_F(Exchange, AnOfferedItemComesBackWithItsUpgradesAfterAReload) {
    ItemStack sword;
    sword.item = IT_MITHRIL_SWORD;
    sword.count = 1;
    sword.upgradeLevel = 4;
    sword.enchants[0] = {ENCHANT_RADIANT, 2};
    sword.badge = 1;
    inv.bag[3] = sword;
    inv.geDraftSlot = 3;
    inv.geDraftQty = 1;
    inv.priceText = "0.5";
    inv.gePost();
    ASSERT_TRUE(inv.bag[3].empty());

    TempDir dir;
    ASSERT_TRUE(PlayerInventory::saveGEOffers(dir.file("w.ge")));
    // Clears the offers in memory, so the sword found below can only have come from the file.
    PlayerInventory::geReset();
    PlayerInventory::loadGEOffers(dir.file("w.ge"));
    int idx = -1;
    // The offer is looked up by item because a load may add an empty row, which makes its position
    // a poor thing to rely on.
    for (size_t i = 0; i < PlayerInventory::geOffers.size(); ++i)
        if (PlayerInventory::geOffers[i].itemIndex == IT_MITHRIL_SWORD) idx = static_cast<int>(i);
    ASSERT_GE(idx, 0);
    PlayerInventory::geOffers[idx].cancelled = true;
    inv.geCollect(idx);
    const BagSlot* back = nullptr;
    // The whole bag is searched, since the test does not require the sword to return to slot 3.
    for (const BagSlot& s : inv.bag)
        if (s.item == IT_MITHRIL_SWORD) back = &s;
    ASSERT_NE(back, nullptr);
    // The local sword is the reference: its bag slot was emptied by the post, so every upgrade had
    // to travel through the offer and the file.
    EXPECT_TRUE(back->stacksWith(sword));
    EXPECT_EQ(back->badge, 1);
    EXPECT_EQ(back->count, 1);
}
