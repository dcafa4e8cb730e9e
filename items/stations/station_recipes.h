#pragma once
// What furnaces and cauldrons turn their contents into.
#include <cstdint>

#include "world/block_entities.h"

// One smelt: what a furnace input becomes and how long it takes. A result is
// a block (into the output slot) or an item (into the watching player's bag).
struct SmeltRecipe {
    BlockType block = B_AIR;
    ItemType item = IT_NONE;
    float seconds = 0.0f;
    bool valid() const { return block != B_AIR || item != IT_NONE; }
};

constexpr float BLOCK_SMELT_SECONDS = 10.0f;
constexpr float ITEM_COOK_SECONDS = 3.0f;

// The recipe for whatever the input slot holds; invalid when it does not smelt.
SmeltRecipe smeltRecipe(const ChestSlot& input);
// Seconds one fuel block burns; 0 when it is no fuel.
float fuelBurnSeconds(BlockType fuel);

// One cauldron recipe; herbB 0 means the row takes herbA alone.
struct BrewRecipe {
    uint8_t herbA, herbB, result;
    const char* name;
    const char* description;
};
constexpr int BREW_RECIPE_COUNT = 10;
extern const BrewRecipe BREW_RECIPES[BREW_RECIPE_COUNT];
constexpr float BREW_SECONDS = 5.0f;

// The first row the two herbs match in either order (a one-herb row wants
// herb 1 alone); nullptr when none does.
const BrewRecipe* findBrewRecipe(int herb1, int herb2);
// How many of its result one brew gives.
int brewYield(const BrewRecipe& r);
// Chemistry experience for brewing a result.
float brewExperience(int result);

// The skill a furnace input asks of the player who puts it in.
struct SmeltReq {
    BlockType input;
    int32_t level;
    uint8_t forging;  // 1 Forging, 0 Cooking
};
constexpr int SMELT_REQ_COUNT = 17;
extern const SmeltReq SMELT_REQS[SMELT_REQ_COUNT];
// The row for a block input; nullptr when it asks nothing.
const SmeltReq* smeltReq(BlockType input);
// The Cooking level an item input asks; 0 when none.
int cookingReq(ItemType input);
// Forging experience for each block taken from a furnace's output.
float forgingXpPerBlock(BlockType output);
