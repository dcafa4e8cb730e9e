// The bag screen's clicks, at the coordinates where the screen draws its slots.
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/notices.h"
#include "input/panel_state.h"
#include "ui/items/bag_layout.h"
#include "items/item_notice.h"
#include "items/items_session.h"
#include "items/items_helpers.h"
#include "ui/items/bag_screen.h"
#include "ui/items/bag_screen_state.h"

namespace {

// Plays the bag screen with simulated mouse presses on a 1280 x 720 window and checks what ends up
// in the bag, cursor, craft grid, chest and hotbar. Each test fills a Screen directly, then
// presses slots whose positions come from bagLayout, so the clicks follow the layout if it moves.
// A press goes through handleBagMouseButton, and the stack in hand waits in inv.cursor between
// presses. The last test builds frames instead and reads the tooltip from the global g_bagScreen.
constexpr int W = 1280, H = 720;
constexpr int LEFT = 0, RIGHT = 1;

// Owns everything a press can touch. inv keeps a pointer to the hotbar beside it, so a copied
// Screen would still point at the first one's hotbar.
struct Screen {
    Inventory hotbar;
    PlayerInventory inv;
    ChestContents chest{};
    // Decides whether the layout and the handler get the chest at all. It is separate from
    // inv.chestOpen, so chest tests set both.
    bool withChest = false;
    Screen() {
        inv.hotbar = &hotbar;
        inv.open = true;
    }
    // Worked out afresh on each call, so a press uses the positions for the state the previous
    // press left.
    BagLayout layout() const { return bagLayout(inv, W, H, withChest ? &chest : nullptr, nullptr, nullptr, true); }
    // A press at the centre of the 46 x 46 box whose corner is (x, y), given
    // as the window reports the pointer: from the top-left.
    void clickAt(float x, float y, int button) {
        // Adding 23 reaches the middle of the box. Layout y runs up from the bottom and pointer y
        // runs down, hence the flip: a corner at y = 100 is pressed at 720 - 123 = 597.
        handleBagMouseButton(inv, x + 23, H - (y + 23), button, 1, W, H, withChest ? &chest : nullptr, nullptr, nullptr);
    }
    void bag(int i, int b = LEFT) { clickAt(layout().bagSlotX(i), layout().bagSlotY(i), b); }
    // The grid box at row r (0 top) and column c, as the player sees it.
    void grid(int r, int c, int b = LEFT) {
        // Craft boxes count from the bottom row, so the top row is 6 to 8 and the middle of the
        // grid is (2 - 1) * 3 + 1 = 4.
        const int box = (2 - r) * 3 + c;
        clickAt(layout().gridSlotX(box), layout().gridSlotY(box), b);
    }
    void output() { clickAt(layout().outputX(), layout().outputY(), LEFT); }
    void chestSlot(int i, int b = LEFT) { clickAt(layout().chestSlotX(i), layout().chestSlotY(i), b); }
    // The layout gives the button's upper right corner, so the press goes 12 pixels left of and
    // below it.
    void close() { clickAt(layout().closeX() - 12, layout().closeY() - 12, LEFT); }
};

}  // namespace

// Started as the game starts its items, a refusal of the bag screen is also
// the newest on-screen notice, not only the screen's own line.
TEST(BagScreen, RefusalIsAnOnScreenNoticeOnceTheItemsAreStarted) {
    Screen full;
    Player player;
    EquipmentManager equipment;
    startItems(full.hotbar, player, full.inv, equipment);
    // The list is global, so notices from earlier tests must go before front() can be trusted to
    // be this refusal.
    g_questNotifs.clear();
    full.withChest = true;
    full.inv.chestOpen = true;
    full.chest[0].block = B_STONE;
    full.chest[0].count = 5;
    fillBag(full.inv);
    full.chestSlot(0);
    EXPECT_EQ(full.inv.bagMessage, "No space in bag!");
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "No space in bag!");
    EXPECT_GT(g_questNotifs.front().secondsLeft, 0.0f);
    g_questNotifs.clear();
    // The player, bag and equipment are locals of this test, so the globals must not outlast them.
    g_player = nullptr, g_playerInv = nullptr, g_equipment = nullptr;
}

TEST(BagScreen, StonePickaxeRoad) {
    Screen s;
    s.inv.bag[0] = blocks(B_STONE, 3);
    s.inv.bag[1] = blocks(B_WOOD, 2);
    s.bag(0);  // pick up three Stone
    // Each right press lays down one Stone, filling boxes 6, 7 and 8 and using up the three in
    // hand.
    for (int c = 0; c < 3; ++c) s.grid(0, c, RIGHT);
    EXPECT_TRUE(s.inv.cursor.empty());
    s.bag(1);  // two Wood
    s.grid(1, 1, RIGHT);
    s.grid(2, 1, RIGHT);
    EXPECT_TRUE(s.inv.cursor.empty());
    EXPECT_EQ(s.inv.craftOutput.item, IT_STONE_PICKAXE);
    EXPECT_EQ(s.inv.craftOutputName, "STONE PICKAXE");

    // Taking the result uses one block from each filled box, which empties this grid.
    s.output();
    EXPECT_EQ(s.inv.countItem(IT_STONE_PICKAXE), 1);
    for (const BagSlot& g : s.inv.craftGrid) EXPECT_TRUE(g.empty());
    EXPECT_TRUE(s.inv.craftOutput.empty());
}

TEST(BagScreen, SlotClickRules) {
    struct Case {
        const char* what;
        ItemStack slot, cursor;
        int button;
        int slotAfter, cursorAfter;
        BlockType slotBlockAfter;
    };
    // Halving rounds in the hand's favour: of 7, the cursor takes 4 and the slot keeps 3, so a
    // single block moves whole.
    const Case cases[] = {
        {"right-click halves 7", blocks(B_STONE, 7), {}, RIGHT, 3, 4, B_STONE},
        {"right-click moves a stack of 1", blocks(B_STONE, 1), {}, RIGHT, 0, 1, B_AIR},
        {"place one onto an empty slot", {}, blocks(B_STONE, 5), RIGHT, 1, 4, B_STONE},
        {"place one onto a full stack does nothing", blocks(B_STONE, 64), blocks(B_STONE, 5), RIGHT, 64, 5, B_STONE},
        {"place one onto other blocks does nothing", blocks(B_DIRT, 3), blocks(B_STONE, 5), RIGHT, 3, 5, B_DIRT},
        {"left swaps without merging", blocks(B_DIRT, 3), blocks(B_STONE, 5), LEFT, 5, 3, B_STONE},
        {"left picks up", blocks(B_DIRT, 3), {}, LEFT, 0, 3, B_AIR},
    };
    for (const Case& c : cases) {
        Screen s;
        s.inv.bag[10] = c.slot;
        s.inv.cursor = c.cursor;
        s.bag(10, c.button);
        const BagSlot& after = s.inv.bag[10];
        EXPECT_EQ(after.empty() ? 0 : after.count, c.slotAfter) << c.what;
        EXPECT_EQ(s.inv.cursor.empty() ? 0 : s.inv.cursor.count, c.cursorAfter) << c.what;
        // An emptied slot is judged by its count alone, so the B_AIR in those rows is never
        // compared.
        if (c.slotAfter) EXPECT_EQ(after.block, c.slotBlockAfter) << c.what;
    }

    Screen coins;
    // Coins stack past the 64 that stops blocks, so one more placed on 64 gives 65.
    coins.inv.bag[0] = items(IT_COIN, 64);
    coins.inv.cursor = items(IT_COIN, 3);
    coins.bag(0, RIGHT);
    EXPECT_EQ(coins.inv.bag[0].count, 65);
}

TEST(BagScreen, ChestClicks) {
    Screen s;
    s.withChest = true;
    s.inv.chestOpen = true;
    fillBag(s.inv);
    // With the rest of the bag full, 30 of the chest's 40 Stone bring this slot to 64 and 10 stay
    // behind.
    s.inv.bag[0] = blocks(B_STONE, 34);  // room for 30 Stone
    s.inv.bag[1].clear();
    s.inv.bag[1] = blocks(B_STONE, 64);
    s.chest[4] = ChestSlot{B_STONE, 40, IT_NONE};
    s.chestSlot(4);
    EXPECT_EQ(s.inv.bag[0].count, 64);
    EXPECT_EQ(s.chest[4].count, 10);

    // Items: a partial fit leaves exactly the rest in the chest.
    s.inv.bag[2] = items(IT_TORCH, 60);
    // An item in a chest has B_AIR as its block. Of these 10 torches, 4 top up the bag's 60 and 6
    // remain.
    s.chest[5] = ChestSlot{B_AIR, 10, IT_TORCH};
    s.chestSlot(5);
    EXPECT_EQ(s.inv.bag[2].count, 64);
    EXPECT_EQ(s.chest[5].count, 6);

    // An upgraded sword stays on the cursor.
    s.inv.cursor = items(IT_IRON_SWORD, 1);
    s.inv.cursor.upgradeLevel = 2;
    s.chestSlot(6);
    EXPECT_EQ(s.chest[6].count, 0);
    EXPECT_EQ(s.inv.cursor.upgradeLevel, 2);

    // The chest's close button closes only the chest.
    const BagLayout l = s.layout();
    // The sword is still in hand here, and the last check shows that closing the chest leaves it
    // there.
    s.clickAt(l.chestCloseX() - 12, l.by + 499 - 12, LEFT);
    EXPECT_FALSE(s.inv.chestOpen);
    EXPECT_TRUE(s.inv.open);
    EXPECT_EQ(s.inv.cursor.count, 1);
}

TEST(BagScreen, CloseButtonPutsTheCursorBackOrStaysOpen) {
    Screen s;
    s.inv.cursor = items(IT_TORCH, 12);
    s.inv.craftGrid[4] = blocks(B_STONE, 2);
    s.close();
    EXPECT_FALSE(s.inv.open);
    EXPECT_TRUE(s.inv.cursor.empty());
    EXPECT_EQ(s.inv.countItem(IT_TORCH), 12);
    EXPECT_TRUE(s.inv.craftGrid[4].empty());

    Screen full;
    fillBag(full.inv);
    full.inv.cursor = items(IT_TORCH, 12);
    // Twelve torches have nowhere to go, so the button refuses and the screen stays open with its
    // message.
    full.close();
    EXPECT_TRUE(full.inv.open);
    EXPECT_EQ(full.inv.cursor.count, 12);
    EXPECT_EQ(full.inv.bagMessage, "No space in bag!");

    // The keyboard closes whatever happens, and keeps the cursor.
    full.inv.toggleFromKeyboard();
    EXPECT_FALSE(full.inv.open);
    EXPECT_EQ(full.inv.cursor.count, 12);

    // With room, the keyboard puts the cursor and the grid away as it closes.
    Screen t;
    t.inv.cursor = items(IT_TORCH, 12);
    t.inv.craftGrid[0] = blocks(B_STONE, 2);
    t.inv.toggleFromKeyboard();
    EXPECT_FALSE(t.inv.open);
    EXPECT_TRUE(t.inv.cursor.empty());
    EXPECT_TRUE(t.inv.craftGrid[0].empty());
    EXPECT_EQ(t.inv.countItem(IT_TORCH), 12);
}

TEST(BagScreen, CraftOutputWithAFullBagChangesNothing) {
    Screen s;
    fillBag(s.inv);
    s.inv.craftGrid[4] = blocks(B_WOOD, 1);
    // The grid was filled directly and not by clicks, so the output has to be worked out by hand
    // before it is pressed.
    s.inv.updateCraftOutput();
    s.output();
    EXPECT_EQ(s.inv.craftGrid[4].count, 1);
    EXPECT_EQ(s.inv.bag[0].block, B_DIRT);
}

TEST(BagScreen, HotbarRowKeepsWandExtras) {
    Screen s;
    ItemStack wand = items(IT_GREATER_WAND, 1);
    wand.gems[0] = IT_RUBY;
    wand.gemCount = 1;
    setSpellName(wand.spellName, "Ember Lance");
    s.hotbar.slots[2] = wand;
    const BagLayout l = s.layout();
    // The first press lifts the wand onto the cursor and the next sets it down in the bag, so its
    // gem and spell name must survive both moves.
    s.clickAt(l.hotbarSlotX(2), l.hotbarSlotY(), LEFT);
    s.bag(5);
    EXPECT_TRUE(s.hotbar.slots[2].empty());
    EXPECT_STREQ(s.inv.bag[5].spellName, "Ember Lance");
    EXPECT_EQ(s.inv.bag[5].gems[0], IT_RUBY);
}

TEST(BagScreen, FrameShowsTheTooltipOfTheHoveredSlot) {
    Screen s;
    s.inv.bag[3] = blocks(B_STONE, 5);
    const BagLayout l = s.layout();
    g_mouseX = l.bagSlotX(3) + 10;
    // The pointer is kept in window coordinates, from the top, so the layout's y is flipped here
    // too.
    g_mouseY = H - (l.bagSlotY(3) + 10);
    BagFrame f;
    buildBagFrame(s.inv, W, H, nullptr, nullptr, nullptr, 0.0, f);
    EXPECT_EQ(g_bagScreen.tooltip, "Stone");
    EXPECT_FALSE(f.shapes.empty());
    EXPECT_FALSE(f.icons.empty());
    s.inv.open = false;
    // The same frame is passed again, so empty shapes also prove that the builder clears what the
    // last call left.
    buildBagFrame(s.inv, W, H, nullptr, nullptr, nullptr, 0.0, f);
    EXPECT_TRUE(f.shapes.empty());
}
