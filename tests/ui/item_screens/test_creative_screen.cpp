// The creative palette and its hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/panel_state.h"
#include "items/equipment.h"
#include "items/items_helpers.h"
#include "ui/items/bag_screen.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/creative_layout.h"
#include "ui/items/creative_screen.h"
#include "ui/items/hotbar_parts.h"
#include "ui/maps/overlay_text.h"

namespace {

constexpr int CREATIVE_W = 1280, CREATIVE_H = 720;

// Clicks the palette cell showing an entry of the current tab.
void clickEntry(CreativeScreen& s, Inventory& inv, int entry, int button = 0) {
    const CreativeLayout l = creativeLayout(CREATIVE_W, CREATIVE_H);
    const int scroll = s.tab == 0 ? s.blockScroll : s.itemScroll;
    const int rowFromTop = entry / 10 - scroll;
    const CreativeRect c = l.paletteCell(entry % 10, 6 - rowFromTop);
    handleCreativeMouseButton(s, inv, c.x + 24, CREATIVE_H - (c.y + 24), button, 1, CREATIVE_W, CREATIVE_H);
}

// The fill's red of the quad drawn over exactly r, or -1 when none is.
float redOfQuadOver(const std::vector<float>& list, const PmBtn& r) {
    for (size_t q = 0; q + PM_FLOATS_PER_QUAD <= list.size(); q += PM_FLOATS_PER_QUAD) {
        float x0 = list[q], x1 = list[q], y0 = list[q + 1], y1 = list[q + 1];
        for (size_t v = 1; v < 6; ++v) {
            x0 = std::min(x0, list[q + v * PM_FLOATS_PER_VERTEX]);
            x1 = std::max(x1, list[q + v * PM_FLOATS_PER_VERTEX]);
            y0 = std::min(y0, list[q + v * PM_FLOATS_PER_VERTEX + 1]);
            y1 = std::max(y1, list[q + v * PM_FLOATS_PER_VERTEX + 1]);
        }
        if (x0 == r.x && y0 == r.y && x1 - x0 == r.w && y1 - y0 == r.h) return list[q + 4];
    }
    return -1.0f;
}

int indexOf(const std::vector<BlockType>& v, BlockType b) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == b) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(Creative, Filters) {
    CreativeScreen s;
    rebuildBlockFilter(s);
    EXPECT_EQ(s.blockFilter.size(), 396u);
    EXPECT_EQ(s.blockFilter.front(), B_STONE);
    rebuildItemFilter(s);
    for (ItemType v : s.itemFilter) EXPECT_FALSE(v >= IT_PERCH && v <= IT_UNUSED_149);

    for (const char* text : {"MARBLE", "marble", "rbl"}) {
        s.searchText = text;
        rebuildBlockFilter(s);
        EXPECT_GT(s.blockFilter.size(), 10u) << text;
        EXPECT_GE(indexOf(s.blockFilter, B_MARBLE_WHITE), 0) << text;
        EXPECT_EQ(indexOf(s.blockFilter, B_STONE), -1) << text;
    }
}

// The tooltip names the entry under the pointer, and nothing over the rest
// of the screen; a bag closed earlier leaves no name of its own behind.
TEST(Creative, TheTooltipNamesTheEntryUnderThePointer) {
    Inventory inv;
    PlayerInventory bag;
    bag.hotbar = &inv;
    bag.open = true;
    g_bagScreen.tooltip = "Planks";  // what the bag last showed
    bag.open = false;
    inv.creativeOpen = true;
    CreativeScreen& s = creativeScreen();  // the one the hotbar's frame draws
    s = CreativeScreen{};
    rebuildBlockFilter(s);
    const CreativeLayout l = creativeLayout(CREATIVE_W, CREATIVE_H);
    const double pointerX = g_mouseX, pointerY = g_mouseY;
    struct Case {
        BlockType block;  // B_AIR: the pointer on the bin
        const char* name;
    };
    const Case cases[] = {{B_FURNACE, "Furnace"}, {B_IRON_ORE, "Iron Ore"}, {B_PLANKS, "Planks"},
                          {B_GOLD_ORE, "Gold Ore"}, {B_AIR, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = l.bin.x + 20, y = l.bin.y + 20;
        if (c.block != B_AIR) {
            const int entry = indexOf(s.blockFilter, c.block);
            ASSERT_GE(entry, 0);
            s.blockScroll = std::max(0, entry / 10 - 6);
            const CreativeRect cell = l.paletteCell(entry % 10, 6 - (entry / 10 - s.blockScroll));
            x = cell.x + 24;
            y = cell.y + 24;
        }
        g_mouseX = x;  // the pointer where input keeps it
        g_mouseY = CREATIVE_H - y;
        HotbarFrame f;
        buildHotbarFrame(inv, CREATIVE_W, CREATIVE_H, f);
        BagFrame bf;
        buildBagFrame(bag, CREATIVE_W, CREATIVE_H, nullptr, nullptr, nullptr, 0.0, bf);
        EXPECT_EQ(g_bagScreen.tooltip, "");
        EXPECT_EQ(s.hoverText, c.name);
    }
    inv.creativeOpen = false;
    s = CreativeScreen{};
    g_mouseX = pointerX;
    g_mouseY = pointerY;
}

TEST(Creative, PaletteFillsTheHotbarThenTheHand) {
    Inventory inv;
    CreativeScreen screen;
    inv.creativeOpen = true;
    rebuildBlockFilter(screen);
    const int stone = indexOf(screen.blockFilter, B_STONE);
    clickEntry(screen, inv, stone);
    EXPECT_EQ(inv.slots[0].block, B_STONE);
    EXPECT_EQ(inv.slots[0].count, 64);
    clickEntry(screen, inv, stone);
    EXPECT_EQ(inv.slots[1].count, 64);
    for (auto& s : inv.slots) s = items(IT_TORCH, 1);  // an item slot is not free
    clickEntry(screen, inv, stone);
    EXPECT_EQ(inv.held.block, B_STONE);
    EXPECT_EQ(inv.held.count, 64);

    // Closing with a full hotbar: the hand keeps its stack for next time.
    inv.closeCreative();
    EXPECT_FALSE(inv.creativeOpen);
    EXPECT_EQ(inv.held.count, 64);
    inv.slots[8].clear();
    toggleCreative(screen, inv);
    toggleCreative(screen, inv);
    EXPECT_TRUE(inv.held.empty());
    EXPECT_EQ(inv.slots[8].block, B_STONE);
}

TEST(Creative, ItemPaletteEquipsAndKeepsWhatWasWorn) {
    Inventory inv;
    EquipmentManager eq;
    PlayerInventory bag;
    inv.equipment = &eq;
    inv.bag = &bag;
    CreativeScreen screen;
    inv.creativeOpen = true;
    screen.tab = 1;
    eq.slots[SLOT_HEAD].item = IT_RUNITE_HELMET;
    eq.slots[SLOT_HEAD].count = 1;
    eq.slots[SLOT_HEAD].enchants[0] = {ENCHANT_FORTIFY, 2};
    rebuildItemFilter(screen);
    int helmet = -1;
    for (size_t i = 0; i < screen.itemFilter.size(); ++i)
        if (screen.itemFilter[i] == IT_IRON_HELMET) helmet = static_cast<int>(i);
    ASSERT_GE(helmet, 0);
    screen.itemScroll = helmet / 10;
    clickEntry(screen, inv, helmet);
    EXPECT_EQ(inv.slots[0].item, IT_IRON_HELMET);
    EXPECT_EQ(eq.slots[SLOT_HEAD].item, IT_IRON_HELMET);
    EXPECT_EQ(bag.bag[0].item, IT_RUNITE_HELMET);
    EXPECT_EQ(bag.bag[0].enchants[0].level, 2);
}

// The search field shows "search..." dimmed while nothing is typed, then
// what is typed; a search at its cap of 24 (the widest letters) stays inside
// the field's box.
TEST(Creative, TheSearchFieldShowsItsHintThenWhatIsTyped) {
    const CreativeLayout l = creativeLayout(CREATIVE_W, CREATIVE_H);
    const struct {
        const char* what;
        std::string typed, shown;
        float alpha;
    } cases[] = {
        {"nothing typed", "", "search...", 0.35f},
        {"a word", "dirt", "dirt", 1.0f},
        {"at the cap", std::string(24, 'W'), std::string(24, 'W'), 1.0f},
        {"past the cap", std::string(25, 'W'), std::string(24, 'W'), 1.0f},
    };
    for (const auto& c : cases) {
        Inventory inv;
        CreativeScreen s;
        inv.creativeOpen = true;
        for (const char ch : c.typed) typeCreativeSearch(s, ch);
        HotbarFrame f;
        buildCreativePanel(s, inv, CREATIVE_W, CREATIVE_H, f);
        const auto t = findOverlayText(overlayTextsOf(f.glyphs), c.shown);
        ASSERT_TRUE(t) << c.what;
        EXPECT_FLOAT_EQ(t->x, l.search.x + 8) << c.what;
        EXPECT_FLOAT_EQ(t->y, l.search.y + 10) << c.what;
        EXPECT_NEAR(t->scale, 1.6f, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(t->a, c.alpha) << c.what;
        EXPECT_LE(t->x + 12.8f * static_cast<float>(t->s.size()), l.search.x + l.search.w - 8) << c.what;
    }
}

TEST(Creative, KeysAndRightClick) {
    Inventory inv;
    CreativeScreen screen;
    inv.creativeOpen = true;
    screen.blockScroll = 3;
    handleCreativeKey(screen, inv, 259, 0, 1);  // Backspace with nothing typed
    EXPECT_EQ(screen.blockScroll, 3);
    screen.searchText = "dirt";
    handleCreativeKey(screen, inv, 259, 0, 1);
    EXPECT_EQ(screen.searchText, "dir");
    EXPECT_EQ(screen.blockScroll, 0);

    screen.searchText.clear();
    rebuildBlockFilter(screen);
    inv.held = blocks(B_STONE, 64);
    clickEntry(screen, inv, indexOf(screen.blockFilter, B_DIRT), 1);
    EXPECT_EQ(inv.held.block, B_DIRT);
    EXPECT_EQ(inv.slots[0].block, B_STONE);  // the old hand went back first

    handleCreativeKey(screen, inv, 256, 0, 1);  // Escape
    EXPECT_FALSE(inv.creativeOpen);
    EXPECT_TRUE(inv.held.empty());
}

// The close box takes a press, and lights, on the 22 x 22 box it draws at
// (L+592, B+512) and not a pixel round it: a hit box 24 wide reaching 2 pixels
// left of and below the drawn one once closed the screen from its bar.
TEST(Creative, TheCloseBoxAnswersOnTheBoxItDraws) {
    const CreativeLayout l = creativeLayout(CREATIVE_W, CREATIVE_H);
    const float L = l.L, B = l.B;
    const PmBtn drawn{L + 592, B + 512, 22, 22};
    const struct {
        const char* what;
        float x, y;  // y up from the bottom
        bool inside;
    } cases[] = {
        {"lower-left corner", L + 592, B + 512, true},
        {"upper-right corner", L + 614, B + 534, true},
        {"middle", L + 603, B + 523, true},
        {"a pixel left", L + 591, B + 523, false},
        {"a pixel below", L + 603, B + 511, false},
        {"two pixels left of and below the corner", L + 590, B + 510, false},
        {"a pixel right", L + 615, B + 523, false},
        {"a pixel above", L + 603, B + 535, false},
    };
    const double oldX = g_mouseX, oldY = g_mouseY;
    for (const auto& c : cases) {
        Inventory inv;
        CreativeScreen s;
        inv.creativeOpen = true;
        // Lit under the pointer on the drawn box only.
        g_mouseX = c.x;
        g_mouseY = CREATIVE_H - c.y;
        HotbarFrame f;
        buildCreativePanel(s, inv, CREATIVE_W, CREATIVE_H, f);
        EXPECT_FLOAT_EQ(redOfQuadOver(f.shapes, drawn), c.inside ? 0.75f : 0.45f) << c.what;
        // A right press never closes; a left one closes on the drawn box.
        handleCreativeMouseButton(s, inv, c.x, CREATIVE_H - c.y, 1, 1, CREATIVE_W, CREATIVE_H);
        EXPECT_TRUE(inv.creativeOpen) << c.what;
        handleCreativeMouseButton(s, inv, c.x, CREATIVE_H - c.y, 0, 1, CREATIVE_W, CREATIVE_H);
        EXPECT_EQ(inv.creativeOpen, !c.inside) << c.what;
    }
    g_mouseX = oldX;
    g_mouseY = oldY;
    EXPECT_EQ(l.close.x, drawn.x);
    EXPECT_EQ(l.close.y, drawn.y);
    EXPECT_EQ(l.close.w, drawn.w);
    EXPECT_EQ(l.close.h, drawn.h);
}
