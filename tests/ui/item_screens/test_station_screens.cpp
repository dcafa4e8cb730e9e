// The furnace and cauldron panels: clicks where the panels draw their parts.
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/notices.h"
#include "items/player.h"
#include "ui/items/station_layout.h"
#include "items/stations/station_tick.h"
#include "items/items_helpers.h"
#include "ui/items/bag_screen.h"
#include "world/world.h"

namespace {

constexpr int STATION_W = 1280, STATION_H = 720;
// Button codes as the click handler expects them.
constexpr int STATION_LEFT = 0, STATION_RIGHT = 1;

// Holds a world, a player and an inventory wired together through the globals, and turns panel
// rectangles into clicks. Tests open a station first, then press parts and read the state back
// from the world.
struct StationScreen {
    World world{WorldThreads::None};
    Inventory hotbar;
    PlayerInventory inv;
    Player player;
    // Furnace and cauldron are both looked up at this one position, so a test that opens a station
    // elsewhere can still inspect what was left here.
    const glm::ivec3 pos{2, 40, 2};
    StationScreen() {
        inv.hotbar = &hotbar;
        g_world = &world;
        g_player = &player;
        // Notices sit in a global list that outlives a test. Without clearing, the front entry
        // could come from an earlier case.
        g_questNotifs.clear();
    }
    ~StationScreen() {
        // The destructor body runs before the members are destroyed, so the globals are cleared
        // while their targets still exist.
        g_player = nullptr;
        g_world = nullptr;
    }
    FurnaceContents& furnace() { return world.getFurnace(pos); }
    CauldronContents& cauldron() { return world.getCauldron(pos); }
    BagLayout layout() {
        return bagLayout(inv, STATION_W, STATION_H, nullptr, inv.furnaceOpen ? &furnace() : nullptr,
                         inv.cauldronOpen ? &cauldron() : nullptr, true);
    }
    // Clicks the centre of a rectangle. The layout measures y from the bottom and the mouse from
    // the top, so y is subtracted from the window height.
    void press(const PanelRect& r, int button) {
        handleBagMouseButton(inv, r.x + r.w / 2, STATION_H - (r.y + r.h / 2), button, 1, STATION_W, STATION_H, nullptr,
                              inv.furnaceOpen ? &furnace() : nullptr, inv.cauldronOpen ? &cauldron() : nullptr);
    }
    // The panel rectangles depend on the bag layout of the moment, so ask for them while the
    // matching station is open and again for each press rather than keeping them.
    FurnacePanelLayout fl() { return furnacePanelLayout(layout().sx, layout().by); }
    CauldronPanelLayout cl() { return cauldronPanelLayout(layout().sx, layout().by); }
};

}  // namespace

// Each gate is tried on both sides of its limit where that matters: Iron Ore is refused at Forging
// 9 and taken at 10. A refusal must leave the whole stack on the cursor and explain itself in a
// notice, while acceptance must stay silent.
TEST(FurnaceScreen, InputGates) {
    struct Case {
        const char* what;
        ItemStack cursor;
        SkillID skill;
        int level;
        bool accepted;
        const char* notice;
    };
    const Case cases[] = {
        {"Iron Ore at Forging 9", blocks(B_IRON_ORE, 3), FORGING, 9, false, "Requires Forging level 10  (you: 9)"},
        {"Iron Ore at Forging 10", blocks(B_IRON_ORE, 3), FORGING, 10, true, ""},
        {"Diamond Ore at Forging 1999", blocks(B_DIAMOND_ORE, 1), FORGING, 1999, false,
         "Requires Forging level 2000  (you: 1999)"},
        {"POTATO at Cooking 4", items(IT_POTATO, 2), COOKING, 4, false, "Requires Cooking level 5  (you: 4)"},
        {"RAW FISH at Cooking 1", items(IT_RAW_FISH, 2), COOKING, 1, true, ""},
        {"Wood asks nothing", blocks(B_WOOD, 5), FORGING, 1, true, ""},
    };
    for (const Case& c : cases) {
        // A fresh screen per case keeps levels, slots and notices from leaking into the next one.
        StationScreen s;
        s.inv.openFurnace(s.pos);
        s.player.level[c.skill] = c.level;
        s.inv.cursor = c.cursor;
        s.press(s.fl().input, STATION_LEFT);
        const ChestSlot& in = s.furnace().input;
        if (c.accepted) {
            EXPECT_EQ(in.count, c.cursor.count) << c.what;
            EXPECT_TRUE(s.inv.cursor.empty()) << c.what;
            EXPECT_TRUE(g_questNotifs.empty()) << c.what;
        } else {
            EXPECT_EQ(in.count, 0) << c.what;
            EXPECT_EQ(s.inv.cursor.count, c.cursor.count) << c.what;
            ASSERT_FALSE(g_questNotifs.empty()) << c.what;
            EXPECT_EQ(g_questNotifs.front().text, c.notice) << c.what;
        }
    }
}

TEST(FurnaceScreen, NoPlayerCountsAsLevelZero) {
    StationScreen s;
    s.inv.openFurnace(s.pos);
    // Cleared after the screen is opened, so only the press runs without a player. Stone needs
    // level 1, and a missing player counts as 0, so even the lowest gate refuses instead of
    // reading through a null pointer.
    g_player = nullptr;
    s.inv.cursor = blocks(B_STONE, 1);
    s.press(s.fl().input, STATION_LEFT);
    EXPECT_EQ(s.furnace().input.count, 0);
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Requires Forging level 1  (you: 0)");
}

// Only the input slot asks for a skill level. The fuel slot takes whole stacks of ore, dirt or
// food at the starting levels, whether or not they burn.
TEST(FurnaceScreen, FuelTakesAnything) {
    const ItemStack cursors[] = {blocks(B_RUNITE_ORE, 2), blocks(B_DIRT, 64), items(IT_POTATO, 1)};
    for (const ItemStack& c : cursors) {
        StationScreen s;
        s.inv.openFurnace(s.pos);
        s.inv.cursor = c;
        s.press(s.fl().fuel, STATION_LEFT);
        EXPECT_EQ(s.furnace().fuel.count, c.count);
        EXPECT_TRUE(s.inv.cursor.empty());
    }
}

// Walks one fuel slot through a chain of clicks, so each step depends on what the last one left
// behind.
TEST(FurnaceScreen, SlotRule) {
    StationScreen s;
    s.inv.openFurnace(s.pos);
    s.inv.cursor = blocks(B_OAK_PLANKS, 5);
    s.press(s.fl().fuel, STATION_RIGHT);  // one in
    EXPECT_EQ(s.furnace().fuel.count, 1);
    EXPECT_EQ(s.inv.cursor.count, 4);
    s.inv.cursor = blocks(B_SPRUCE_LOG, 2);
    s.press(s.fl().fuel, STATION_RIGHT);  // other block: nothing
    EXPECT_EQ(s.furnace().fuel.count, 1);
    EXPECT_EQ(s.inv.cursor.count, 2);
    // The left click swaps unlike stacks whole: the two logs go into the slot and the single plank
    // comes back to the cursor.
    s.press(s.fl().fuel, STATION_LEFT);  // exchange
    EXPECT_EQ(s.furnace().fuel.block, B_SPRUCE_LOG);
    EXPECT_EQ(s.inv.cursor.block, B_OAK_PLANKS);
    EXPECT_EQ(s.inv.cursor.count, 1);
    s.inv.cursor.clear();
    // The slot holds two logs from the exchange, so this leaves one on each side.
    s.press(s.fl().fuel, STATION_RIGHT);  // take one
    EXPECT_EQ(s.inv.cursor.count, 1);
    EXPECT_EQ(s.furnace().fuel.count, 1);
    // An upgraded item keeps its upgrades on the cursor.
    ItemStack sword = items(IT_IRON_SWORD, 1);
    sword.upgradeLevel = 3;
    s.inv.cursor = sword;
    // The exchange is refused here: the sword stays on the cursor with level 3 and the log stays
    // in the slot.
    s.press(s.fl().fuel, STATION_LEFT);
    EXPECT_EQ(s.inv.cursor.upgradeLevel, 3);
    EXPECT_EQ(s.furnace().fuel.block, B_SPRUCE_LOG);
}

TEST(FurnaceScreen, TakingOutputGivesForgingExperience) {
    StationScreen s;
    s.inv.openFurnace(s.pos);
    // A bonus of 1 leaves the base experience unscaled, so the expected numbers are exact: 10 gold
    // blocks give 400, which is 40 each.
    s.player.stats.xpBonus = 1.0f;
    s.furnace().output = ChestSlot{B_GOLD_BLOCK, 10, IT_NONE};
    const float xp0 = s.player.xp[FORGING];
    s.press(s.fl().output, STATION_LEFT);
    EXPECT_EQ(s.player.xp[FORGING] - xp0, 400.0f);
    EXPECT_EQ(s.inv.cursor.block, B_GOLD_BLOCK);
    EXPECT_EQ(s.inv.cursor.count, 10);
    EXPECT_EQ(s.furnace().output.count, 0);

    // 60 + 5 would pass the cap: nothing happens.
    s.inv.cursor = blocks(B_SMOOTH_STONE, 60);
    // The stack limit is 64 and the output moves whole or not at all. 65 is refused without moving
    // the four that would fit, and no experience is paid. Reduced to 4 it fills the cursor to
    // exactly 64 and pays 4 each, 16 in total.
    s.furnace().output = ChestSlot{B_SMOOTH_STONE, 5, IT_NONE};
    s.player.stats.xpBonus = 1.0f;  // the level reached above may have changed it
    const float xp1 = s.player.xp[FORGING];
    s.press(s.fl().output, STATION_LEFT);
    EXPECT_EQ(s.inv.cursor.count, 60);
    EXPECT_EQ(s.furnace().output.count, 5);
    EXPECT_EQ(s.player.xp[FORGING], xp1);
    s.furnace().output.count = 4;
    s.press(s.fl().output, STATION_LEFT);
    EXPECT_EQ(s.inv.cursor.count, 64);
    EXPECT_EQ(s.player.xp[FORGING] - xp1, 16.0f);
}

TEST(FurnaceScreen, PanelCloseButton) {
    StationScreen s;
    s.inv.openFurnace(s.pos);
    // The panel's own close button shuts just the station; the bag screen stays open.
    s.press(s.fl().close, STATION_LEFT);
    EXPECT_FALSE(s.inv.furnaceOpen);
    EXPECT_TRUE(s.inv.open);
}

TEST(CauldronScreen, HerbsAndBrewButton) {
    StationScreen s;
    s.inv.openCauldron(s.pos);
    // With both slots empty the button only sets a status text.
    s.press(s.cl().brew, STATION_LEFT);
    EXPECT_EQ(s.inv.cauldronStatus, "Add two herbs first!");

    // Food, beans and blocks are all turned away without leaving the cursor, so being an item is
    // not enough to count as a herb.
    const ItemStack refused[] = {items(IT_CHOCOLATE_BAR, 1), items(IT_COFFEE_BEANS, 1), blocks(B_STONE, 1)};
    for (const ItemStack& r : refused) {
        s.inv.cursor = r;
        s.press(s.cl().herb[0], STATION_LEFT);
        EXPECT_EQ(s.inv.cauldronStatus, "Only herbs go here!");
        EXPECT_EQ(s.cauldron().herb1, 0);
        EXPECT_EQ(s.inv.cursor.count, 1);
    }
    s.inv.cursor = items(IT_BLOODMOSS_HERB, 2);
    // A cauldron slot holds a single herb, so even a left click takes one from the stack of two
    // and leaves the other on the cursor.
    s.press(s.cl().herb[0], STATION_LEFT);
    EXPECT_EQ(s.inv.cursor.item, IT_BLOODMOSS_HERB);
    EXPECT_EQ(s.inv.cursor.count, 1);
    s.inv.cursor = items(IT_IRONCAP_HERB, 1);
    s.press(s.cl().herb[1], STATION_LEFT);
    EXPECT_EQ(s.cauldron().herb1, IT_BLOODMOSS_HERB);
    EXPECT_EQ(s.cauldron().herb2, IT_IRONCAP_HERB);
    EXPECT_TRUE(s.inv.cursor.empty());
    s.press(s.cl().brew, STATION_LEFT);
    EXPECT_TRUE(s.cauldron().brewing);
    EXPECT_EQ(s.inv.cauldronStatus, "Brewing: Strength Potion...");
    // A second press during a brew reports it and does not start another.
    s.press(s.cl().brew, STATION_LEFT);
    EXPECT_EQ(s.inv.cauldronStatus, "Already brewing...");

    s.player.stats.xpBonus = 1.0f;
    const float xp0 = s.player.xp[CHEMISTRY];
    // Ten ticks of half a second make 5 seconds, enough to finish. The potion is put in the
    // inventory and the experience paid by the tick itself, with no click to collect it.
    for (int i = 0; i < 10; ++i) tickOpenCauldron(s.world, 0.5f, s.inv, &s.player);
    EXPECT_EQ(s.inv.countItem(IT_STRENGTH_POTION), 1);
    EXPECT_EQ(s.player.xp[CHEMISTRY] - xp0, 50.0f);
    EXPECT_EQ(s.inv.cauldronStatus, "Brewed: Strength Potion!");
}

TEST(CauldronScreen, UnmatchedPairAndReplacingAHerb) {
    StationScreen s;
    s.inv.openCauldron(s.pos);
    // The herbs are written straight into the cauldron, which skips the slot checks and leaves the
    // cursor empty.
    s.cauldron().herb1 = IT_IRONCAP_HERB;
    s.cauldron().herb2 = IT_TOADSTOOL_HERB;
    s.press(s.cl().brew, STATION_LEFT);
    EXPECT_EQ(s.inv.cauldronStatus, "No recipe matches these herbs!");
    EXPECT_FALSE(s.cauldron().brewing);
    // A new herb sends the old one to the bag.
    s.inv.cursor = items(IT_BLOODMOSS_HERB, 1);
    s.press(s.cl().herb[1], STATION_LEFT);
    EXPECT_EQ(s.cauldron().herb2, IT_BLOODMOSS_HERB);
    EXPECT_EQ(s.inv.countItem(IT_TOADSTOOL_HERB), 1);
    EXPECT_TRUE(s.inv.cursor.empty());
    // An empty cursor takes a herb back to the bag.
    s.press(s.cl().herb[0], STATION_LEFT);
    EXPECT_EQ(s.cauldron().herb1, 0);
    EXPECT_EQ(s.inv.countItem(IT_IRONCAP_HERB), 1);
}

// Every way out of the cauldron must cancel the brew and return the ingredients, so leaving early
// neither loses herbs nor yields a potion.
TEST(CauldronScreen, ClosingMidBrewGivesBothHerbsBack) {
    struct Case {
        const char* what;
        void (*close)(StationScreen&);
    };
    const Case cases[] = {
        {"panel close button", [](StationScreen& s) { s.press(s.cl().close, STATION_LEFT); }},
        {"bag close button", [](StationScreen& s) { s.inv.closeScreen(); }},
        {"T key", [](StationScreen& s) { s.inv.toggleFromKeyboard(); }},
        {"another station", [](StationScreen& s) { s.inv.openFurnace({9, 9, 9}); }},
    };
    for (const Case& c : cases) {
        StationScreen s;
        s.inv.openCauldron(s.pos);
        s.cauldron().herb1 = IT_SUNBLOOM_HERB;
        s.cauldron().herb2 = IT_FROSTLEAF_HERB;
        s.press(s.cl().brew, STATION_LEFT);
        EXPECT_EQ(s.inv.cauldronStatus, "Brewing: Fire Potion...") << c.what;
        // Two seconds start the brew without completing it, so the close below really interrupts
        // one.
        tickOpenCauldron(s.world, 2.0f, s.inv, &s.player);
        c.close(s);
        // In the last case a furnace at another position is now open, but the cauldron checks
        // still read the one at the original position.
        EXPECT_FALSE(s.inv.cauldronOpen) << c.what;
        EXPECT_FALSE(s.cauldron().brewing) << c.what;
        EXPECT_EQ(s.cauldron().herb1, 0) << c.what;
        EXPECT_EQ(s.cauldron().herb2, 0) << c.what;
        EXPECT_EQ(s.inv.countItem(IT_SUNBLOOM_HERB), 1) << c.what;
        EXPECT_EQ(s.inv.countItem(IT_FROSTLEAF_HERB), 1) << c.what;
        EXPECT_EQ(s.inv.countItem(IT_FIRE_POTION), 0) << c.what;
    }
}

TEST(CauldronScreen, HerbsStayWhenTheBagIsFull) {
    StationScreen s;
    s.inv.openCauldron(s.pos);
    fillBag(s.inv);
    // The cursor is occupied as well, so it cannot serve as a spare place for a herb.
    s.inv.cursor = blocks(B_DIRT, 1);
    s.cauldron().herb1 = IT_SUNBLOOM_HERB;
    s.cauldron().herb2 = IT_FROSTLEAF_HERB;
    // The false result tells the caller that the herbs could not be returned.
    EXPECT_FALSE(s.inv.closeCauldron());
    // Nowhere to go: they stay in the cauldron rather than vanish.
    EXPECT_EQ(s.cauldron().herb1, IT_SUNBLOOM_HERB);
    EXPECT_EQ(s.cauldron().herb2, IT_FROSTLEAF_HERB);
}

namespace {

// The crafting table keeps its grids in the inventory, so this screen needs no world or player and
// passes null for the furnace and cauldron.
struct TableScreen {
    Inventory hotbar;
    PlayerInventory inv;
    TableScreen() {
        inv.hotbar = &hotbar;
        inv.openCraftingTable();
    }
    CraftingTableLayout tl() {
        const BagLayout l = bagLayout(inv, STATION_W, STATION_H, nullptr, nullptr, nullptr, true);
        return craftingTableLayout(l.sx, l.by);
    }
    void press(const PanelRect& r, int button = STATION_LEFT) {
        handleBagMouseButton(inv, r.x + r.w / 2, STATION_H - (r.y + r.h / 2), button, 1, STATION_W, STATION_H, nullptr, nullptr, nullptr);
    }
    // Counts the bag alone, not the hotbar, cursor or grids, so a match proves that the blocks
    // really arrived in the bag.
    int64_t blocksOf(BlockType b) const {
        int64_t n = 0;
        for (const BagSlot& s : inv.bag)
            if (s.block == b) n += s.count;
        return n;
    }
};

}  // namespace

TEST(CraftingTableScreen, OutputGoesToTheCursorAndStacks) {
    TableScreen t;
    // In a grid of three columns these indexes form the top left square of two by two. Two planks
    // in each slot are enough for two chests.
    for (int k : {0, 1, 3, 4}) t.inv.craftGrid[k] = blocks(B_PLANKS, 2);
    // Writing to the grid directly bypasses the click handler, so the output has to be refreshed
    // by hand before it can be taken.
    t.inv.updateCraftOutput();
    ASSERT_EQ(t.inv.craftOutput.block, B_CHEST);
    t.press(t.tl().output);
    EXPECT_EQ(t.inv.cursor.block, B_CHEST);
    EXPECT_EQ(t.inv.cursor.count, 1);
    EXPECT_EQ(t.inv.lastCraftedName, "CHEST");
    EXPECT_EQ(t.inv.craftOutput.block, B_CHEST);  // the rest makes one more at once
    // Each press takes one plank from every slot, going from 2 to 1 to 0, and the second chest
    // joins the first on the cursor.
    t.press(t.tl().output);
    EXPECT_EQ(t.inv.cursor.count, 2);
    for (int k : {0, 1, 3, 4}) EXPECT_TRUE(t.inv.craftGrid[k].empty());
    // A cursor of something else takes nothing.
    for (int k : {0, 1, 3, 4}) t.inv.craftGrid[k] = blocks(B_PLANKS, 1);
    t.inv.updateCraftOutput();
    t.inv.cursor = blocks(B_STONE, 3);
    t.press(t.tl().output);
    EXPECT_EQ(t.inv.cursor.block, B_STONE);
    EXPECT_EQ(t.inv.craftGrid[0].count, 1);
}

TEST(CraftingTableScreen, RightClickSplitsAGridSlot) {
    TableScreen t;
    t.inv.craftGrid[4] = blocks(B_PLANKS, 5);
    // An empty cursor picks up the larger half of an odd stack: of 5, 3 go to the cursor and 2
    // stay.
    t.press(t.tl().grid[4], STATION_RIGHT);
    EXPECT_EQ(t.inv.craftGrid[4].count, 2);
    EXPECT_EQ(t.inv.cursor.count, 3);
    // A RUBY on the cursor does not join IRON INGOT.
    t.inv.craftGrid[0] = items(IT_IRON_INGOT, 3);
    t.inv.cursor = items(IT_RUBY, 1);
    t.press(t.tl().grid[0], STATION_RIGHT);
    EXPECT_EQ(t.inv.craftGrid[0].count, 3);
    EXPECT_EQ(t.inv.cursor.item, IT_RUBY);
}

// Four planks give back one wood, and a press undoes just one batch: 9 leaves 5 and even 8 leaves
// 4. Fewer than four stay untouched.
TEST(CraftingTableScreen, UncraftTakesOnlyWholeBatches) {
    struct Case {
        int planks, planksLeft, wood;
    };
    const Case cases[] = {{9, 5, 1}, {4, 0, 1}, {8, 4, 1}, {3, 3, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        TableScreen t;
        t.inv.uncraftGrid[0] = blocks(B_PLANKS, c.planks);
        t.press(t.tl().uncraft);
        // An emptied slot is read as 0 through its empty check, so the test does not rely on the
        // count left in it.
        EXPECT_EQ(t.inv.uncraftGrid[0].empty() ? 0 : t.inv.uncraftGrid[0].count, c.planksLeft) << c.planks;
        EXPECT_EQ(t.blocksOf(B_WOOD), c.wood) << c.planks;
    }
    TableScreen t;
    t.inv.uncraftGrid[0] = blocks(B_PLANKS, 3);
    t.press(t.tl().uncraft);
    EXPECT_EQ(t.inv.bagMessage, "Need 4 to un-craft");
}

TEST(CraftingTableScreen, UncraftLeavesItemsAndKeepsWhatTheBagRefuses) {
    TableScreen t;
    t.inv.uncraftGrid[0] = items(IT_RUBY, 1);
    t.inv.uncraftGrid[1] = blocks(B_STONE_BRICKS, 4);
    // Neither the ruby nor the four stone bricks can be taken apart, so the press leaves both
    // slots as they were.
    t.press(t.tl().uncraft);
    EXPECT_EQ(t.inv.uncraftGrid[0].item, IT_RUBY);
    EXPECT_EQ(t.inv.uncraftGrid[1].count, 4);

    TableScreen full;
    fillBag(full.inv);
    full.inv.uncraftGrid[0] = blocks(B_PLANKS, 4);
    // The four planks are used up, which frees their slot. With no room in the bag, the one wood
    // lands in that slot instead of being lost.
    full.press(full.tl().uncraft);
    EXPECT_EQ(full.inv.uncraftGrid[0].block, B_WOOD);
    EXPECT_EQ(full.inv.uncraftGrid[0].count, 1);
}

// The two grids are only working space, so closing must empty them into the bag. One stack in each
// grid, at different indexes, shows that neither is forgotten.
TEST(CraftingTableScreen, ClosingReturnsBothGrids) {
    TableScreen t;
    t.inv.craftGrid[2] = blocks(B_STONE, 5);
    t.inv.uncraftGrid[7] = blocks(B_PLANKS, 6);
    t.press(t.tl().close);
    EXPECT_FALSE(t.inv.craftingTableOpen);
    EXPECT_EQ(t.blocksOf(B_STONE), 5);
    EXPECT_EQ(t.blocksOf(B_PLANKS), 6);
    EXPECT_TRUE(t.inv.uncraftGrid[7].empty());
}
