// The popup of actions on another player, the companion rename box and the
// bag screen's fields through the game's start-up wiring: presses through
// the click list, keys through the key callback, the packets the popup and
// the trade window would send recorded in place of the network.
#include <GLFW/glfw3.h>

#include <string>
#include <utility>
#include <vector>

#include "app/economy_panels_wiring.h"
#include "app/player_panels_wiring.h"
#include "app/social_panels_wiring.h"
#include "core/shop_hooks.h"
#include "npc/combat/pickpocket.h"
#include "input/key_dispatch.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "net/trade/trade_offer.h"
#include "input/trade/live_trade.h"
#include "input/use/player_action_popup.h"
#include "items/skills.h"
#include "ui/panels/trade_panel.h"
#include "ui/readouts/companion_roster.h"
#include "input/use/use_fixture.h"

namespace {

constexpr uint32_t PEER = 9;

// The wiring installs the real panels, and the two send seams are then swapped for recorders, so a
// test reads in actions and offers what would have gone out. The panel flags are globals that
// outlive a test, which is why both SetUp and TearDown reset them.
struct PlayerPanels : UseGame {
    std::vector<std::pair<uint32_t, PlayerActionType>> actions;
    std::vector<PktTradeOffer> offers;

    void SetUp() override {
        UseGame::SetUp();
        installEconomyPanels();
        installSocialPanels();
        installPlayerPanels();
        // Replaced after the install calls, so the recorders are what stands when the test body
        // starts.
        g_playerActionSendSeam = [this](uint32_t peer, PlayerActionType a) { actions.emplace_back(peer, a); };
        g_tradeSendSeam.send = [this](const PktTradeOffer& p) { offers.push_back(p); };
        // A cooldown left by an earlier test would make the first pickpocket press close the popup
        // without sending anything.
        g_pickpocketCooldown = 0.0f;
        g_tradeOpen = g_renameCompanionOpen = g_guildHQOpen = g_bankOpen = false;
        g_shopChestHooks = ShopChestHooks{};
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, so they must be taken out before it is
        // destroyed.
        g_playerActionSendSeam = sendPlayerActionOverNetwork;
        g_tradeSendSeam = TradeSendSeam{};
        g_tradeOpen = g_renameCompanionOpen = g_guildHQOpen = g_bankOpen = g_playerActionOpen = false;
        g_shopChestHooks = ShopChestHooks{};
        g_interactHooks = InteractHooks{};
        UseGame::TearDown();
    }
    // The popup as E opens it: anchored at the middle of the screen.
    void openPopup() {
        g_playerActionOpen = true;
        g_playerActionPeer = PEER;
        // These coordinates must match the ones in popup() below, or the computed boxes lie
        // elsewhere than the popup that is open and the presses miss.
        g_playerActionX = 640.0f;
        g_playerActionY = 360.0f;
    }
    PlayerActionPopupLayout popup() const { return playerActionPopupLayout(1280, 640.0f, 360.0f); }
    // A press at the middle of a box given in overlay pixels (y from the bottom).
    void pressOn(const PmBtn& b, int button = 0) { click(button, 1, b.x + b.w / 2, 720 - (b.y + b.h / 2)); }
    void key(int k, int action = GLFW_PRESS) { keyCallback(nullptr, k, 0, action, 0); }
    // GLFW reports text through the character callback and keys through the key callback, so this
    // alone never triggers a hotkey. The cast suits plain ASCII only.
    void type(const std::string& s) {
        for (char c : s) charCallback(nullptr, static_cast<unsigned>(c));
    }
};

TEST_F(PlayerPanels, TradeOpensTheWindowTowardsThePeerAndAsksIt) {
    openPopup();
    g_tradeMySlots[0] = {IT_COIN, 5};  // a window left from an earlier trade
    // Experience is compared as a difference, so the starting value of the skill does not matter.
    const float xp = player.xp[TRADING];
    pressOn(popup().entry(0));
    EXPECT_FALSE(g_playerActionOpen);
    EXPECT_TRUE(g_tradeOpen);
    EXPECT_EQ(g_tradePeer, PEER);
    EXPECT_EQ(g_tradeMySlots[0].count, 0) << "the window opens empty";
    EXPECT_EQ(g_tradeMyBagIdx[0], -1);
    ASSERT_EQ(actions.size(), 1u);
    // The request is the only action sent, and the window is already open by then: it does not
    // wait for the peer's answer.
    EXPECT_EQ(actions[0], std::make_pair(PEER, ACTION_TRADE_REQUEST));
    EXPECT_FLOAT_EQ(player.xp[TRADING] - xp, 0.5f);
}

TEST_F(PlayerPanels, PickpocketRestsEightSecondsAndOtherPressesOnlyClose) {
    openPopup();
    const float xp = player.xp[THIEVING];
    // The popup's entries count from 0: trade, pickpocket, cancel.
    pressOn(popup().entry(1));
    EXPECT_FALSE(g_playerActionOpen);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], std::make_pair(PEER, ACTION_PICKPOCKET));
    EXPECT_FLOAT_EQ(g_pickpocketCooldown, 8.0f);
    EXPECT_FLOAT_EQ(player.xp[THIEVING] - xp, 1.0f);

    // Each press below only closes the popup (or, inside on no entry,
    // leaves it open): nothing is sent, no trade opens, no experience.
    struct Case {
        const char* what;
        float cooldown;
        float x, y;  // overlay pixels
        bool staysOpen;
    };
    const PlayerActionPopupLayout l = popup();
    const PmBtn pick = l.entry(1), cancel = l.entry(2), title = l.title();
    // The first row leaves 3 of the 8 seconds to run. The others have a cooldown of 0, so a
    // pickpocket set off by mistake would raise it to 8 and fail the cooldown check.
    const Case cases[] = {
        {"pickpocket again within 8 s", 3.0f, pick.x + 10, pick.y + 10, false},
        {"CANCEL", 0.0f, cancel.x + 10, cancel.y + 10, false},
        {"outside, left of the popup", 0.0f, l.x0 - 5, l.y0 + 50, false},
        {"outside, above the popup", 0.0f, l.x0 + 50, l.y0 + 140, false},
        {"inside, on the name bar", 0.0f, title.x + 80, title.y + 10, true},
        {"inside, between two entries", 0.0f, pick.x + 20, pick.y + 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        openPopup();
        g_pickpocketCooldown = c.cooldown;
        const float thieving = player.xp[THIEVING];
        // The boxes measure y from the bottom while a click measures it from the top, hence 720 -
        // y.
        click(0, 1, c.x, 720 - c.y);
        EXPECT_EQ(g_playerActionOpen, c.staysOpen);
        EXPECT_TRUE(actions.empty());
        EXPECT_FALSE(g_tradeOpen);
        EXPECT_FLOAT_EQ(g_pickpocketCooldown, c.cooldown);
        EXPECT_FLOAT_EQ(player.xp[THIEVING], thieving);
    }
}

TEST_F(PlayerPanels, ConfirmInTheTradeWindowSendsTheFullOfferPacket) {
    openPopup();
    pressOn(popup().entry(0));
    ASSERT_TRUE(g_tradeOpen);
    const TradePanelLayout t = tradePanelLayout(1280, 720);
    pressOn(t.confirm());
    EXPECT_TRUE(g_tradeMyConfirmed);
    ASSERT_EQ(offers.size(), 1u);
    // State 1 is a confirmation on its own; the partner has not confirmed, so nothing is executed
    // yet.
    EXPECT_EQ(offers[0].state, 1);
    EXPECT_EQ(offers[0].to, PEER);
    const Bytes wire = encodeTradeOffer(offers[0]);
    // Pins the encoded form: 74 bytes, the first of them 20 and the last, at index 73, equal to
    // the state of 1. Adding or moving a field changes what both ends have to read.
    ASSERT_EQ(wire.size(), 74u);
    EXPECT_EQ(wire[0], 20);
    EXPECT_EQ(wire[73], 1);
}

TEST_F(PlayerPanels, TheScreenOnTopTakesThePressAndTheFirstInKeyOrderTheKey) {
    // The headquarters panel is drawn over the popup: the press is its own,
    // and the popup under it stays.
    openPopup();
    g_guildHQOpen = true;
    // Clicks count y from the top, so 715 of 720 is the bottom left corner, far from the popup in
    // the middle.
    click(0, 1, 5, 715);  // outside both
    EXPECT_TRUE(g_playerActionOpen) << "the headquarters panel over the popup took the press";
    g_guildHQOpen = false;
    click(0, 1, 5, 715);
    EXPECT_FALSE(g_playerActionOpen) << "alone, the popup took the press";

    // The bank is drawn over the trade window and takes left presses; the
    // window beneath takes every other button's press.
    for (int button : {0, 1, 2}) {
        SCOPED_TRACE(button);
        // Opened anew on each pass, because the presses of buttons 1 and 2 close the window.
        openTradeWith(PEER, liveTradeContext());
        g_bankOpen = true;
        click(button, 1, 5, 715);  // outside the window: it closes
        // Button 0 is stopped by the bank and leaves the trade open; buttons 1 and 2 pass the bank
        // and close the trade, while the bank itself stays.
        EXPECT_EQ(g_tradeOpen, button == 0) << "the bank over it took the left press";
        EXPECT_TRUE(g_bankOpen);
        g_bankOpen = false;
        // After the pass with button 0 the window is still open, so it is closed here before the
        // next pass.
        closeTrade(liveTradeContext());
    }

    // The rename box comes before the bank's amount in the key order.
    g_renameCompanionOpen = true;
    g_renameCompanionBuf = "Rex";
    g_bankOpen = true;
    g_bankAmountStr = "100";
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_renameCompanionBuf, "Re");
    EXPECT_EQ(g_bankAmountStr, "100");
    g_renameCompanionOpen = false;
    // The same key now falls through to the bank, whose 100 becomes 10.
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_bankAmountStr, "10");
}

// The rename box on a live companion (by id) or a stored one (by place).
struct Rename : PlayerPanels {
    // Kept as an id and looked up through find whenever it is needed, the way the rename box
    // refers to a live companion.
    NpcId live = 0;
    void SetUp() override {
        PlayerPanels::SetUp();
        NPC& n = addNpc(MobKind::Wolf, {3, FLOOR_Y + 1, 3});
        n.isCompanion = true;
        n.customName = "Rex";
        live = n.id;
        NPCManager::StoredCompanion s;
        s.name = "Bran";
        // The same companion is stored twice on purpose: with equal names only the place tells
        // them apart, so a rename that searched by name could not pass.
        npcs.storedCompanions.push_back(s);
        npcs.storedCompanions.push_back(s);
    }
    // A target is given by one of the two values: a live companion by its id with storeIdx -1, a
    // stored one by its index with id 0.
    void openOn(uint32_t id, int storeIdx, std::string text) {
        g_renameCompanionOpen = true;
        g_renameCompanionId = id;
        g_renameCompanionStoreIdx = storeIdx;
        g_renameCompanionBuf = std::move(text);
    }
    // As the roster shows it (and the NPC file keeps it).
    std::string liveName() { return companionShownName(*npcs.find(live)); }
};

TEST_F(Rename, TheMainEnterNamesTheCompanionTheBoxWasOpenedOn) {
    struct Case {
        const char* what;
        bool stored;
        int key;
        bool closes;
        const char* live;
        const char* stored1;
    };
    // The last two columns are the names expected afterwards. The box opens with "Fangs" and one
    // Backspace makes it "Fang", so "Fang" marks the companion that was renamed, and "Rex" or
    // "Bran" one left alone.
    const Case cases[] = {
        {"Enter on the live one", false, GLFW_KEY_ENTER, true, "Fang", "Bran"},
        {"Enter on stored one 1", true, GLFW_KEY_ENTER, true, "Rex", "Fang"},
        {"keypad Enter confirms nothing", false, GLFW_KEY_KP_ENTER, false, "Rex", "Bran"},
        {"Escape leaves the name", true, GLFW_KEY_ESCAPE, true, "Rex", "Bran"},
        {"a letter key does nothing", false, GLFW_KEY_T, false, "Rex", "Bran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both names are put back on every pass, since an earlier row may have changed them.
        npcs.find(live)->customName = "Rex";
        npcs.storedCompanions[1].name = "Bran";
        openOn(c.stored ? 0 : live, c.stored ? 1 : -1, "Fangs");
        key(GLFW_KEY_BACKSPACE);
        EXPECT_EQ(g_renameCompanionBuf, "Fang");
        key(c.key);
        EXPECT_EQ(g_renameCompanionOpen, !c.closes);
        EXPECT_EQ(liveName(), c.live);
        EXPECT_EQ(npcs.storedCompanions[1].name, c.stored1);
        EXPECT_EQ(npcs.storedCompanions[0].name, "Bran") << "only the chosen stored companion";
        // Closing also clears the target, by Enter or by Escape, so a later opening cannot inherit
        // the old companion.
        if (c.closes) {
            EXPECT_EQ(g_renameCompanionId, 0u);
            EXPECT_EQ(g_renameCompanionStoreIdx, -1);
        }
        EXPECT_FALSE(bag.open) << "the T key is no hotkey while the box is open";
    }
}

TEST_F(Rename, ACompanionGoneSinceTheBoxOpenedIsLeftAlone) {
    // No companion has this id, as if the one named had left while the box was open; Enter must
    // find nobody, change nothing and still close the box.
    openOn(live + 100, -1, "Ghost");
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_renameCompanionOpen);
    EXPECT_EQ(liveName(), "Rex");
    // Index 7 is past the end of the two stored companions, so the index has to be checked before
    // it is used.
    openOn(0, 7, "Ghost");
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_renameCompanionOpen);
    EXPECT_EQ(npcs.storedCompanions[0].name, "Bran");
    EXPECT_EQ(npcs.storedCompanions[1].name, "Bran");
}

// The bag screen's fields; the shop chest's rows recorded.
struct BagFields : PlayerPanels {
    std::vector<std::pair<int, int>> prices;  // row, price
    int syncs = 0;
    void SetUp() override {
        PlayerPanels::SetUp();
        // Set after the base SetUp, which empties these hooks; the other order would lose the
        // recorders. The base TearDown empties them again before the fixture goes.
        g_shopChestHooks.setPrice = [this](const glm::ivec3&, int row, int price) { prices.emplace_back(row, price); };
        g_shopChestHooks.syncInventory = [this](const glm::ivec3&, const std::array<ShopChestRow, 27>&) { ++syncs; };
        bag.open = true;
        bag.exchangeOpen = false;
        bag.focusedField = 0;
        bag.priceText.clear();
        bag.geQtyText.clear();
        // The search text is a static member shared by every inventory, so it outlives the fixture
        // and is cleared at both ends.
        PlayerInventory::geSearchStr.clear();
    }
    void TearDown() override {
        bag.open = false;
        PlayerInventory::geSearchStr.clear();
        PlayerPanels::TearDown();
    }
    // The owner's listing box over bag slot k.
    void priceListing(int k, const std::string& price) {
        bag.shopOpen = bag.shopOwner = true;
        bag.merchantShopOpen = false;
        // With the stock emptied, a new listing lands in row 0, which is where the tests look for
        // it.
        for (ShopSlot& s : bag.shopStock) s = ShopSlot{};
        bag.listingDraft = true;
        bag.listingSlot = k;
        bag.selectedListing = -1;
        // The field numbers as the tests use them: 0 is no field, 1 the search, 2 the price, 3 the
        // exchange quantity. The number must agree with the text being edited, or keys go
        // elsewhere.
        bag.focusedField = 2;
        bag.priceText = price;
    }
};

TEST_F(BagFields, EnterListsTheBlocksAtTheTypedPriceOrOne) {
    struct Case {
        const char* typed;
        int price;
    };
    // A typed "25" lists at 25; an empty price falls back to 1 and does not block the listing.
    for (const Case& c : {Case{"25", 25}, Case{"", 1}}) {
        SCOPED_TRACE(c.typed);
        prices.clear();
        bag.bag[4] = BagSlot{};
        bag.bag[4].block = B_PLANKS;
        bag.bag[4].count = 12;
        priceListing(4, c.typed);
        // The keypad Enter confirms here, unlike in the rename box, where it does nothing.
        key(GLFW_KEY_KP_ENTER);
        EXPECT_FALSE(bag.listingDraft);
        EXPECT_EQ(bag.listingSlot, -1);
        EXPECT_EQ(bag.focusedField, 0);
        EXPECT_EQ(bag.shopStock[0].block, B_PLANKS);
        EXPECT_EQ(bag.shopStock[0].count, 12);
        EXPECT_EQ(bag.shopPrices[0], c.price);
        // The whole stack moves: 12 planks are in the shop row and none stay in the bag.
        EXPECT_TRUE(bag.bag[4].empty());
        ASSERT_EQ(prices.size(), 1u);
        EXPECT_EQ(prices[0], std::make_pair(0, c.price));
        EXPECT_EQ(bag.tradeMessage, "Listing created!");
    }
}

TEST_F(BagFields, EnterNeverListsAnItemAway) {
    bag.bag[5] = BagSlot{};
    bag.bag[5].item = IT_COIN;
    bag.bag[5].count = 40;
    priceListing(5, "9");
    key(GLFW_KEY_ENTER);
    EXPECT_EQ(bag.bag[5].item, IT_COIN);
    EXPECT_EQ(bag.bag[5].count, 40);
    EXPECT_EQ(bag.shopStock[0].count, 0);
    // The refusal comes before the chest hears anything, so the 40 coins stay in the bag and no
    // inventory sync goes out.
    EXPECT_EQ(syncs, 0);
    EXPECT_EQ(bag.tradeMessage, "Shop chests sell blocks only.");
    EXPECT_FALSE(bag.listingDraft) << "the box closes either way";
}

TEST_F(BagFields, BackspaceDeletesInTheFocusedFieldAndRereadsTheNumbers) {
    bag.exchangeOpen = true;
    bag.focusedField = 3;
    bag.geQtyText = "12";
    bag.geDraftQty = 12;
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(bag.geQtyText, "1");
    EXPECT_EQ(bag.geDraftQty, 1);
    // A held key arrives as GLFW_REPEAT and must delete just as a first press does.
    key(GLFW_KEY_BACKSPACE, GLFW_REPEAT);
    EXPECT_EQ(bag.geQtyText, "");
    EXPECT_EQ(bag.geDraftQty, 0) << "an empty quantity is 0";
    type("7");
    key(GLFW_KEY_ENTER);
    // The number follows the text after typing as well: the emptied field plus "7" reads 7. Enter
    // then gives up the focus.
    EXPECT_EQ(bag.geDraftQty, 7);
    EXPECT_EQ(bag.focusedField, 0);

    bag.focusedField = 2;
    bag.priceText = "0.010";
    // "0.010" has five characters, so five presses empty the field before the new price is typed.
    for (int i = 0; i < 5; ++i) key(GLFW_KEY_BACKSPACE);
    type("0.07");
    EXPECT_EQ(bag.priceText, "0.07");

    // A letter typed into the search is text, not the bag's T hotkey.
    bag.focusedField = 1;
    // A real press of T reaches both callbacks, so both are driven: the key part must not close
    // the bag, and the character part must add the letter once.
    key(GLFW_KEY_T);
    type("t");
    EXPECT_TRUE(bag.open);
    EXPECT_EQ(PlayerInventory::geSearchStr, "t");
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(PlayerInventory::geSearchStr, "");
}

TEST_F(BagFields, TheBankAmountGoesToZeroWithItsLastDigit) {
    // With the bag closed, none of its fields can take the key before the bank does.
    bag.open = false;
    g_bankOpen = true;
    g_bankAmountStr = "5";
    g_bankAmount = 5;
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_bankAmountStr, "");
    EXPECT_EQ(g_bankAmount, 0);
    // With the bag's listing box open and its price empty, Backspace reaches the bank.
    bag.open = true;
    g_bankAmountStr = "42";
    g_bankAmount = 42;
    // An empty price has nothing to delete, so the listing box passes the key on and 42 becomes 4,
    // with the draft still open.
    priceListing(0, "");
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_bankAmountStr, "4");
    EXPECT_EQ(g_bankAmount, 4);
    EXPECT_TRUE(bag.listingDraft);
}

}  // namespace
