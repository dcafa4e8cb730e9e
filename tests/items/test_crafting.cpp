// The crafting grid: matching, break-down and taking the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "items/craft_match.h"
#include "items_helpers.h"

namespace {

using Grid = BagSlot[PlayerInventory::GRID_SLOTS];

// Runs the matcher on a grid given as cell number to stack. Cells count row by row, so 0 to 2 are
// the top row, 4 is the centre and 8 the bottom right corner; cells not named stay empty.
CraftResult match(const std::map<int, ItemStack>& cells) {
    Grid g;
    for (auto& [i, s] : cells) g[i] = s;
    return matchCraftGrid(g, getMutableCraftingRecipes());
}

// Total raw-material worth of everything in the bag and grid (blocks only;
// the recipes' items are made from blocks and never break down).
double worth(const PlayerInventory& inv) {
    const auto& rs = getMutableCraftingRecipes();
    double w = 0;
    // Items and empty slots add nothing. A stack adds its count times the worth of one block: if
    // four sand make two sandstone, one sandstone is worth 2 and a stack of three adds 6.
    auto add = [&](const BagSlot& s) {
        if (!s.empty() && s.block != B_AIR) w += s.count * craftWorth(rs, s.block);
    };
    for (const BagSlot& s : inv.bag) add(s);
    for (const BagSlot& s : inv.craftGrid) add(s);
    return w;
}

}  // namespace

TEST(CraftMatcher, Table) {
    // A count of 0 means that no result is expected, and the other expected fields of that row are
    // then not compared.
    struct Case {
        const char* what;
        std::map<int, ItemStack> cells;
        BlockType block;
        ItemType item;
        int count;
        const char* name;
    };
    // The rows fix several rules. A pattern may lie anywhere in the grid, and stacks larger than
    // needed do not raise the result: five furnaces still offer 8 cobblestone, the yield of one.
    // Map fragments need four filled cells, not four fragments, so three cells fail. A loose torch
    // beside a block pattern is ignored, while a stone among the fragments spoils the map.
    const Case cases[] = {
        {"wood in a corner", {{8, blocks(B_WOOD, 1)}}, B_PLANKS, IT_NONE, 4, "PLANKS"},
        {"oak planks square anywhere",
         {{0, blocks(B_OAK_PLANKS, 1)}, {1, blocks(B_OAK_PLANKS, 1)}, {3, blocks(B_OAK_PLANKS, 1)},
          {4, blocks(B_OAK_PLANKS, 1)}},
         B_CHEST, IT_NONE, 1, "CHEST"},
        {"spruce planks square",
         {{4, blocks(B_SPRUCE_PLANKS, 1)}, {5, blocks(B_SPRUCE_PLANKS, 1)}, {7, blocks(B_SPRUCE_PLANKS, 1)},
          {8, blocks(B_SPRUCE_PLANKS, 1)}},
         B_CRAFTING_TABLE, IT_NONE, 1, "CRAFTING TABLE"},
        {"stone in the middle row", {{3, blocks(B_STONE, 1)}, {4, blocks(B_STONE, 1)}, {5, blocks(B_STONE, 1)}},
         B_COBBLESTONE, IT_NONE, 3, "COBBLESTONE"},
        {"stone in the top row", {{0, blocks(B_STONE, 1)}, {1, blocks(B_STONE, 1)}, {2, blocks(B_STONE, 1)}},
         B_COBBLESTONE, IT_NONE, 3, "COBBLESTONE"},
        {"an item beside a pattern", {{0, blocks(B_STONE, 1)}, {1, blocks(B_STONE, 1)}, {2, blocks(B_STONE, 1)},
                                      {8, items(IT_TORCH, 3)}},
         B_COBBLESTONE, IT_NONE, 3, "COBBLESTONE"},
        {"stone pickaxe", {{0, blocks(B_STONE, 1)}, {1, blocks(B_STONE, 1)}, {2, blocks(B_STONE, 1)},
                           {4, blocks(B_WOOD, 1)}, {7, blocks(B_WOOD, 1)}},
         B_AIR, IT_STONE_PICKAXE, 1, "STONE PICKAXE"},
        {"one chest breaks down", {{4, blocks(B_CHEST, 1)}}, B_OAK_PLANKS, IT_NONE, 4, "BREAK DOWN: CHEST"},
        {"a crafting table", {{0, blocks(B_CRAFTING_TABLE, 1)}}, B_OAK_PLANKS, IT_NONE, 4,
         "BREAK DOWN: CRAFTING TABLE"},
        {"a furnace", {{2, blocks(B_FURNACE, 5)}}, B_COBBLESTONE, IT_NONE, 8, "BREAK DOWN: FURNACE"},
        {"four planks give back their wood", {{4, blocks(B_PLANKS, 4)}}, B_WOOD, IT_NONE, 1, "BREAK DOWN: PLANKS"},
        {"one planks is not enough", {{4, blocks(B_PLANKS, 1)}}, B_AIR, IT_NONE, 0, ""},
        {"a bed does not turn snow into wool", {{4, blocks(B_BED, 1)}}, B_AIR, IT_NONE, 0, ""},
        {"four map fragments",
         {{0, items(IT_MAP_FRAGMENT, 3)}, {2, items(IT_MAP_FRAGMENT, 1)}, {6, items(IT_MAP_FRAGMENT, 1)},
          {8, items(IT_MAP_FRAGMENT, 9)}},
         B_AIR, IT_TREASURE_MAP, 1, "TREASURE MAP"},
        {"three map fragments",
         {{0, items(IT_MAP_FRAGMENT, 1)}, {2, items(IT_MAP_FRAGMENT, 1)}, {6, items(IT_MAP_FRAGMENT, 1)}}, B_AIR,
         IT_NONE, 0, ""},
        {"fragments and stone",
         {{0, items(IT_MAP_FRAGMENT, 1)}, {2, items(IT_MAP_FRAGMENT, 1)}, {6, items(IT_MAP_FRAGMENT, 1)},
          {7, items(IT_MAP_FRAGMENT, 1)}, {4, blocks(B_STONE, 1)}},
         B_AIR, IT_NONE, 0, ""},
        {"items only", {{0, items(IT_TORCH, 1)}, {1, items(IT_RUBY, 1)}}, B_AIR, IT_NONE, 0, ""},
    };
    for (const Case& c : cases) {
        const CraftResult r = match(c.cells);
        // An empty output is read as 0, so rows with and without a result share one comparison.
        EXPECT_EQ(r.output.empty() ? 0 : r.output.count, c.count) << c.what;
        if (c.count == 0) continue;
        EXPECT_EQ(r.output.block, c.block) << c.what;
        EXPECT_EQ(r.output.item, c.item) << c.what;
        EXPECT_EQ(r.name, c.name) << c.what;
    }
}

// Several recipes can have the same pattern once its position is ignored, and the matcher must
// give the first in the list. For each recipe the test finds the first one with an equal trimmed
// pattern, lays out the cells and expects that one's name and count.
TEST(CraftMatcher, ShadowedRecipesAreNeverReturned) {
    const auto& rs = getMutableCraftingRecipes();
    ASSERT_EQ(rs.size(), static_cast<size_t>(BUILTIN_RECIPE_COUNT));
    // A pattern cut to its bounding box, as text.
    auto trimmed = [](const uint16_t* g) {
        // The bounds start inverted, so the first filled cell sets all four. With block X in cells
        // 4 and 7, rows run 1 to 2 and columns 1 to 1, which gives the text "X,/X,/". An empty
        // grid leaves them inverted and yields an empty text.
        int r0 = 3, r1 = -1, c0 = 3, c1 = -1;
        for (int k = 0; k < 9; ++k)
            if (g[k]) r0 = std::min(r0, k / 3), r1 = std::max(r1, k / 3), c0 = std::min(c0, k % 3), c1 = std::max(c1, k % 3);
        std::string t;
        // The slash after each row keeps shapes apart: two X side by side read "X,X,/", one above
        // the other "X,/X,/".
        for (int r = r0; r <= r1; ++r, t += '/')
            for (int c = c0; c <= c1; ++c) t += std::to_string(g[r * 3 + c]) + ',';
        return t;
    };
    std::vector<size_t> shadowed;
    for (size_t i = 0; i < rs.size(); ++i) {
        // The search needs no end check, because recipe i equals itself and stops it there at the
        // latest.
        size_t first = 0;
        while (trimmed(rs[first].grid) != trimmed(rs[i].grid)) ++first;
        std::map<int, ItemStack> cells;
        for (int k = 0; k < 9; ++k)
            if (rs[i].grid[k]) cells[k] = blocks(static_cast<BlockType>(rs[i].grid[k]), 1);
        const CraftResult r = match(cells);
        if (r.kind == CraftMatch::BreakDown) continue;  // a single made block breaks down instead
        EXPECT_EQ(r.name, rs[first].name) << i;
        EXPECT_EQ(r.output.count, rs[first].outputCount) << i;
        if (first != i) shadowed.push_back(i);
    }
    // These are positions in the built-in list, so inserting, removing or reordering recipes
    // shifts them and this list must follow. Shadowed recipes whose cells break down instead are
    // skipped above and do not appear.
    EXPECT_EQ(shadowed, (std::vector<size_t>{12, 23, 54, 59, 60, 61, 139, 156}));
    // A mod recipe with a built-in pattern never wins.
    CraftRecipe mod;
    // One wood is already the pattern for planks. The mod recipe goes to the end of the list, so
    // the built-in one is found first.
    mod.grid[4] = B_WOOD;
    mod.outputBlock = B_GOLD_BLOCK;
    mod.outputCount = 64;
    mod.name = "GREEDY";
    getMutableCraftingRecipes().push_back(mod);
    EXPECT_EQ(match({{4, blocks(B_WOOD, 1)}}).name, "PLANKS");
    // The list is shared by the whole program, so the extra recipe must go before other tests run.
    // The check above is an EXPECT, which lets this line run even when it fails.
    getMutableCraftingRecipes().pop_back();
}

// Crafts each block recipe once, breaks the results down as far as they go and compares the total
// worth before and after. If a break-down gave back more than was put in, a player could repeat it
// for endless blocks.
TEST(Crafting, NoSequenceOfCraftsAndBreakDownsMakesSomethingFromNothing) {
    const auto& rs = getMutableCraftingRecipes();
    for (size_t i = 0; i < rs.size(); ++i) {
        // Recipes that make items are left out: worth counts blocks only, so their result would
        // read as zero.
        if (rs[i].outputBlock == 0) continue;
        PlayerInventory inv;
        for (int k = 0; k < 9; ++k)
            if (rs[i].grid[k]) inv.craftGrid[k] = blocks(static_cast<BlockType>(rs[i].grid[k]), 1);
        const double before = worth(inv);
        // The offered result does not follow changes written straight into the grid; it has to be
        // updated before craftMatch is read or the result taken.
        inv.updateCraftOutput();
        if (inv.craftMatch != CraftMatch::Shaped) continue;  // shadowed or a single cell
        ASSERT_TRUE(inv.takeCraftOutput()) << i;
        // Break the results down, repeatedly, as far as the grid offers.
        for (int round = 0; round < 20; ++round) {
            bool any = false;
            // Each stack moves to the centre cell and its bag slot is cleared first, so it is not
            // counted twice and leaves room for the results. Blocks that land in a slot already
            // passed are handled in the next round.
            for (BagSlot& s : inv.bag) {
                if (s.empty() || s.block == B_AIR) continue;
                inv.craftGrid[4] = s;
                s.clear();
                inv.updateCraftOutput();
                while (inv.craftMatch == CraftMatch::BreakDown && inv.takeCraftOutput()) any = true;
                // What could not be broken down, such as a remainder of fewer than four planks,
                // goes back to the bag; otherwise it would be lost and hide a gain.
                inv.addStack(inv.craftGrid[4]);
                inv.craftGrid[4].clear();
            }
            // A round that broke nothing down means that no later round can; the limit of 20 ends
            // the loop in any case.
            if (!any) break;
        }
        // The worths come from divisions, so a tiny relative tolerance absorbs rounding.
        EXPECT_LE(worth(inv), before * (1 + 1e-9)) << "recipe " << i << " " << rs[i].name;
    }

    // The old loop: one Wood makes four Planks; they give back one Wood, no more.
    PlayerInventory inv;
    inv.craftGrid[4] = blocks(B_WOOD, 1);
    // Three cycles would show a gain that builds up: the count has to be 4 planks and then 1 wood
    // every time.
    for (int cycle = 0; cycle < 3; ++cycle) {
        inv.updateCraftOutput();
        ASSERT_TRUE(inv.takeCraftOutput());
        inv.craftGrid[4] = inv.bag[0];
        inv.bag[0].clear();
        EXPECT_EQ(inv.craftGrid[4].count, 4);
        inv.updateCraftOutput();
        ASSERT_TRUE(inv.takeCraftOutput());
        EXPECT_TRUE(inv.craftGrid[4].empty());
        EXPECT_EQ(inv.bag[0].block, B_WOOD);
        EXPECT_EQ(inv.bag[0].count, 1);
        inv.craftGrid[4] = inv.bag[0];
        inv.bag[0].clear();
    }
}

TEST(Crafting, TakingUsesOnlyThePatternAndNeedsRoomForAllOfIt) {
    PlayerInventory inv;
    // One block leaves each pattern cell: the 2 stone here become 1 and the single ones vanish.
    // The rubies are not part of the pattern and keep their 3.
    inv.craftGrid[0] = blocks(B_STONE, 2);
    inv.craftGrid[1] = blocks(B_STONE, 1);
    inv.craftGrid[2] = blocks(B_STONE, 1);
    inv.craftGrid[8] = items(IT_RUBY, 3);  // lies beside the pattern
    inv.updateCraftOutput();
    ASSERT_EQ(inv.craftOutput.block, B_COBBLESTONE);
    ASSERT_TRUE(inv.takeCraftOutput());
    EXPECT_EQ(inv.craftGrid[0].count, 1);
    EXPECT_TRUE(inv.craftGrid[1].empty());
    EXPECT_EQ(inv.craftGrid[8].count, 3);
    EXPECT_EQ(inv.bag[0].count, 3);

    PlayerInventory full;
    fillBag(full);
    // Four planks have no room in the full bag, so taking fails as a whole: the wood is not used
    // and the result stays on offer.
    full.craftGrid[4] = blocks(B_WOOD, 2);
    full.updateCraftOutput();
    EXPECT_FALSE(full.takeCraftOutput());
    EXPECT_EQ(full.bagMessage, "No space in bag!");
    EXPECT_EQ(full.craftGrid[4].count, 2);
    EXPECT_EQ(full.craftOutput.count, 4);
}

// The worth behind the break-down guard follows the recipes' content: a recipe
// changed in place (same count of recipes) takes its new worth at once.
TEST(CraftWorth, FollowsARecipeChangedInPlace) {
    // A list of its own, so the edits below do not touch the shared recipes.
    std::vector<CraftRecipe> rs(1);
    rs[0].grid[0] = rs[0].grid[1] = B_SAND;  // two sand make one sandstone
    rs[0].outputBlock = B_SANDSTONE;
    rs[0].outputCount = 1;
    struct Step {
        const char* what;
        void (*change)(CraftRecipe&);
        double sandstone, stone;
    } steps[] = {
        {"two sand, one sandstone", [](CraftRecipe&) {}, 2.0, 1.0},
        {"four sand", [](CraftRecipe& r) { r.grid[2] = r.grid[3] = B_SAND; }, 4.0, 1.0},
        {"four sand, two sandstone", [](CraftRecipe& r) { r.outputCount = 2; }, 2.0, 1.0},
        {"now it makes stone", [](CraftRecipe& r) { r.outputBlock = B_STONE; }, 1.0, 2.0},
        {"a ninth cell of sand", [](CraftRecipe& r) { r.grid[8] = B_SAND; }, 1.0, 2.5},
    };
    // The changes add up on the same recipe. A made block is worth the sand in the grid divided by
    // the output count, and a block that no recipe makes is worth 1: 2/1, 4/1, 4/2, then stone
    // takes over at 4/2 and sandstone drops to 1, and the last cell makes it 5/2 = 2.5. A stored
    // worth that was checked only against the number of recipes would fail from the second step
    // on.
    for (const Step& s : steps) {
        s.change(rs[0]);
        EXPECT_DOUBLE_EQ(craftWorth(rs, B_SANDSTONE), s.sandstone) << s.what;
        EXPECT_DOUBLE_EQ(craftWorth(rs, B_STONE), s.stone) << s.what;
        EXPECT_DOUBLE_EQ(craftWorth(rs, B_SAND), 1.0) << s.what;
    }
}
