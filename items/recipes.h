#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One crafting recipe: a 3 x 3 pattern of block values (row by row from the
// top-left, 0 for an empty cell) that makes a block or an item, never both.
struct CraftRecipe {
    uint16_t grid[9] = {};
    uint16_t outputBlock = 0;  // 0 when the recipe makes an item
    int32_t outputCount = 0;
    std::string name;
    uint8_t outputItem = 0;  // ItemType; 0 when the recipe makes a block
};

constexpr int BUILTIN_RECIPE_COUNT = 190;

// The recipe list: the built-in recipes in their fixed order, then those mods
// added. Built once, thread-safely, on the first call. Recipes earlier in the
// list win when two patterns are the same.
std::vector<CraftRecipe>& getMutableCraftingRecipes();
