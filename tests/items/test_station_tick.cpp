// The frame's station step: furnaces smelt and cook, the open cauldron brews,
// and nothing finishes where its result has no place.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_globals.h"
#include "core/station_hooks.h"
#include "items/achievements.h"
#include "items/cook_count.h"
#include "items/player_counters.h"
#include "items/left_click.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "ui/items/station_layout.h"
#include "items/stations/station_recipes.h"
#include "items/stations/station_tick.h"
#include "items_helpers.h"
#include "ui/items/station_panels.h"
#include "world/world.h"

namespace {

// A slot names a block or an item, not both; the unused half is set to its "none" value, here and
// in itemSlot.
ChestSlot blockSlot(BlockType b, int n) { return ChestSlot{b, n, IT_NONE}; }
ChestSlot itemSlot(ItemType it, int n) { return ChestSlot{B_AIR, n, it}; }

// Progress and remaining burn time are left at their defaults, so a test starts with a cold
// furnace.
FurnaceContents furnace(ChestSlot input, ChestSlot fuel, ChestSlot output = {}) {
    FurnaceContents f;
    f.input = input;
    f.fuel = fuel;
    f.output = output;
    return f;
}

void run(FurnaceContents& f, float dt, int frames, const ItemHandOver& h = {}) {
    for (int i = 0; i < frames; ++i) tickFurnace(f, dt, h);
}

// A bag showing the furnace at p.
void showFurnace(PlayerInventory& inv, glm::ivec3 p) {
    // The bag counts as watching a furnace only with the flags set and the position matching, so
    // the three are set together.
    inv.open = true;
    inv.furnaceOpen = true;
    inv.furnacePos = p;
}

}  // namespace

TEST(SmeltRecipes, Table) {
    // Block and item are the two kinds of result, and a row fills in at most one. Zero seconds
    // with neither means the input does not smelt.
    struct Case {
        ChestSlot input;
        BlockType block;
        ItemType item;
        float seconds;
    };
    const Case cases[] = {
        {blockSlot(B_STONE, 1), B_SMOOTH_STONE, IT_NONE, 10.0f},
        {blockSlot(B_SAND, 3), B_GLASS, IT_NONE, 10.0f},
        {blockSlot(B_COBBLESTONE, 1), B_STONE, IT_NONE, 10.0f},
        {blockSlot(B_RUBY_ORE, 1), B_RUBY, IT_NONE, 10.0f},
        {blockSlot(B_COAL_ORE, 1), B_AIR, IT_COAL_LUMP, 10.0f},
        {blockSlot(B_IRON_ORE, 1), B_AIR, IT_IRON_INGOT, 10.0f},
        {blockSlot(B_COPPER_ORE, 1), B_AIR, IT_COPPER_INGOT, 10.0f},
        {blockSlot(B_GOLD_ORE, 1), B_AIR, IT_GOLD_INGOT, 10.0f},
        {blockSlot(B_MITHRIL_ORE, 1), B_AIR, IT_MITHRIL_INGOT, 10.0f},
        {blockSlot(B_ADAMANTITE_ORE, 1), B_AIR, IT_ADAMANTITE_INGOT, 10.0f},
        {blockSlot(B_RUNITE_ORE, 1), B_AIR, IT_RUNITE_INGOT, 10.0f},
        {itemSlot(IT_RAW_FISH, 1), B_AIR, IT_COOKED_FISH, 3.0f},
        // No row gives back its own input.
        {itemSlot(IT_POTATO, 1), B_AIR, IT_NONE, 0.0f},
        {blockSlot(B_DIRT, 5), B_AIR, IT_NONE, 0.0f},
        {blockSlot(B_STONE, 0), B_AIR, IT_NONE, 0.0f},
    };
    for (const Case& c : cases) {
        // The recipe depends on the whole slot and not just its type: Stone with count 0 gives
        // none, though one Stone gives Smooth Stone.
        const SmeltRecipe r = smeltRecipe(c.input);
        EXPECT_EQ(r.block, c.block) << int(c.input.block) << "/" << int(c.input.item);
        EXPECT_EQ(r.item, c.item) << int(c.input.block) << "/" << int(c.input.item);
        EXPECT_EQ(r.seconds, c.seconds) << int(c.input.block) << "/" << int(c.input.item);
    }
}

TEST(FurnaceTick, BurnTimes) {
    // Zero seconds marks a block that does not burn.
    struct Case {
        BlockType fuel;
        float seconds;
    };
    const Case cases[] = {
        {B_SPRUCE_LOG, 15.0f}, {B_SPRUCE_LEAVES, 2.0f},  {B_COAL_ORE, 80.0f},      {B_BIRCH_LOG, 15.0f},
        {B_MAGIC_LOG, 15.0f},  {B_MOSSY_LOG, 15.0f},     {B_MOSSY_SPRUCE_LOG, 15.0f}, {B_OAK_PLANKS, 7.5f},
        {B_DEAD_PLANKS, 7.5f}, {B_BAMBOO, 5.0f},
        // No fuel: wood blocks, other leaves, plain stone.
        {B_WOOD, 0.0f},        {B_LEAVES, 0.0f},         {B_STONE, 0.0f},
    };
    for (const Case& c : cases) {
        FurnaceContents f = furnace(blockSlot(B_STONE, 5), blockSlot(c.fuel, 2));
        // One tick of a second both lights the fuel and smelts. For a log that means one of the
        // two is taken, 15 - 1 = 14 seconds are left and progress stands at 1.
        tickFurnace(f, 1.0f, {});
        if (c.seconds > 0.0f) {
            EXPECT_EQ(f.fuelLeft, c.seconds - 1.0f) << int(c.fuel);
            EXPECT_EQ(f.fuel.count, 1) << int(c.fuel);
            EXPECT_EQ(f.progress, 1.0f) << int(c.fuel);
        } else {
            // What does not burn must stay in the fuel slot, and without fire the Stone makes no
            // progress.
            EXPECT_EQ(f.fuelLeft, 0.0f) << int(c.fuel);
            EXPECT_EQ(f.fuel.count, 2) << int(c.fuel);
            EXPECT_EQ(f.progress, 0.0f) << int(c.fuel);
        }
    }
}

TEST(FurnaceTick, SmeltCompletesWhenTenSecondsSumAndExcessCarries) {
    FurnaceContents f = furnace(blockSlot(B_STONE, 2), blockSlot(B_COAL_ORE, 1));
    // 19 frames of 0.5 give 9.5 seconds, just short of the ten needed, so neither slot may have
    // changed yet.
    run(f, 0.5f, 19);
    EXPECT_TRUE(f.output.count == 0);
    EXPECT_EQ(f.input.count, 2);
    tickFurnace(f, 0.75f, {});  // 9.5 + 0.75 = 10.25
    EXPECT_EQ(f.output.block, B_SMOOTH_STONE);
    EXPECT_EQ(f.output.count, 1);
    EXPECT_EQ(f.input.count, 1);
    // The 0.25 seconds above ten go to the next Stone, so long frames do not slow the furnace
    // down.
    EXPECT_EQ(f.progress, 0.25f);
    // The fuel pays for the whole 10.25 seconds, including the part carried over.
    EXPECT_EQ(f.fuelLeft, 80.0f - 10.25f);
    // The carried quarter second counts: 9.75 more finish the second one.
    run(f, 0.25f, 39);
    EXPECT_EQ(f.output.count, 2);
    // Taking the last Stone also resets the block to B_AIR, so the empty slot names nothing.
    EXPECT_TRUE(f.input.count == 0 && f.input.block == B_AIR);
    EXPECT_EQ(f.progress, 0.0f);
}

TEST(FurnaceTick, ProgressDropsWhenInputRunsOutOrStopsSmelting) {
    FurnaceContents f = furnace(blockSlot(B_SAND, 1), blockSlot(B_OAK_PLANKS, 3));
    // One plank burns 7.5 seconds, so a second one is lit on the way to 10.5.
    run(f, 0.75f, 14);  // 10.5 s: one Glass, 0.5 s over, no input left
    EXPECT_EQ(f.output.count, 1);
    EXPECT_EQ(f.progress, 0.5f);
    // The half second left over is dropped once a tick finds no input; it cannot be saved up for
    // something put in later.
    tickFurnace(f, 0.5f, {});
    EXPECT_EQ(f.progress, 0.0f);

    FurnaceContents g = furnace(blockSlot(B_SAND, 4), blockSlot(B_OAK_PLANKS, 3));
    // Eight frames of 0.5 bring progress to 4 seconds, and 7.5 - 4 = 3.5 seconds of the plank
    // remain.
    run(g, 0.5f, 8);
    EXPECT_EQ(g.progress, 4.0f);
    const float fuel = g.fuelLeft;
    // Swapping the input halfway must not pass the Sand's progress on to another block.
    g.input = blockSlot(B_DIRT, 4);
    tickFurnace(g, 0.5f, {});
    EXPECT_EQ(g.progress, 0.0f);
    EXPECT_EQ(g.fuelLeft, fuel);  // no recipe, no burning
    EXPECT_EQ(g.input.count, 4);
}

TEST(FurnaceTick, BlockResultWaitsWithoutRoom) {
    struct Case {
        const char* what;
        ChestSlot output;
    };
    // Three ways for the output to have no room: another block, a full stack of the right block,
    // and an item.
    const Case cases[] = {
        {"output holds Glass", blockSlot(B_GLASS, 5)},
        {"output holds 64 Smooth Stone", blockSlot(B_SMOOTH_STONE, 64)},
        {"output holds an item", itemSlot(IT_COAL_LUMP, 1)},
    };
    for (const Case& c : cases) {
        FurnaceContents f = furnace(blockSlot(B_STONE, 3), blockSlot(B_COAL_ORE, 2), c.output);
        run(f, 0.5f, 30);  // 15 s
        EXPECT_EQ(f.input.count, 3) << c.what;
        EXPECT_EQ(f.output.count, c.output.count) << c.what;
        EXPECT_EQ(f.output.block, c.output.block) << c.what;
        // Progress stops at the ten seconds needed even though 15 have passed. It is held there,
        // not reset, so the work is not lost.
        EXPECT_EQ(f.progress, 10.0f) << c.what;
        // Waiting burns nothing.
        EXPECT_EQ(f.fuelLeft, 70.0f) << c.what;
        // Coal burns 80 seconds; ten were used and the second piece stays unlit.
        EXPECT_EQ(f.fuel.count, 1) << c.what;
        // Room again: it finishes in the next frame.
        f.output = ChestSlot{};
        // Progress already stands at ten, so a single tick is enough once the output is free.
        tickFurnace(f, 0.5f, {});
        EXPECT_EQ(f.output.block, B_SMOOTH_STONE) << c.what;
        EXPECT_EQ(f.output.count, 1) << c.what;
        EXPECT_EQ(f.input.count, 2) << c.what;
    }
}

TEST(FurnaceTick, SixtyThreeSmoothStoneTakesOneMore) {
    FurnaceContents f = furnace(blockSlot(B_STONE, 3), blockSlot(B_COAL_ORE, 1), blockSlot(B_SMOOTH_STONE, 63));
    // The first Stone finishes after ten seconds and fills the stack to 64. The second then waits,
    // so only one of three inputs is used.
    run(f, 0.5f, 40);  // 20 s: room for one only
    EXPECT_EQ(f.output.count, 64);
    EXPECT_EQ(f.input.count, 2);
}

TEST(FurnaceTick, ItemResultGoesOnlyToTheWatchingBag) {
    const glm::ivec3 here{4, 20, -7}, elsewhere{100, 20, 3};
    PlayerInventory inv;
    FurnaceContents f = furnace(blockSlot(B_IRON_ORE, 2), blockSlot(B_COAL_ORE, 1));
    // Nobody watching: the ingot waits.
    run(f, 0.5f, 24, bagHandOver(inv, here));
    // The 24 frames make 12 seconds, enough for an ingot, but with no bag open the ore stays in
    // place and progress holds at 10.
    EXPECT_EQ(inv.countItem(IT_IRON_INGOT), 0);
    EXPECT_EQ(f.input.count, 2);
    EXPECT_EQ(f.progress, 10.0f);
    // Another furnace open: still waits.
    showFurnace(inv, elsewhere);
    // The hand-over is made for the furnace at here, so a bag open on a furnace elsewhere must not
    // receive the ingot.
    run(f, 0.5f, 4, bagHandOver(inv, here));
    EXPECT_EQ(inv.countItem(IT_IRON_INGOT), 0);
    EXPECT_EQ(f.input.count, 2);
    // This one open: paid into the bag, never the output slot.
    showFurnace(inv, here);
    // The ingot was ready and waiting, so the first tick with the right furnace open pays it out.
    tickFurnace(f, 0.5f, bagHandOver(inv, here));
    EXPECT_EQ(inv.countItem(IT_IRON_INGOT), 1);
    EXPECT_EQ(f.input.count, 1);
    // Items go from the furnace straight into the bag; unlike blocks, they do not pass through the
    // output slot.
    EXPECT_EQ(f.output.count, 0);
}

TEST(FurnaceTick, ItemResultWaitsForAFullBag) {
    const glm::ivec3 here{1, 2, 3};
    PlayerInventory inv;
    fillBag(inv);
    showFurnace(inv, here);
    FurnaceContents f = furnace(itemSlot(IT_RAW_FISH, 1), blockSlot(B_OAK_PLANKS, 1));
    // Four seconds pass, but fish needs three, so progress stops at 3 and the raw fish is kept
    // while the bag is full.
    run(f, 0.5f, 8, bagHandOver(inv, here));
    EXPECT_EQ(f.input.count, 1);
    EXPECT_EQ(f.progress, 3.0f);
    // The slot freed here is the only empty one, so the cooked fish has to land in it.
    inv.bag[7].clear();
    tickFurnace(f, 0.5f, bagHandOver(inv, here));
    EXPECT_EQ(inv.bag[7].item, IT_COOKED_FISH);
    EXPECT_EQ(inv.bag[7].count, 1);
    EXPECT_EQ(f.input.count, 0);
}

TEST(FurnaceTick, RawFishCooksInThreeSeconds) {
    const glm::ivec3 here{0, 0, 0};
    PlayerInventory inv;
    showFurnace(inv, here);
    FurnaceContents f = furnace(itemSlot(IT_RAW_FISH, 2), blockSlot(B_OAK_PLANKS, 1));
    // Five frames make 2.5 seconds; the sixth reaches three and hands over one fish.
    run(f, 0.5f, 5, bagHandOver(inv, here));
    EXPECT_EQ(inv.countItem(IT_COOKED_FISH), 0);
    tickFurnace(f, 0.5f, bagHandOver(inv, here));
    EXPECT_EQ(inv.countItem(IT_COOKED_FISH), 1);
    EXPECT_EQ(f.input.count, 1);
}

TEST(FurnaceTick, WorldStepHandsOverOnlyForTheOpenFurnace) {
    World world{WorldThreads::None};
    const glm::ivec3 a{0, 10, 0}, b{5, 10, 0};
    // Both furnaces get the same contents, so only the open panel can make their results differ.
    world.getFurnace(a) = furnace(blockSlot(B_GOLD_ORE, 1), blockSlot(B_COAL_ORE, 1));
    world.getFurnace(b) = furnace(blockSlot(B_GOLD_ORE, 1), blockSlot(B_COAL_ORE, 1));
    PlayerInventory inv;
    showFurnace(inv, b);
    // Twenty frames of 0.5 are exactly the ten seconds one ingot needs. Both furnaces are ticked,
    // but only the one at b may pay out; the other keeps its ore.
    for (int i = 0; i < 20; ++i) tickFurnaces(world, 0.5f, &inv);
    EXPECT_EQ(inv.countItem(IT_GOLD_INGOT), 1);
    EXPECT_EQ(world.getFurnace(a).input.count, 1);
    EXPECT_EQ(world.getFurnace(b).input.count, 0);
}

TEST(BrewRecipes, Matching) {
    // The herbs are item numbers, with 0 for an empty slot; a result of 0 means no recipe.
    struct Case {
        int herb1, herb2, result;
    };
    // A pair matches in either order. The single-ingredient chocolate recipe is stricter: the bar
    // must be in the first slot and the second must be empty, so the same bar in the second slot
    // or beside a herb gives nothing.
    const Case cases[] = {
        {IT_IRONCAP_HERB, IT_BLOODMOSS_HERB, IT_STRENGTH_POTION},
        {IT_BLOODMOSS_HERB, IT_IRONCAP_HERB, IT_STRENGTH_POTION},
        // Row 1 has SUNBLOOM with IRONCAP; this pair is row 4's.
        {IT_SUNBLOOM_HERB, IT_FROSTLEAF_HERB, IT_FIRE_POTION},
        {IT_FROSTLEAF_HERB, IT_SUNBLOOM_HERB, IT_FIRE_POTION},
        {IT_COFFEE_CUP, IT_COFFEE_BEANS, IT_COFFEE_HOT},
        {IT_CHOCOLATE_BAR, 0, IT_CHOCOLATE_HALF},
        {0, IT_CHOCOLATE_BAR, 0},
        {IT_CHOCOLATE_BAR, IT_IRONCAP_HERB, 0},
        {IT_IRONCAP_HERB, IT_IRONCAP_HERB, 0},
        {IT_IRONCAP_HERB, 0, 0},
    };
    for (const Case& c : cases) {
        // No match is returned as a null pointer, which the check turns into 0.
        const BrewRecipe* r = findBrewRecipe(c.herb1, c.herb2);
        EXPECT_EQ(r ? int(r->result) : 0, c.result) << c.herb1 << "+" << c.herb2;
    }
    // The pointer leads into BREW_RECIPES itself, so subtracting the start gives the row number.
    EXPECT_EQ(findBrewRecipe(IT_SUNBLOOM_HERB, IT_FROSTLEAF_HERB) - BREW_RECIPES, 4);
}

TEST(CauldronTick, BrewsAfterFiveSecondsInEitherOrder) {
    const int orders[2][2] = {{IT_IRONCAP_HERB, IT_BLOODMOSS_HERB}, {IT_BLOODMOSS_HERB, IT_IRONCAP_HERB}};
    for (const auto& o : orders) {
        PlayerInventory inv;
        Player player;
        // With a bonus of 1 the experience is credited unscaled and the 50 below is exact.
        player.stats.xpBonus = 1.0f;
        const float xp0 = player.xp[CHEMISTRY];
        CauldronContents c;
        c.herb1 = o[0];
        c.herb2 = o[1];
        c.brewing = true;
        // Nine frames make 4.5 seconds, so nothing may be finished; the tenth reaches five.
        for (int i = 0; i < 9; ++i) tickCauldron(c, 0.5f, inv, &player);
        EXPECT_TRUE(c.brewing);
        EXPECT_EQ(inv.countItem(IT_STRENGTH_POTION), 0);
        tickCauldron(c, 0.5f, inv, &player);
        EXPECT_FALSE(c.brewing);
        // A finished brew clears the timer and both herbs along with the flag, which leaves the
        // cauldron ready for a new pair.
        EXPECT_EQ(c.brewTime, 0.0f);
        EXPECT_EQ(c.herb1, 0);
        EXPECT_EQ(c.herb2, 0);
        EXPECT_EQ(inv.countItem(IT_STRENGTH_POTION), 1);
        EXPECT_EQ(inv.cauldronStatus, "Brewed: Strength Potion!");
        EXPECT_EQ(player.xp[CHEMISTRY] - xp0, 50.0f);
    }
}

TEST(CauldronTick, ChocolateSplitsInTwoAndAnUnmatchedPairGivesNothing) {
    PlayerInventory inv;
    CauldronContents c;
    c.herb1 = IT_CHOCOLATE_BAR;
    c.brewing = true;
    tickCauldron(c, 5.0f, inv, nullptr);  // no player: only the experience is skipped
    // One bar gives two halves, so the amount paid out comes from the recipe and is not fixed at
    // one.
    EXPECT_EQ(inv.countItem(IT_CHOCOLATE_HALF), 2);

    CauldronContents d;
    d.herb1 = IT_IRONCAP_HERB;
    d.herb2 = IT_IRONCAP_HERB;
    // The flag is set by hand for a pair that has no recipe; the brew must end on its own instead
    // of running on.
    d.brewing = true;
    tickCauldron(d, 5.0f, inv, nullptr);
    EXPECT_FALSE(d.brewing);
    // The herbs stay to be taken back.
    EXPECT_EQ(d.herb1, IT_IRONCAP_HERB);
    EXPECT_EQ(d.herb2, IT_IRONCAP_HERB);
}

TEST(CauldronTick, AFullBagKeepsTheBrewWaiting) {
    PlayerInventory inv;
    fillBag(inv);
    CauldronContents c;
    c.herb1 = IT_TOADSTOOL_HERB;
    c.herb2 = IT_SNAKEWEED_HERB;
    c.brewing = true;
    // Six seconds are more than the five needed, so only the full bag holds the brew back. It
    // stays marked as brewing and keeps its herbs.
    tickCauldron(c, 6.0f, inv, nullptr);
    EXPECT_TRUE(c.brewing);
    EXPECT_EQ(c.herb1, IT_TOADSTOOL_HERB);
    EXPECT_EQ(inv.cauldronStatus, "No space in bag!");
    inv.bag[0].clear();
    // The brewing time has already passed, so even a tick of 0.1 finishes once a slot is free.
    tickCauldron(c, 0.1f, inv, nullptr);
    EXPECT_EQ(inv.bag[0].item, IT_ANTIPOISON_POTION);
    EXPECT_EQ(c.herb1, 0);
}

TEST(CauldronTick, OnlyTheOpenCauldronBrews) {
    World world{WorldThreads::None};
    const glm::ivec3 p{3, 30, 3};
    // A reference into the world, so the checks below see what the tick does to the stored
    // cauldron.
    CauldronContents& c = world.getCauldron(p);
    c.herb1 = IT_IRONCAP_HERB;
    c.herb2 = IT_BLOODMOSS_HERB;
    c.brewing = true;
    PlayerInventory inv;
    tickOpenCauldron(world, 0.1f, inv, nullptr);
    EXPECT_EQ(c.brewTime, 0.0f);  // closed: paused
    // The bag must be open, show a cauldron and point at this one before time counts for it.
    inv.open = inv.cauldronOpen = true;
    inv.cauldronPos = p;
    tickOpenCauldron(world, 0.1f, inv, nullptr);
    EXPECT_EQ(c.brewTime, 0.1f);
}

TEST(StationStep, RunsFurnacesCauldronThenDevicesInOrder) {
    World world{WorldThreads::None};
    PlayerInventory inv;
    world.getFurnace({0, 0, 0}) = furnace(blockSlot(B_STONE, 1), blockSlot(B_COAL_ORE, 1));
    std::vector<std::string> calls;
    // The hooks are global but capture this test's local list by reference, so they must be reset
    // before the list goes out of scope.
    g_stationDeviceHooks.circuitry = [&](float) { calls.push_back("circuitry"); };
    g_stationDeviceHooks.ghostReplays = [&](float) { calls.push_back("ghosts"); };
    // The time step is logged too, which shows that the frame's dt reaches the device hook
    // unchanged.
    g_stationDeviceHooks.arcades = [&](float dt) {
        calls.push_back("arcades " + std::to_string(dt));
    };
    // One call does the whole step. The furnace has smelted for half a second afterwards, and the
    // list shows the order of the device hooks.
    stationsStep(world, inv, 0.5f);
    EXPECT_EQ(world.getFurnace({0, 0, 0}).progress, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"circuitry", "ghosts", "arcades " + std::to_string(0.5f)}));
    g_stationDeviceHooks = StationDeviceHooks{};
}

// "Items Cooked" grows by each cooked food the player takes from a station:
// the furnace's hand-over to the watching bag and the cauldron's brew; raw
// food left cooking, ingots and split chocolate do not count.
TEST(CookCount, CountsEachCookedFoodTakenFromAStation) {
    // Some of the lambdas capture here, which a plain function pointer cannot hold, so take is a
    // std::function.
    struct Case {
        const char* what;
        std::function<void(PlayerInventory&)> take;
        int counted;
    };
    const glm::ivec3 here{2, 40, 2};
    const Case cases[] = {
        {"two fish cooked in the open furnace",
         [&](PlayerInventory& inv) {
             showFurnace(inv, here);
             FurnaceContents f = furnace(itemSlot(IT_RAW_FISH, 2), blockSlot(B_OAK_PLANKS, 1));
             // Six seconds cook both fish at three seconds each, and the one plank burns 7.5, so
             // the fuel lasts.
             run(f, 0.5f, 12, bagHandOver(inv, here));
             EXPECT_EQ(inv.countItem(IT_COOKED_FISH), 2);
         },
         2},
        {"fish cooking with nobody watching is not yet taken",
         [&](PlayerInventory& inv) {
             FurnaceContents f = furnace(itemSlot(IT_RAW_FISH, 2), blockSlot(B_OAK_PLANKS, 1));
             // The bag was not opened on the furnace, so the hand-over gives it nothing and
             // nothing may be counted, though the time would be enough.
             run(f, 0.5f, 12, bagHandOver(inv, here));
         },
         0},
        {"an ingot is no food",
         [&](PlayerInventory& inv) {
             showFurnace(inv, here);
             FurnaceContents f = furnace(blockSlot(B_IRON_ORE, 1), blockSlot(B_COAL_ORE, 1));
             // Twelve seconds are enough for the ingot. The check after it shows it was really
             // paid out, so the 0 counted is not due to an empty hand-over.
             run(f, 0.5f, 24, bagHandOver(inv, here));
             EXPECT_EQ(inv.countItem(IT_IRON_INGOT), 1);
         },
         0},
        {"hot coffee from the cauldron",
         [](PlayerInventory& inv) {
             CauldronContents c;
             c.herb1 = IT_COFFEE_CUP;
             c.herb2 = IT_COFFEE_BEANS;
             c.brewing = true;
             // The count does not depend on the player, who is null here; only experience does.
             tickCauldron(c, 5.0f, inv, nullptr);
             EXPECT_EQ(inv.countItem(IT_COFFEE_HOT), 1);
         },
         1},
        {"a potion from the cauldron",
         [](PlayerInventory& inv) {
             CauldronContents c;
             c.herb1 = IT_IRONCAP_HERB;
             c.herb2 = IT_BLOODMOSS_HERB;
             c.brewing = true;
             tickCauldron(c, 5.0f, inv, nullptr);
         },
         0},
        {"chocolate split in two",
         [](PlayerInventory& inv) {
             CauldronContents c;
             c.herb1 = IT_CHOCOLATE_BAR;
             c.brewing = true;
             tickCauldron(c, 5.0f, inv, nullptr);
         },
         0},
        {"cooked meat taken by hand from the output slot",
         [](PlayerInventory& inv) {
             FurnaceContents f;
             f.output = itemSlot(IT_COOKED_MEAT, 3);
             // The panel is laid out at the same origin that is passed to the click, so a point
             // one unit inside the output slot is sure to hit it.
             const FurnacePanelLayout l = furnacePanelLayout(0.0f, 0.0f);
             // The click takes the whole stack onto the cursor, and each of its three pieces is
             // counted.
             furnaceClick(inv, l.output.x + 1.0f, l.output.y + 1.0f, LEFT_CLICK, 0.0f, 0.0f, &f);
             EXPECT_EQ(inv.cursor.item, IT_COOKED_MEAT);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are global, so each case starts from zero, and the call after the loop
        // leaves nothing for later tests.
        resetRunningGameCounters();
        PlayerInventory inv;
        c.take(inv);
        EXPECT_EQ(g_cookCount, c.counted);
        // The counter looked up by name must agree with the global one.
        EXPECT_EQ(playerCounter("cookCount"), c.counted);
    }
    resetRunningGameCounters();
}

TEST(CookCount, SeasonedChefUnlocksAtTwenty) {
    resetRunningGameCounters();
    // Checks that the index really leads to this achievement before its unlocked state is relied
    // on.
    EXPECT_STREQ(g_achievements[ACH_SEASONED_CHEF].name, "Seasoned Chef");
    // Fifty of each would be far past the goal of twenty, so the zero shows that neither raw fish
    // nor potatoes count.
    countCookedTake(IT_RAW_FISH, 50);
    countCookedTake(IT_POTATO, 50);
    EXPECT_EQ(g_cookCount, 0);
    countCookedTake(IT_COOKED_FISH, 19);
    EXPECT_FALSE(g_achievements[ACH_SEASONED_CHEF].unlocked);
    // Taking nothing must not tip the count over: it stays at 19 and the achievement stays locked.
    countCookedTake(IT_COOKED_MEAT, 0);
    EXPECT_FALSE(g_achievements[ACH_SEASONED_CHEF].unlocked);
    // Fish and meat share one count, so 19 + 1 = 20 unlocks it exactly at the goal.
    countCookedTake(IT_COOKED_MEAT, 1);
    EXPECT_EQ(g_cookCount, 20);
    EXPECT_TRUE(g_achievements[ACH_SEASONED_CHEF].unlocked);
    // Clears the count again, as it would otherwise carry over into other tests.
    resetRunningGameCounters();
}
