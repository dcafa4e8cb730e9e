// The creative palette and its hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "items/creative_layout.h"
#include "items/equipment.h"
#include "items_helpers.h"
#include "ui/items/bag_screen.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/hotbar_parts.h"

namespace {

// Layout and clicks must use the same screen size, or the computed cell centres would miss their
// cells.
constexpr int CREATIVE_W = 1280, CREATIVE_H = 720;

// Clicks the palette cell showing an entry of the current tab.
void clickEntry(Inventory& inv, int entry, int button = 0) {
    const CreativeLayout l = creativeLayout(CREATIVE_W, CREATIVE_H);
    const int scroll = inv.creativeTab == 0 ? inv.blockScroll : inv.itemScroll;
    // Ten entries fill a row. Entry 47 with a scroll of 2 lies in row 4, so 2 rows from the top,
    // in column 7. The layout counts its seven visible rows from the bottom, hence 6 - 2 = 4. An
    // entry must be scrolled into those rows for the click to reach it.
    const int rowFromTop = entry / 10 - scroll;
    const CreativeRect c = l.paletteCell(entry % 10, 6 - rowFromTop);
    // The layout measures y upwards from the bottom edge and the mouse downwards from the top, so
    // y is flipped. The 24 moves the point from the cell's corner to its inside.
    inv.handleCreativeMouseButton(c.x + 24, CREATIVE_H - (c.y + 24), button, 1, CREATIVE_W, CREATIVE_H);
}

// Gives -1 when the block is absent, which the filter test uses to show that a search leaves a
// block out.
int indexOf(const std::vector<BlockType>& v, BlockType b) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == b) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(Creative, Filters) {
    Inventory inv;
    inv.rebuildFilter();
    // The full palette's size is fixed here on purpose: adding or hiding a block changes this
    // number.
    EXPECT_EQ(inv.blockFilter.size(), 396u);
    EXPECT_EQ(inv.blockFilter.front(), B_STONE);
    inv.rebuildItemFilter();
    for (ItemType v : inv.itemFilter) EXPECT_FALSE(v >= IT_PERCH && v <= IT_UNUSED_149);

    // Upper case, lower case and a piece from the middle of the word must all find marble, so the
    // search ignores case and matches anywhere in the name.
    for (const char* text : {"MARBLE", "marble", "rbl"}) {
        inv.searchText = text;
        inv.rebuildFilter();
        EXPECT_GT(inv.blockFilter.size(), 10u) << text;
        EXPECT_GE(indexOf(inv.blockFilter, B_MARBLE_WHITE), 0) << text;
        EXPECT_EQ(indexOf(inv.blockFilter, B_STONE), -1) << text;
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
    inv.rebuildFilter();
    const CreativeLayout l = creativeLayout(CREATIVE_W, CREATIVE_H);
    struct Case {
        BlockType block;  // B_AIR: the pointer on the bin
        const char* name;
    };
    const Case cases[] = {{B_FURNACE, "Furnace"}, {B_IRON_ORE, "Iron Ore"}, {B_PLANKS, "Planks"},
                          {B_GOLD_ORE, "Gold Ore"}, {B_AIR, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer starts on the bin, where no name may show; the other rows move it onto a
        // palette cell.
        float x = l.bin.x + 20, y = l.bin.y + 20;
        if (c.block != B_AIR) {
            const int entry = indexOf(inv.blockFilter, c.block);
            ASSERT_GE(entry, 0);
            // Scrolls just far enough to show the entry. An entry in row 9 gives a scroll of 3 and
            // lands in the bottom row; entries in the first seven rows need none.
            inv.blockScroll = std::max(0, entry / 10 - 6);
            const CreativeRect cell = l.paletteCell(entry % 10, 6 - (entry / 10 - inv.blockScroll));
            x = cell.x + 24;
            y = cell.y + 24;
        }
        inv.mouseX = x;
        inv.mouseY = CREATIVE_H - y;
        HotbarFrame f;
        buildHotbarFrame(inv, CREATIVE_W, CREATIVE_H, f);
        BagFrame bf;
        // The bag is closed, yet its frame is still built: this is the call that has to wipe the
        // old "Planks".
        buildBagFrame(bag, CREATIVE_W, CREATIVE_H, nullptr, nullptr, nullptr, 0.0, bf);
        EXPECT_EQ(g_bagScreen.tooltip, "");
        EXPECT_EQ(inv.hoverText, c.name);
    }
}

TEST(Creative, PaletteFillsTheHotbarThenTheHand) {
    Inventory inv;
    inv.creativeOpen = true;
    inv.rebuildFilter();
    const int stone = indexOf(inv.blockFilter, B_STONE);
    clickEntry(inv, stone);
    EXPECT_EQ(inv.slots[0].block, B_STONE);
    EXPECT_EQ(inv.slots[0].count, 64);
    clickEntry(inv, stone);
    // The second click fills the next free slot with a new stack, as slot 0 is already full at 64.
    EXPECT_EQ(inv.slots[1].count, 64);
    for (auto& s : inv.slots) s = items(IT_TORCH, 1);  // an item slot is not free
    clickEntry(inv, stone);
    EXPECT_EQ(inv.held.block, B_STONE);
    EXPECT_EQ(inv.held.count, 64);

    // Closing with a full hotbar: the hand keeps its stack for next time.
    inv.closeCreative();
    EXPECT_FALSE(inv.creativeOpen);
    EXPECT_EQ(inv.held.count, 64);
    inv.slots[8].clear();
    // The first toggle opens the palette and the second closes it. Slot 8 is free now, so the
    // stack leaves the hand.
    inv.toggleCreative();
    inv.toggleCreative();
    EXPECT_TRUE(inv.held.empty());
    EXPECT_EQ(inv.slots[8].block, B_STONE);
}

TEST(Creative, ItemPaletteEquipsAndKeepsWhatWasWorn) {
    Inventory inv;
    EquipmentManager eq;
    PlayerInventory bag;
    inv.equipment = &eq;
    inv.bag = &bag;
    inv.creativeOpen = true;
    inv.creativeTab = 1;
    eq.slots[SLOT_HEAD].item = IT_RUNITE_HELMET;
    eq.slots[SLOT_HEAD].count = 1;
    eq.slots[SLOT_HEAD].enchants[0] = {ENCHANT_FORTIFY, 2};
    inv.rebuildItemFilter();
    int helmet = -1;
    for (size_t i = 0; i < inv.itemFilter.size(); ++i)
        if (inv.itemFilter[i] == IT_IRON_HELMET) helmet = static_cast<int>(i);
    ASSERT_GE(helmet, 0);
    // Puts the helmet's row at the top of the palette, so clickEntry finds it in view. Tab 1 makes
    // that helper use the item scroll.
    inv.itemScroll = helmet / 10;
    clickEntry(inv, helmet);
    // One click both fills a hotbar slot and wears the helmet. The one worn before moves to the
    // bag and must keep its enchantment.
    EXPECT_EQ(inv.slots[0].item, IT_IRON_HELMET);
    EXPECT_EQ(eq.slots[SLOT_HEAD].item, IT_IRON_HELMET);
    EXPECT_EQ(bag.bag[0].item, IT_RUNITE_HELMET);
    EXPECT_EQ(bag.bag[0].enchants[0].level, 2);
}

TEST(Creative, KeysAndRightClick) {
    Inventory inv;
    inv.creativeOpen = true;
    inv.blockScroll = 3;
    inv.handleCreativeKey(259, 0, 1);  // Backspace with nothing typed
    // With no text to delete the results stay the same, so the scroll position must too. Below, a
    // real deletion changes the results and returns to the top.
    EXPECT_EQ(inv.blockScroll, 3);
    inv.searchText = "dirt";
    inv.handleCreativeKey(259, 0, 1);
    EXPECT_EQ(inv.searchText, "dir");
    EXPECT_EQ(inv.blockScroll, 0);

    inv.searchText.clear();
    inv.rebuildFilter();
    inv.held = blocks(B_STONE, 64);
    // Button 1 replaces the hand instead of filling a slot, so the 64 stone need a place before
    // the dirt arrives.
    clickEntry(inv, indexOf(inv.blockFilter, B_DIRT), 1);
    EXPECT_EQ(inv.held.block, B_DIRT);
    EXPECT_EQ(inv.slots[0].block, B_STONE);  // the old hand went back first

    inv.handleCreativeKey(256, 0, 1);  // Escape
    EXPECT_FALSE(inv.creativeOpen);
    EXPECT_TRUE(inv.held.empty());
}
