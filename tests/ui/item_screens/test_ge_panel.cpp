// The exchange panel's picture, read back from its vertex lists: what it
// shows for the list, the details, the draft and the status, and that a
// click where a part is drawn reaches that part.
#include "items/ge_fixture.h"
#include "ui/items/bag_layout.h"
#include "ui/items/exchange_screen.h"
#include "ui/items/ge_fields.h"
#include "ui/items/ge_layout.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/item_describe.h"
#include "input/panel_state.h"
#include "items/player_inventory.h"
#include "ui/items/bag_screen.h"
#include "ui/items/bag_screen_state.h"
#include "ui/maps/overlay_text.h"

namespace {

using GePanelOffer = PlayerInventory::GEOffer;
constexpr int GE_PANEL_W = 1280, GE_PANEL_H = 720;

struct ExchangePanel : ExchangeFixture {
    BagFrame f;
    std::vector<OverlayText> texts;
    void SetUp() override {
        ExchangeFixture::SetUp();
        g_mouseX = g_mouseY = 0;  // the pointer off the panel
    }
    BagLayout bag() const { return bagLayout(inv, GE_PANEL_W, GE_PANEL_H, nullptr, nullptr, nullptr, false); }
    ExchangeLayout layout() const { return exchangeLayout(bag().sx, bag().by); }
    void build() {
        buildBagFrame(inv, GE_PANEL_W, GE_PANEL_H, nullptr, nullptr, nullptr, 0.0, f);
        texts = overlayTextsOf(f.glyphs);
    }
    bool shows(const std::string& s) const { return findOverlayText(texts, s).has_value(); }
    void hover(float x, float y) {
        g_mouseX = x;
        g_mouseY = GE_PANEL_H - y;
    }
    // A drafted stack of stone, so the quantity and price fields show.
    void draftStone() {
        inv.bag[4] = BagSlot{};
        inv.bag[4].block = B_STONE;
        inv.bag[4].count = 64;
        inv.geDraft(4);
    }
    // A press at the middle of a drawn text.
    void clickOn(const std::string& s) {
        const auto t = findOverlayText(texts, s);
        ASSERT_TRUE(t) << s;
        handleBagMouseButton(inv, t->x + 4 * t->scale * s.size(), GE_PANEL_H - (t->y + 4 * t->scale), 0, 1, GE_PANEL_W, GE_PANEL_H, nullptr, nullptr,
                              nullptr);
    }
};

}  // namespace

TEST_F(ExchangePanel, ShowsTheRateStatusAndAnEmptyDraft) {
    ASSERT_EQ(bag().station, BagStation::Exchange);
    build();
    EXPECT_TRUE(shows("GRAND EXCHANGE"));
    EXPECT_TRUE(shows("BTC: 1000 G"));
    EXPECT_TRUE(shows("Search: "));
    EXPECT_TRUE(shows("POST SELL OFFER"));
    EXPECT_TRUE(shows("CLICK ITEMS IN BAG TO SELL"));
    EXPECT_FALSE(shows("POST"));
    const auto status = findOverlayText(texts, "Select an item to sell");
    ASSERT_TRUE(status);
    EXPECT_FLOAT_EQ(status->x + 4.0f * status->s.size(), bag().sx + 280);  // centred
    // The trailing empty row is listed as "?" and selected: its details stay blank.
    EXPECT_TRUE(shows("?"));
    EXPECT_FALSE(shows("BUY"));  // nor a price: an empty row offers nothing
    EXPECT_FALSE(shows("0.000 BTC"));
    EXPECT_FALSE(shows("Select an offer"));
    EXPECT_FALSE(shows("CANCEL"));
    EXPECT_FALSE(shows("COLLECT"));
}

TEST_F(ExchangePanel, ListStartsAtTheScrollRowWithATrack) {
    PlayerInventory::geOffers.clear();
    for (int i = 0; i < 8; ++i) PlayerInventory::geOffers.push_back(geOffer(ITEM_TYPE_COUNT + B_STONE, 5, 0.01, true));
    PlayerInventory::geOffers[7] = geOffer(IT_SPEED_POTION, 3, 0.25, false);
    PlayerInventory::geScrollRow = 99;
    PlayerInventory::geSelectedSlot = -1;
    build();
    // Rows 2-7 show; the last one, at the bottom band, is the potion.
    const ExchangeLayout l = layout();
    const auto potion = findOverlayText(texts, itemName(IT_SPEED_POTION));
    ASSERT_TRUE(potion);
    EXPECT_TRUE(l.band(5).contains(potion->x, potion->y));
    EXPECT_TRUE(shows("0.250 BTC"));
    EXPECT_TRUE(shows("SELL"));
    int stones = 0;
    for (const OverlayText& t : texts) stones += t.s == blockName(B_STONE);
    EXPECT_EQ(stones, 5);
    // The scroll track is drawn, its thumb at the bottom third.
    bool track = false;
    for (const OverlayQuad& q : overlayQuadsOf(f.shapes))
        track = track || (q.x == l.scrollTrack.x && q.y == l.scrollTrack.y && q.h == l.scrollTrack.h);
    EXPECT_TRUE(track);

    // Six offers draw no track.
    PlayerInventory::geOffers.resize(6);
    build();
    for (const OverlayQuad& q : overlayQuadsOf(f.shapes)) EXPECT_FALSE(q.x == l.scrollTrack.x && q.h == l.scrollTrack.h);
}

TEST_F(ExchangePanel, DetailsAndTheirButtonFollowTheOffer) {
    PlayerInventory::geOffers.clear();
    PlayerInventory::geOffers.push_back(geOffer(IT_SPEED_POTION, 20, 0.05, false));
    PlayerInventory::geSelectedSlot = -1;
    build();
    EXPECT_TRUE(shows("Select an offer"));
    EXPECT_TRUE(shows("to view details"));

    PlayerInventory::geSelectedSlot = 0;
    build();
    EXPECT_TRUE(shows("Price: 0.0500 BTC"));
    EXPECT_TRUE(shows("Filled: 0 / 20"));
    EXPECT_TRUE(shows("CANCEL"));
    EXPECT_FALSE(shows("COLLECT"));

    PlayerInventory::geOffers[0].qtyFilled = 20;
    PlayerInventory::geOffers[0].btcToCollect = 1.0;
    build();
    EXPECT_TRUE(shows("Filled: 20 / 20"));
    EXPECT_TRUE(shows("COLLECT"));
    EXPECT_FALSE(shows("CANCEL"));
}

TEST_F(ExchangePanel, DraftFieldsTotalAndPostWhereTheyAreClicked) {
    inv.bag[4] = BagSlot{};
    inv.bag[4].block = B_STONE;
    inv.bag[4].count = 64;
    inv.geDraft(4);
    inv.geQtyText = "20";
    inv.geDraftQty = 20;
    inv.priceText = "0.05";
    build();
    EXPECT_FALSE(shows("CLICK ITEMS IN BAG TO SELL"));
    EXPECT_TRUE(shows("Qty: 20"));
    EXPECT_TRUE(shows("Price: 0.05_"));  // drafting focuses the price
    EXPECT_TRUE(shows("Total: 1.0000 BTC"));
    EXPECT_FALSE(f.icons.empty());

    // A price that is not a number totals at what posting would use.
    inv.priceText = "abc";
    build();
    EXPECT_TRUE(shows("Total: 0.2000 BTC"));
    inv.priceText = "0.05";
    build();

    clickOn("Qty: 20");
    EXPECT_EQ(inv.focusedField, 3);
    build();
    EXPECT_TRUE(shows("Qty: 20_"));
    clickOn("POST");
    EXPECT_EQ(inv.bag[4].count, 44);
    ASSERT_EQ(PlayerInventory::geOffers.size(), 2u);
    EXPECT_EQ(PlayerInventory::geOffers[1].itemIndex, ITEM_TYPE_COUNT + B_STONE);
    build();
    EXPECT_TRUE(shows("Offer posted!"));

    // The new offer's row, then CANCEL in its details: the units come back.
    clickOn(blockName(B_STONE));
    EXPECT_EQ(PlayerInventory::geSelectedSlot, 1);
    build();
    clickOn("CANCEL");
    EXPECT_EQ(inv.bag[4].count, 64);
    EXPECT_EQ(PlayerInventory::geOffers.size(), 1u);
}

TEST_F(ExchangePanel, HoveredOfferLightsItsRowAndDescribesItself) {
    PlayerInventory::geOffers.clear();
    PlayerInventory::geOffers.push_back(geOffer(ITEM_TYPE_COUNT + B_STONE, 5, 0.01, true));
    PlayerInventory::geOffers.push_back(geOffer(IT_SPEED_POTION, 5, 0.01, true));
    PlayerInventory::geOffers.push_back(geOffer(ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT + 3, 5, 0.01, true));
    PlayerInventory::geSelectedSlot = 1;
    const ExchangeLayout l = layout();
    struct Case {
        int row;
        std::string tip;
    };
    const Case cases[] = {{0, blockName(B_STONE)},
                          {1, formatItemStats(IT_SPEED_POTION, 0)},
                          {2, "Unknown Block"}};
    for (const Case& c : cases) {
        const PanelRect band = l.band(c.row);
        hover(band.x + 100, band.y + 20);
        build();
        EXPECT_EQ(g_bagScreen.tooltip, c.tip) << c.row;
    }
    // The hovered row's bevel (not the selected one) takes the hover colour.
    hover(l.band(0).x + 100, l.band(0).y + 20);
    build();
    const PanelRect r0 = l.rowBevel(0), r1 = l.rowBevel(1);
    bool hovered = false, selected = false;
    for (const OverlayQuad& q : overlayQuadsOf(f.shapes)) {
        if (q.x == r0.x && q.y == r0.y && q.w == r0.w)
            hovered = hovered || (q.r == 0.18f && q.g == 0.08f && q.b == 0.05f);
        if (q.x == r1.x && q.y == r1.y && q.w == r1.w)
            selected = selected || (q.r == 0.28f && q.g == 0.22f && q.b == 0.05f);
    }
    EXPECT_TRUE(hovered);
    EXPECT_TRUE(selected);
}

// Each field, its text filling its room (the search holds 40 glyphs, the
// quantity 11, the price 15), then one character longer: typed into, it shows
// its end with the caret inside its box (the typed text used to run on past
// the field's well, then past its rim); left, it shows its start, cut with
// "..." once too long.
TEST_F(ExchangePanel, ATypedFieldLongerThanItsBoxShowsItsEndInsideIt) {
    draftStone();
    const ExchangeLayout l = layout();
    const struct Case {
        const char* what;
        PanelRect box;
        int field;
        std::string* typed;
        std::string prefix, text;
    } cases[] = {
        {"search", l.search, EXCHANGE_SEARCH, &PlayerInventory::geSearchStr, "Search: ", std::string(32, 'W')},
        {"quantity", l.qty, EXCHANGE_QTY, &inv.geQtyText, "Qty: ", "123456"},
        {"price", l.price, EXCHANGE_PRICE, &inv.priceText, "Price: ", "0.000001"},
    };
    for (const Case& c : cases) {
        for (const size_t over : {0u, 1u}) {
            *c.typed = c.text + std::string(over, '9');
            const std::string full = c.prefix + *c.typed;
            const struct {
                bool focused;
                std::string shown;
            } looks[] = {{true, full.substr(1 + over) + "_"},
                         {false, over ? full.substr(0, full.size() - 4) + "..." : full}};
            for (const auto& k : looks) {
                inv.focusedField = k.focused ? c.field : EXCHANGE_NO_FIELD;
                build();
                const auto t = findOverlayText(texts, k.shown);
                ASSERT_TRUE(t) << c.what << " +" << over << (k.focused ? ", focused" : "");
                EXPECT_GE(t->x, c.box.x) << c.what;
                EXPECT_LE(t->x + 8.0f * static_cast<float>(t->s.size()), c.box.x + c.box.w) << c.what;
            }
        }
        // One glyph shorter than the room, typed into: the whole of it and the caret.
        *c.typed = c.text.substr(1);
        inv.focusedField = c.field;
        build();
        EXPECT_TRUE(shows(c.prefix + *c.typed + "_")) << c.what;
    }
}

// A press anywhere on a field's drawn box, rim and all, focuses that field
// (the rims used to take no press); a press just off it focuses nothing.
TEST_F(ExchangePanel, APressFocusesTheFieldWhereItIsDrawn) {
    draftStone();
    const ExchangeLayout l = layout();
    const float sx = bag().sx, by = bag().by;
    const struct Box {
        const char* what;
        PanelRect r;
        int field;
    } boxes[] = {{"search", l.search, EXCHANGE_SEARCH},
                 {"quantity", l.qty, EXCHANGE_QTY},
                 {"price", l.price, EXCHANGE_PRICE}};
    for (const Box& b : boxes) {
        const PanelRect& r = b.r;
        const struct {
            const char* where;
            float x, y;
            bool hit;
        } presses[] = {
            {"lower-left corner", r.x, r.y, true},
            {"upper-right corner", r.x + r.w, r.y + r.h, true},
            {"on the rim, mid left", r.x + 1, r.y + r.h / 2, true},
            {"just left", r.x - 0.1f, r.y + r.h / 2, false},
            {"just right", r.x + r.w + 0.1f, r.y + r.h / 2, false},
            {"just below", r.x + r.w / 2, r.y - 0.1f, false},
            {"just above", r.x + r.w / 2, r.y + r.h + 0.1f, false},
        };
        for (const auto& p : presses) {
            inv.focusedField = EXCHANGE_NO_FIELD;
            EXPECT_TRUE(exchangeClick(inv, p.x, p.y, sx, by)) << b.what << ", " << p.where;
            EXPECT_EQ(inv.focusedField, p.hit ? b.field : EXCHANGE_NO_FIELD) << b.what << ", " << p.where;
        }
        // And the field is drawn on that box: its text starts inside it.
        inv.focusedField = b.field;
        build();
        bool inside = false;
        for (const OverlayText& t : texts)
            inside = inside || (t.s.back() == '_' && r.x < t.x && t.x < r.x + r.w && r.y < t.y && t.y < r.y + r.h);
        EXPECT_TRUE(inside) << b.what;
    }
}

// The selected offer's lines stay inside the details box (10 in from each
// side) and the draft's total inside the post area: at their own scale while
// they fit, shrunk just enough once one glyph more would run past (a long
// item name, a big price or count ran past the box and the panel).
TEST_F(ExchangePanel, DetailsAndTheTotalFitTheirBoxesShrinkingOnlyPastTheirRoom) {
    const ExchangeLayout l = layout();
    const float detailsLeft = l.details.x + 10, detailsRight = l.details.x + l.details.w - 10;
    const float totalRight = l.postArea.x + l.postArea.w - 10;
    draftStone();
    const struct Case {
        const char* what;
        int item, filled, total;
        double price;
        int draftQty;
        std::string draftPrice;
        std::vector<std::string> fitting, shrunk;
    } cases[] = {
        {"short lines keep their scale", IT_SPEED_POTION, 0, 20, 99.0, 20, "0.05",
         {"Price: 99.0000 BTC", "Filled: 0 / 20", "Total: 1.0000 BTC"}, {}},
        {"a price one glyph past the box", IT_SPEED_POTION, 0, 20, 999.0, 20, "0.05",
         {"Filled: 0 / 20"}, {"Price: 999.0000 BTC"}},
        {"the longest of each", IT_MEMORY_CAPTURE_TOOL, 999998, 999999, 99999.999, 999999, "99999.9999",
         {},
         {"MEMORY CAPTURE TOOL", "Price: 99999.9990 BTC", "Filled: 999998 / 999999",
          "Total: 99999899900.0001 BTC"}},
    };
    for (const Case& c : cases) {
        PlayerInventory::geOffers.clear();
        PlayerInventory::GEOffer o = geOffer(c.item, c.total, c.price, false);
        o.qtyFilled = c.filled;
        PlayerInventory::geOffers.push_back(o);
        PlayerInventory::geSelectedSlot = 0;
        inv.geDraftQty = c.draftQty;
        inv.geQtyText = std::to_string(c.draftQty);
        inv.priceText = c.draftPrice;
        inv.focusedField = EXCHANGE_NO_FIELD;
        build();
        for (const bool shrunk : {false, true}) {
            for (const std::string& s : shrunk ? c.shrunk : c.fitting) {
                // The name shows in the list too: the one right of the list is the details'.
                const bool total = s.rfind("Total", 0) == 0;
                const OverlayText* t = nullptr;
                for (const OverlayText& each : texts)
                    if (each.s == s && (total || each.x >= l.details.x)) t = &each;
                ASSERT_NE(t, nullptr) << c.what << ": " << s;
                const float right = t->x + 8.0f * t->scale * static_cast<float>(s.size());
                EXPECT_GE(t->x, total ? l.postArea.x : detailsLeft) << c.what << ": " << s;
                EXPECT_LE(right, (total ? totalRight : detailsRight) + 0.01f) << c.what << ": " << s;
                const float own = s == "MEMORY CAPTURE TOOL" ? 1.2f : 1.0f;
                if (shrunk)
                    EXPECT_LT(t->scale, own) << c.what << ": " << s;
                else
                    EXPECT_FLOAT_EQ(t->scale, own) << c.what << ": " << s;
            }
        }
    }
}
