// The shop screen: a merchant's stock and a shop chest's, drawn as vertex
// lists and clicked where they are drawn; the owner's listing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/game_globals.h"
#include "core/shop_hooks.h"
#include "input/panel_state.h"
#include "items/player.h"
#include "items/shop/shop_rules.h"
#include "items/items_helpers.h"
#include "ui/items/bag_layout.h"
#include "ui/items/bag_screen.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/shop_layout.h"
#include "ui/items/shop_screen.h"

namespace {

constexpr int SHOP_SCREEN_W = 1280, SHOP_SCREEN_H = 720;
constexpr int SHOP_SCREEN_LEFT = 0, SHOP_SCREEN_RIGHT = 1;

// A run of glyphs read back from a glyph list: text, lower-left corner, size
// of one character and colour.
struct ShopText {
    std::string s;
    float x = 0, y = 0, size = 0;
    float r = 0, g = 0, b = 0;
};

std::vector<ShopText> shopTextsOf(const std::vector<float>& glyphs) {
    std::vector<ShopText> out;
    float pen = 0;
    for (size_t q = 0; q + 48 <= glyphs.size(); q += 48) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, u0 = 1e30f;
        for (int v = 0; v < 6; ++v) {
            const float* p = &glyphs[q + v * 8];
            x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]), y0 = std::min(y0, p[1]), u0 = std::min(u0, p[2]);
        }
        const char c = static_cast<char>(std::lround(u0 * 96.0f) + 32);
        const float size = x1 - x0;
        const float gap = out.empty() ? -1 : (x0 - pen) / size;
        const bool joins = !out.empty() && out.back().y == y0 && std::fabs(out.back().size - size) < 1e-3f && gap > -0.01f &&
                           gap < 3.01f && std::fabs(gap - std::round(gap)) < 0.01f;
        if (joins) {
            out.back().s.append(static_cast<size_t>(std::lround(gap)), ' ');
            out.back().s += c;
        } else {
            const float* col = &glyphs[q + 4];
            out.push_back({std::string(1, c), x0, y0, size, col[0], col[1], col[2]});
        }
        pen = x0 + size;
    }
    return out;
}

struct ShopQuad {
    float x = 0, y = 0, w = 0, h = 0, r = 0, g = 0;
};

std::vector<ShopQuad> shopQuadsOf(const std::vector<float>& list) {
    std::vector<ShopQuad> out;
    for (size_t q = 0; q + 48 <= list.size(); q += 48) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int v = 0; v < 6; ++v) {
            const float* p = &list[q + v * 8];
            x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]), y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
        }
        out.push_back({x0, y0, x1 - x0, y1 - y0, list[q + 4], list[q + 5]});
    }
    return out;
}

const ShopText* findShopText(const std::vector<ShopText>& texts, const std::string& s) {
    for (const ShopText& t : texts)
        if (t.s == s) return &t;
    return nullptr;
}

struct ShopScreen {
    Inventory hotbar;
    PlayerInventory inv;
    Player player;
    BagFrame frame;
    ShopScreen() {
        g_bagScreen = BagScreenState{};
        g_mouseX = g_mouseY = 0.0;
        inv.hotbar = &hotbar;
        g_player = &player;
    }
    ~ShopScreen() {
        g_player = nullptr;
        g_shopChestHooks = ShopChestHooks{};
    }
    void openMerchant(int tradingLevel) {
        inv.openShop({0, 0, 0}, false);
        inv.merchantShopOpen = true;
        inv.shopTitle = "[Common] Bob";
        player.level[TRADING] = tradingLevel;
    }
    void stock(int row, uint16_t block, uint8_t item, int count, int price) {
        inv.shopStock[row] = ShopSlot{block, item, count};
        inv.shopPrices[row] = price;
    }
    BagLayout layout() const { return bagLayout(inv, SHOP_SCREEN_W, SHOP_SCREEN_H, nullptr, nullptr, nullptr, true); }
    // A press at (x, y), bottom-left origin, as the window reports it.
    void press(float x, float y, int button = SHOP_SCREEN_LEFT) {
        handleBagMouseButton(inv, x, SHOP_SCREEN_H - y, button, 1, SHOP_SCREEN_W, SHOP_SCREEN_H, nullptr, nullptr, nullptr);
    }
    // The middle of the k-th listed row.
    void row(int k, int button = SHOP_SCREEN_LEFT) {
        const ShopList list(inv);
        press(layout().sx + 100, layout().by + (list.bandBottom(k) + list.bandTop(k)) / 2, button);
    }
    void bagSlot(int i, int button) { press(layout().bagSlotX(i) + 23, layout().bagSlotY(i) + 23, button); }
    void listingButton() { press(layout().bx + 233, layout().by + 234); }
    std::vector<ShopText> draw() {
        buildBagFrame(inv, SHOP_SCREEN_W, SHOP_SCREEN_H, nullptr, nullptr, nullptr, 0.0, frame);
        return shopTextsOf(frame.glyphs);
    }
};

}  // namespace

TEST(ShopScreen, MerchantModeRecordedLists) {
    ShopScreen s;
    s.openMerchant(4);
    s.player.orderAxis = s.player.lightAxis = -100.0f;  // price factor 1.2
    s.stock(0, B_OAK_PLANKS, 0, 30, 10);
    s.stock(3, 0, IT_IRON_SWORD, 2, 40);
    s.inv.bag[0] = items(IT_COIN, 2000000000);
    s.inv.bag[1] = items(IT_COIN, 2000000000);
    s.inv.tradeMessage = "Need 12 coins!";
    const std::vector<ShopText> t = s.draw();
    const BagLayout l = s.layout();
    const float x = l.sx, y = l.by;
    const ShopList list(s.inv);
    ASSERT_FLOAT_EQ(list.rowH, 458.0f / 9.0f);

    const ShopText* title = findShopText(t, "[Common] Bob [TRADE]");
    ASSERT_NE(title, nullptr);
    const ShopText* purse = findShopText(t, "4000000000g");  // two full stacks, summed past the int range
    ASSERT_NE(purse, nullptr);
    EXPECT_FLOAT_EQ(purse->x, x + 14);
    EXPECT_FLOAT_EQ(purse->y, y + 504);

    // Row 0: name, count and the scaled price; row 3 is locked at TRADING 4.
    const float mid0 = (list.bandBottom(0) + list.bandTop(0)) / 2;
    const ShopText* name = findShopText(t, "Oak Planks");
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->x, x + 58);
    EXPECT_NEAR(name->size, 8 * 1.15f, 1e-3f);
    ASSERT_NE(findShopText(t, "In Stock  x30"), nullptr);
    const ShopText* price = findShopText(t, "12g");
    ASSERT_NE(price, nullptr);
    EXPECT_FLOAT_EQ(price->y, y + mid0 - 5);
    EXPECT_NE(findShopText(t, "BUY"), nullptr);
    const ShopText* locked = findShopText(t, "[Locked] Requires Trading Lvl 5");
    ASSERT_NE(locked, nullptr);
    EXPECT_FLOAT_EQ(locked->y, y + (list.bandBottom(3) + list.bandTop(3)) / 2 - 4);
    EXPECT_FLOAT_EQ(locked->r, 0.5f);
    EXPECT_FLOAT_EQ(locked->g, 0.3f);
    EXPECT_EQ(findShopText(t, "Iron Sword"), nullptr);  // a locked row hides its goods
    EXPECT_EQ(findShopText(t, "- empty slot -"), nullptr);

    const ShopText* hint = findShopText(t, "Right-click items in your bag (left panel) to SELL");
    ASSERT_NE(hint, nullptr);
    EXPECT_FLOAT_EQ(hint->g, 0.85f);
    const ShopText* msg = findShopText(t, "Need 12 coins!");
    ASSERT_NE(msg, nullptr);
    EXPECT_FLOAT_EQ(msg->x, x + 210 - 3.5f * 14);
    EXPECT_FLOAT_EQ(msg->y, y + 476);

    // Scroll thumb at the top of the track with the list at its top, a third
    // of it high (nine of the 27 rows show), two pixels in.
    bool thumb = false;
    for (const ShopQuad& q : shopQuadsOf(s.frame.shapes))
        thumb |= q.x == x + 402 && q.w == 8 && std::fabs(q.y + q.h - (y + 466 - 2)) < 1e-3f &&
                 std::fabs(q.h - (458.0f / 3 - 4)) < 1e-3f;
    EXPECT_TRUE(thumb);

    // Hovering row 0 shows its tooltip.
    g_mouseX = x + 100;
    g_mouseY = SHOP_SCREEN_H - (y + mid0);
    s.draw();
    EXPECT_EQ(g_bagScreen.tooltip, "Oak Planks");
}

TEST(ShopScreen, MerchantClicksPlaceRequests) {
    ShopScreen s;
    s.openMerchant(4);
    s.stock(0, B_STONE, 0, 5, 2);
    s.stock(2, B_GLASS, 0, 5, 2);
    s.stock(3, B_GLASS, 0, 5, 2);
    s.row(2);
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"BUY:2"}));
    s.row(3);
    EXPECT_EQ(s.inv.tradeMessage, "Requires Trading Lvl 5");
    s.row(1);
    EXPECT_EQ(s.inv.tradeMessage, "Out of stock.");
    s.row(0);  // two clicks in one poll: two requests
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"BUY:2", "BUY:0"}));
    s.row(0, SHOP_SCREEN_RIGHT);  // right clicks on rows do nothing
    EXPECT_EQ(s.inv.tradeRequests.size(), 2u);

    // SELL by a right click on a bag slot with an empty cursor ...
    s.inv.tradeRequests.clear();
    s.inv.bag[13] = blocks(B_OAK_PLANKS, 12);
    s.bagSlot(13, SHOP_SCREEN_RIGHT);
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"SELL:13"}));
    EXPECT_EQ(s.inv.bag[13].count, 12);
    // ... and with a stack on the cursor one of it is placed as usual.
    s.inv.tradeRequests.clear();
    s.inv.cursor = blocks(B_OAK_PLANKS, 5);
    s.bagSlot(13, SHOP_SCREEN_RIGHT);
    EXPECT_TRUE(s.inv.tradeRequests.empty());
    EXPECT_EQ(s.inv.bag[13].count, 13);
    EXPECT_EQ(s.inv.cursor.count, 4);
}

TEST(ShopScreen, ScrolledListStartsFurtherDown) {
    ShopScreen s;
    s.openMerchant(10);
    for (int r = 0; r < 27; ++r) s.stock(r, B_STONE, 0, 3, 1);
    g_bagScreen.shopScroll = 0.5f;
    s.draw();
    EXPECT_EQ(g_bagScreen.shopScrollRow, 9);
    s.row(0);
    s.row(8);
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"BUY:9", "BUY:17"}));
    g_bagScreen.shopScroll = 1.0f;
    s.inv.tradeRequests.clear();
    s.row(8);  // the list ends at row 26
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"BUY:26"}));

    // A press on the scroll bar centres the thumb under it, as a drag does:
    // the thumb (a third of the 458-pixel track) has its middle at the
    // track's top less half its length at 0, and travels the rest.
    const BagLayout l = s.layout();
    const float thumb = 458.0f / 3, travel = 458.0f - thumb;
    auto thumbMiddleAt = [&](float scroll) { return l.by + 466 - thumb / 2 - scroll * travel; };
    s.press(l.sx + 406, thumbMiddleAt(0.5f));
    EXPECT_TRUE(g_bagScreen.shopScrollDrag);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.5f, 1e-5f);
    // Held, the bar follows the pointer's travel ...
    dragMerchantList(s.inv, SHOP_SCREEN_H - thumbMiddleAt(0.8f), SHOP_SCREEN_H);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.8f, 1e-5f);
    // ... up to the ends of the track, past them too ...
    dragMerchantList(s.inv, SHOP_SCREEN_H - (l.by + ShopList::H + 40), SHOP_SCREEN_H);
    EXPECT_EQ(g_bagScreen.shopScroll, 0.0f);
    dragMerchantList(s.inv, SHOP_SCREEN_H - (l.by - 40), SHOP_SCREEN_H);
    EXPECT_EQ(g_bagScreen.shopScroll, 1.0f);
    dragMerchantList(s.inv, SHOP_SCREEN_H - thumbMiddleAt(0.8f), SHOP_SCREEN_H);
    handleBagMouseButton(s.inv, 0, 0, SHOP_SCREEN_LEFT, 0, SHOP_SCREEN_W, SHOP_SCREEN_H, nullptr, nullptr, nullptr);
    EXPECT_FALSE(g_bagScreen.shopScrollDrag);
    // ... and let go, it stays where it was left.
    dragMerchantList(s.inv, SHOP_SCREEN_H - thumbMiddleAt(0.2f), SHOP_SCREEN_H);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.8f, 1e-5f);
}

// The thumb shows where the list stands: on top at its first rows, at the
// bottom at its last; the wheel turned up goes towards the first rows. Before,
// the thumb stood at the bottom over the first rows and the wheel ran the
// other way.
TEST(ShopScreen, TheBarAndTheWheelMatchTheRowsShown) {
    ShopScreen s;
    s.openMerchant(10);
    const BagLayout l = s.layout();
    struct {
        const char* what;
        float scroll;
        const char* firstRow;  // the first row's goods count, as "In Stock  xN" shows it
        float thumbTop;        // from the panel's bottom
    } cases[] = {
        {"at the top", 0.0f, "In Stock  x100", 464},
        {"half way", 0.5f, "In Stock  x109", 464 - 458.0f / 3},
        {"at the end", 1.0f, "In Stock  x118", 10 + 458.0f / 3 - 4},
    };
    for (int r = 0; r < 27; ++r) s.stock(r, B_STONE, 0, 100 + r, 1);
    for (const auto& c : cases) {
        g_bagScreen.shopScroll = c.scroll;
        const std::vector<ShopText> t = s.draw();
        const ShopText* first = nullptr;
        for (const ShopText& e : t)
            if (e.s.rfind("In Stock", 0) == 0 && (first == nullptr || e.y > first->y)) first = &e;
        ASSERT_NE(first, nullptr) << c.what;
        EXPECT_EQ(first->s, c.firstRow) << c.what;
        bool thumb = false;
        for (const ShopQuad& q : shopQuadsOf(s.frame.shapes))
            thumb |= q.x == l.sx + 402 && q.w == 8 && std::fabs(q.y + q.h - (l.by + c.thumbTop)) < 1e-3f;
        EXPECT_TRUE(thumb) << c.what;
    }
    g_bagScreen.shopScroll = 0.5f;
    scrollMerchantList(1.0);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.4f, 1e-6f);
    scrollMerchantList(-1.0);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.5f, 1e-6f);
}

// Scrolled part of a row, the list shows only the rows wholly inside it: no
// band is cut by its edges, and a press where a cut row would stand buys
// nothing. Before, a cut row's empty band still showed and took the press.
TEST(ShopScreen, AListScrolledPartOfARowShowsAndSellsWholeRowsOnly) {
    ShopScreen s;
    s.openMerchant(10);
    for (int r = 0; r < 27; ++r) s.stock(r, B_STONE, 0, 3, 1);
    g_bagScreen.shopScroll = 0.5f / 18.0f;  // half a row down
    s.draw();
    const BagLayout l = s.layout();
    const ShopList list(s.inv);
    size_t bands = 0;
    for (const ShopQuad& q : shopQuadsOf(s.frame.shapes)) {
        // The bands' fills: their one-pixel edges aside.
        if (q.x != l.sx + 8 || std::fabs(q.w - list.width) > 1e-3f || q.h <= 1.5f) continue;
        ++bands;
        EXPECT_GE(q.y, l.by + 8);
        EXPECT_LE(q.y + q.h, l.by + list.top);
        EXPECT_NEAR(q.h, list.bandHeight(), 1e-3f);
    }
    EXPECT_EQ(bands, 8u);  // row 0 is half above the list, row 9 half below
    // Row 0's lower half still stands inside the list: a press there buys nothing.
    s.press(l.sx + 100, l.by + list.bandBottom(0) + 4);
    EXPECT_TRUE(s.inv.tradeRequests.empty());
    s.row(1);
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"BUY:1"}));
}

TEST(ShopScreen, ChestModeSellsForCurrencyAtItsOwnPrices) {
    ShopScreen s;
    s.inv.merchantShopOpen = true;  // left over from a merchant closed by the T key
    s.inv.openShop({3, 64, 3}, false);
    EXPECT_FALSE(s.inv.merchantShopOpen);
    s.inv.shopTitle = "Ann's Shop";
    s.stock(0, B_STONE, 0, 3, 10);
    s.player.level[TRADING] = 1;
    const std::vector<ShopText> t = s.draw();
    EXPECT_NE(findShopText(t, "Ann's Shop"), nullptr);
    EXPECT_NE(findShopText(t, "10g"), nullptr);  // no merchant factor, no lock
    EXPECT_EQ(findShopText(t, "- empty slot -"), nullptr);
    s.row(0);
    s.row(1);
    EXPECT_EQ(s.inv.tradeRequests, (std::vector<std::string>{"BUY:0"}));
    EXPECT_EQ(s.inv.tradeMessage, "Out of stock.");
    // A right click on the bag is the bag's own rule here.
    s.inv.bag[2] = blocks(B_DIRT, 4);
    s.bagSlot(2, SHOP_SCREEN_RIGHT);
    EXPECT_EQ(s.inv.cursor.count, 2);
    EXPECT_FALSE(s.inv.listingDraft);
}

namespace {

struct Owner : ShopScreen {
    std::vector<std::array<int, 3>> prices;  // row, price, and how many syncs so far
    std::array<ShopChestRow, 27> synced{};
    int syncs = 0;
    Owner() {
        inv.openShop({3, 64, 3}, true);
        inv.shopTitle = "My Shop";
        g_shopChestHooks.setPrice = [this](const glm::ivec3& p, int row, int price) {
            EXPECT_EQ(p, glm::ivec3(3, 64, 3));
            prices.push_back({row, price, syncs});
        };
        g_shopChestHooks.syncInventory = [this](const glm::ivec3&, const std::array<ShopChestRow, 27>& rows) {
            synced = rows;
            ++syncs;
        };
    }
};

}  // namespace

TEST(ShopScreen, AnOwnersEmptyRowsSayHowGoodsAreListed) {
    Owner s;
    s.stock(0, B_STONE, 0, 3, 4);
    const std::vector<ShopText> t = s.draw();
    const BagLayout l = s.layout();
    const ShopList list(s.inv);
    int hints = 0;
    for (const ShopText& h : t) {
        if (h.s != SHOP_LISTING_HINT) continue;
        ++hints;
        const float right = h.x + h.size * static_cast<float>(h.s.size());
        EXPECT_TRUE(h.x >= l.sx + 8 && right <= l.sx + 8 + list.width) << "inside the list at " << h.y;
        // Its row's band holds it, under the row's "- empty slot -".
        bool inBand = false;
        for (int k = 0; k < 9; ++k)  // the nine rows shown
            if (h.y >= l.by + list.bandBottom(k) && h.y + h.size <= l.by + list.bandTop(k)) {
                inBand = true;
                for (const ShopText& e : t)
                    if (e.s == "- empty slot -" && e.y >= l.by + list.bandBottom(k) && e.y < l.by + list.bandTop(k))
                        EXPECT_GE(e.y, h.y + h.size) << "row " << k;
            }
        EXPECT_TRUE(inBand) << h.y;
    }
    EXPECT_EQ(hints, 8) << "every empty row of the nine shown";

    // Nobody else is told to list anything.
    ShopScreen m;
    m.openMerchant(10);
    for (const ShopText& h : m.draw()) EXPECT_NE(h.s, SHOP_LISTING_HINT);
    ShopScreen customer;
    customer.inv.openShop({3, 64, 3}, false);
    for (const ShopText& h : customer.draw()) EXPECT_NE(h.s, SHOP_LISTING_HINT);
}

TEST(ShopScreen, ALongTitleStaysClearOfTheCloseBox) {
    ShopScreen s;
    s.openMerchant(10);
    const BagLayout l = s.layout();
    const float closeLeft = l.sx + ShopList::W - 26;
    struct Case {
        std::string name, shown;
        bool centred;
    };
    const std::string longName(40, 'W');
    const Case cases[] = {{"[Common] Bob", "[Common] Bob [TRADE]", true},
                          {"[Legendary] Bartholomew", "[Legendary] Bartholomew [TRADE]", false},
                          {longName, longName, false}};
    for (const Case& c : cases) {
        s.inv.shopTitle = c.name;
        const std::vector<ShopText> t = s.draw();
        const ShopText* title = nullptr;
        for (const ShopText& x : t)
            if (x.y > l.by + 490) title = x.s.rfind(c.shown.substr(0, 5), 0) == 0 ? &x : title;
        ASSERT_NE(title, nullptr) << c.name;
        const float right = title->x + title->size * static_cast<float>(title->s.size());
        EXPECT_LE(right, closeLeft - 4) << title->s;
        EXPECT_GE(title->x, l.sx + 4) << title->s;
        if (c.centred) {
            EXPECT_EQ(title->s, c.shown);
            EXPECT_FLOAT_EQ(title->x, l.sx + 210 - 6.0f * c.shown.size()) << "a title that fits stays centred";
        } else {
            EXPECT_GE(title->size, 8.0f) << title->s;
        }
    }
}

TEST(ShopScreen, ATitleScaledDownToItsRoomShowsWhole) {
    // A title drawn smaller so that it just fits its room was once cut by
    // two characters and ".." when the division of the room by the glyph
    // width rounded below the title's length (43 characters did).
    ShopScreen s;
    s.openMerchant(10);
    const BagLayout l = s.layout();
    for (size_t n = 32; n <= 47; ++n) {
        const std::string name(n - std::string(" [TRADE]").size(), 'N');
        s.inv.shopTitle = name;
        const ShopText* title = nullptr;
        const std::vector<ShopText> t = s.draw();
        for (const ShopText& x : t)
            if (x.y > l.by + 490 && x.s.rfind("NNNN", 0) == 0) title = &x;
        ASSERT_NE(title, nullptr) << n;
        EXPECT_EQ(title->s, name + " [TRADE]") << n;
        EXPECT_LE(title->x + title->size * static_cast<float>(title->s.size()), l.sx + ShopList::W - 30 + 0.01f) << n;
    }
}

TEST(ShopScreen, OwnerListsFromTheBag) {
    Owner s;
    s.stock(0, B_STONE, 0, 3, 4);
    s.inv.bag[5] = blocks(B_OAK_PLANKS, 20);
    s.bagSlot(5, SHOP_SCREEN_RIGHT);
    EXPECT_TRUE(s.inv.listingDraft);
    EXPECT_EQ(s.inv.listingSlot, 5);
    EXPECT_EQ(s.inv.priceText, "5");
    EXPECT_EQ(s.inv.focusedField, 2);

    // The listing box over the bag panel, recorded.
    s.inv.priceText = "7.9";
    const std::vector<ShopText> t = s.draw();
    const BagLayout l = s.layout();
    EXPECT_NE(findShopText(t, "My Shop [MANAGE]"), nullptr);
    EXPECT_NE(findShopText(t, "PRICE"), nullptr);
    EXPECT_NE(findShopText(t, "- empty slot -"), nullptr);
    const ShopText* label = findShopText(t, "SET PRICE (GOLD):");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->x, l.bx + 143);
    EXPECT_FLOAT_EQ(label->y, l.by + 287);
    const ShopText* field = findShopText(t, "7.9_");
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->x, l.bx + 178);
    EXPECT_FLOAT_EQ(field->r, 1.0f);
    EXPECT_FLOAT_EQ(field->b, 0.5f);
    const ShopText* button = findShopText(t, "CREATE LISTING");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->x, l.bx + 173);
    EXPECT_FLOAT_EQ(button->y, l.by + 227);
    bool rim = false;
    for (const ShopQuad& q : shopQuadsOf(s.frame.shapes))
        rim |= q.x == l.bx + 131 && q.y == l.by + 210 && q.w == 204 && q.h == 104 && q.r == 0.8f && q.g == 0.7f;
    EXPECT_TRUE(rim);
    // The bag slot being listed is the one lit.
    int lit = 0;
    for (const ShopQuad& q : shopQuadsOf(s.frame.shapes))
        if (q.w == 46 && q.h == 46 && q.r == 0.6f && q.g == 0.6f) lit += q.x == l.bagSlotX(5) && q.y == l.bagSlotY(5) ? 1 : 100;
    EXPECT_EQ(lit, 1);

    // Modal: the bag's slots and close button do nothing while it is up.
    s.inv.bag[6] = blocks(B_DIRT, 3);
    s.bagSlot(6, SHOP_SCREEN_LEFT);
    s.press(l.closeX() + 11, l.closeY() + 11);
    EXPECT_TRUE(s.inv.cursor.empty());
    EXPECT_EQ(s.inv.bag[6].count, 3);
    EXPECT_TRUE(s.inv.open);

    s.listingButton();
    EXPECT_EQ(s.inv.tradeMessage, "Listing created!");
    EXPECT_EQ(s.inv.shopStock[1].block, B_OAK_PLANKS);  // row 0 holds 3 Stone
    EXPECT_EQ(s.inv.shopStock[1].count, 20);
    EXPECT_EQ(s.inv.shopPrices[1], 7);
    EXPECT_TRUE(s.inv.bag[5].empty());
    EXPECT_FALSE(s.inv.listingDraft);
    EXPECT_EQ(s.inv.listingSlot, -1);
    ASSERT_EQ(s.prices.size(), 1u);
    EXPECT_EQ(s.prices[0], (std::array<int, 3>{1, 7, 0}));
    EXPECT_EQ(s.syncs, 1);
    EXPECT_EQ(s.synced[1].block, B_OAK_PLANKS);
    EXPECT_EQ(s.synced[1].count, 20);
    EXPECT_EQ(s.synced[0].count, 3);
}

TEST(ShopScreen, ListingRefusalsKeepTheSlot) {
    struct Case {
        const char* name;
        ItemStack slot;
        bool rowsFull, hooks;
        const char* answer;
    };
    const Case cases[] = {
        {"an item", items(IT_IRON_SWORD, 1), false, true, "Shop chests sell blocks only."},
        {"rows 0-8 full", blocks(B_OAK_PLANKS, 10), true, true, "No free shop slots!"},
        {"no shop chest behind it", blocks(B_OAK_PLANKS, 10), false, false, "Shop chest unavailable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner s;
        if (!c.hooks) g_shopChestHooks = ShopChestHooks{};
        if (c.rowsFull)
            for (int r = 0; r < 9; ++r) s.stock(r, B_STONE, 0, 1, 1);
        s.inv.bag[7] = c.slot;
        s.bagSlot(7, SHOP_SCREEN_RIGHT);
        s.listingButton();
        EXPECT_EQ(s.inv.tradeMessage, c.answer);
        EXPECT_EQ(s.inv.bag[7].block, c.slot.block);
        EXPECT_EQ(s.inv.bag[7].item, c.slot.item);
        EXPECT_EQ(s.inv.bag[7].count, c.slot.count);
        EXPECT_EQ(s.syncs, 0);
        EXPECT_TRUE(s.prices.empty());
        EXPECT_FALSE(s.inv.listingDraft);
        for (int r = 9; r < 27; ++r) EXPECT_TRUE(s.inv.shopStock[r].empty());
    }
}

TEST(ShopScreen, OwnerPricesARowAndEnterCommitsThroughTheSameRoutine) {
    Owner s;
    s.stock(2, B_STONE, 0, 3, 4);
    s.row(2);
    EXPECT_EQ(s.inv.selectedListing, 2);
    EXPECT_EQ(s.inv.focusedField, 2);
    EXPECT_EQ(s.inv.priceText, "4");
    EXPECT_TRUE(s.inv.listingDraft);
    EXPECT_FALSE(s.inv.listingBoxShown());
    s.inv.priceText = "15";
    EXPECT_NE(findShopText(s.draw(), "15_g"), nullptr);
    s.inv.commitListing();
    EXPECT_EQ(s.inv.shopPrices[2], 15);
    ASSERT_EQ(s.prices.size(), 1u);
    EXPECT_EQ(s.prices[0][0], 2);
    EXPECT_EQ(s.inv.selectedListing, -1);
    EXPECT_EQ(s.inv.focusedField, 0);
    EXPECT_FALSE(s.inv.listingDraft);

    // Closing the shop while a row is being priced leaves no hidden field.
    s.row(2);
    s.press(s.layout().sx + 405, s.layout().by + 510);
    EXPECT_FALSE(s.inv.shopOpen);
    EXPECT_EQ(s.inv.focusedField, 0);
    EXPECT_FALSE(s.inv.listingDraft);
}

// A price longer than its field (a stored one from before prices were kept
// to five digits, or one more glyph than the field holds) shows its end and
// the caret inside the field: on the row being priced it stops short of the
// PRICE button, in the listing box inside the box's well.
TEST(ShopScreen, APriceLongerThanItsFieldShowsItsEndInsideIt) {
    struct Case {
        const char* what;
        bool listingBox;
        std::string typed, shown;
    };
    const Case cases[] = {
        {"row, fits", false, "99999", "99999_g"},
        {"row, one glyph past", false, "999999", "99999_g"},
        {"row, a stored big price", false, "2147483647", "83647_g"},
        {"box, fits", true, std::string(12, '9'), std::string(12, '9') + "_"},
        {"box, one glyph past", true, "1" + std::string(12, '9'), std::string(12, '9') + "_"},
    };
    for (const Case& c : cases) {
        Owner s;
        s.stock(2, B_STONE, 0, 3, 4);
        float right = 0;
        if (c.listingBox) {
            s.inv.bag[5] = blocks(B_OAK_PLANKS, 20);
            s.bagSlot(5, SHOP_SCREEN_RIGHT);
            right = s.layout().bx + 173 + 120 - 5;
        } else {
            s.row(2);
            right = s.layout().sx + 8 + ShopList(s.inv).width - 56;
        }
        s.inv.priceText = c.typed;
        const std::vector<ShopText> t = s.draw();
        const ShopText* shown = findShopText(t, c.shown);
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_LE(shown->x + shown->size * static_cast<float>(shown->s.size()), right + 0.01f) << c.what;
    }
}
