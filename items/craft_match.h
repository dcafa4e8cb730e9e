#pragma once
#include <string>
#include <vector>

#include "items/player_inventory.h"
#include "items/recipes.h"

// What the crafting grid makes, and how taking it consumes the grid.
struct CraftResult {
    BagSlot output;
    std::string name;
    CraftMatch kind = CraftMatch::None;
    int breakDownCell = -1;  // the grid cell a break-down takes from
    int breakDownTake = 0;   // how many it takes from that cell
};

// Matches a 3 x 3 grid against the recipes: a single block cell breaks down,
// four map fragments make a treasure map, otherwise the block cells (trimmed
// to their bounding box, so laid anywhere) must equal a recipe's pattern.
// Item cells count as empty for patterns.
CraftResult matchCraftGrid(const BagSlot (&grid)[PlayerInventory::GRID_SLOTS],
                           const std::vector<CraftRecipe>& recipes);

// Takes from the grid what making r used.
void consumeCraftGrid(BagSlot (&grid)[PlayerInventory::GRID_SLOTS], const CraftResult& r);

// Raw-material worth of a block: 1 for a block no recipe makes, otherwise the
// cheapest recipe's ingredients divided by its output count. A break-down is
// offered only when what it gives is worth no more than what it takes, so no
// loop of crafting and breaking down can make anything from nothing.
double craftWorth(const std::vector<CraftRecipe>& recipes, uint16_t block);
