/*
 * Holds the fixed tables and small lookups that decide what a furnace or cauldron makes, how long
 * a fuel burns, and what level and experience go with it. Nothing here changes at run time, and
 * the table lookups scan from the top and stop at the first matching row. The station tick asks
 * smeltRecipe, fuelBurnSeconds and findBrewRecipe, while the furnace's slot presses ask smeltReq,
 * cookingReq and forgingXpPerBlock. Recipe, level and experience sit in separate places, so a new
 * smeltable block may need an entry in each.
 */
#include "items/stations/station_recipes.h"

namespace {

// Each row sets either block or item. B_AIR in block marks an item result, which goes to the bag
// and not to the output slot.
struct BlockRow {
    BlockType in;
    BlockType block;
    ItemType item;
};

// Ores of the metals give ingots and coal ore gives coal; the metal blocks
// come from nine ores at the crafting grid instead.
constexpr BlockRow BLOCK_ROWS[] = {
    {B_STONE, B_SMOOTH_STONE, IT_NONE},
    {B_SAND, B_GLASS, IT_NONE},
    {B_RED_SAND, B_RED_SANDSTONE, IT_NONE},
    {B_COAL_ORE, B_AIR, IT_COAL_LUMP},
    {B_IRON_ORE, B_AIR, IT_IRON_INGOT},
    {B_COPPER_ORE, B_AIR, IT_COPPER_INGOT},
    {B_GOLD_ORE, B_AIR, IT_GOLD_INGOT},
    {B_MITHRIL_ORE, B_AIR, IT_MITHRIL_INGOT},
    {B_ADAMANTITE_ORE, B_AIR, IT_ADAMANTITE_INGOT},
    {B_RUNITE_ORE, B_AIR, IT_RUNITE_INGOT},
    {B_DIAMOND_ORE, B_DIAMOND, IT_NONE},
    {B_EMERALD_ORE, B_EMERALD, IT_NONE},
    {B_RUBY_ORE, B_RUBY, IT_NONE},
    {B_SAPPHIRE_ORE, B_SAPPHIRE, IT_NONE},
    {B_AMETHYST_ORE, B_AMETHYST, IT_NONE},
    {B_OPAL_ORE, B_OPAL, IT_NONE},
    {B_TOPAZ_ORE, B_TOPAZ, IT_NONE},
    {B_COBBLESTONE, B_STONE, IT_NONE},
};

struct FuelRow {
    BlockType fuel;
    float seconds;
};

// Planks are missing here because fuelBurnSeconds takes them by range. Coal ore is both a fuel and
// a smeltable input; its 80 seconds cover eight block smelts of 10 seconds.
constexpr FuelRow FUEL_ROWS[] = {
    {B_SPRUCE_LOG, 15.0f},   {B_SPRUCE_LEAVES, 2.0f}, {B_COAL_ORE, 80.0f},        {B_BIRCH_LOG, 15.0f},
    {B_CHERRY_LOG, 15.0f},   {B_DARK_OAK_LOG, 15.0f}, {B_MAPLE_LOG, 15.0f},       {B_PALM_LOG, 15.0f},
    {B_REDWOOD_LOG, 15.0f},  {B_WILLOW_LOG, 15.0f},   {B_MAGIC_LOG, 15.0f},       {B_DEAD_LOG, 15.0f},
    {B_MOSSY_LOG, 15.0f},    {B_MOSSY_SPRUCE_LOG, 15.0f}, {B_BAMBOO, 5.0f},
};

}  // namespace

// Herbs and results are item numbers stored in uint8_t, so they must stay at or below 255.
// brewExperience repeats the result numbers, so a changed result must be changed there too.
const BrewRecipe BREW_RECIPES[BREW_RECIPE_COUNT] = {
    {72, 77, 85, "Strength Potion", "+25% melee dmg for 60s"},
    {75, 72, 86, "Speed Potion", "+20% move speed for 45s"},
    {73, 79, 87, "Poison Potion", "Throw: applies poison DOT"},
    {74, 73, 88, "Antipoison Potion", "Cure & prevent poison 120s"},
    {76, 75, 89, "Fire Potion", "Throw: ignites area"},
    {78, 72, 90, "Regen Potion", "HP regen +2/s for 90s"},
    {79, 76, 91, "Ranged Potion", "+30% ranged dmg for 60s"},
    {77, 78, 92, "Reflect Potion", "Reflect 20% melee 45s"},
    {164, 165, 166, "Hot Coffee", "+20% spd, +regen 60s"},
    {167, 0, 168, "Split Chocolate", "Split bar into 2 halves"},
};

// A block in the slot decides alone; the item is looked at only when the block is B_AIR. An empty
// slot gives the invalid default recipe.
SmeltRecipe smeltRecipe(const ChestSlot& input) {
    if (input.count < 1) return {};
    if (input.block != B_AIR) {
        for (const BlockRow& r : BLOCK_ROWS)
            if (r.in == input.block) return {r.block, r.item, BLOCK_SMELT_SECONDS};
        return {};
    }
    // Potatoes have no cooked form yet, so they do not cook at all.
    if (input.item == IT_RAW_FISH) return {B_AIR, IT_COOKED_FISH, ITEM_COOK_SECONDS};
    return {};
}

float fuelBurnSeconds(BlockType fuel) {
    const int b = static_cast<int>(fuel);
    // Relies on the plank enumerators lying together: any block placed between these two in the
    // enum burns 7.5 seconds as well.
    if (b >= static_cast<int>(B_OAK_PLANKS) && b <= static_cast<int>(B_DEAD_PLANKS)) return 7.5f;
    for (const FuelRow& r : FUEL_ROWS)
        if (r.fuel == fuel) return r.seconds;
    return 0.0f;
}

const BrewRecipe* findBrewRecipe(int herb1, int herb2) {
    for (const BrewRecipe& r : BREW_RECIPES) {
        // One-herb rows are settled here, since the swapped comparison below would also accept 0
        // as herb 1 with the herb second.
        if (r.herbB == 0) {
            if (herb1 == r.herbA && herb2 == 0) return &r;
            continue;
        }
        if ((herb1 == r.herbA && herb2 == r.herbB) || (herb1 == r.herbB && herb2 == r.herbA)) return &r;
    }
    return nullptr;
}

int brewYield(const BrewRecipe& r) { return r.result == IT_CHOCOLATE_HALF ? 2 : 1; }

// Paid once per brew whatever its yield: splitting chocolate gives two halves but the default 20
// once.
float brewExperience(int result) {
    switch (result) {
        case 85: return 50.0f;
        case 86: return 40.0f;
        case 87: return 65.0f;
        case 88: return 30.0f;
        case 89: return 75.0f;
        case 90: return 25.0f;
        case 91: return 55.0f;
        case 92: return 90.0f;
        default: return 20.0f;
    }
}

// A block without a row, such as B_RED_SAND, makes smeltReq return nullptr and passes the gate at
// any level.
const SmeltReq SMELT_REQS[SMELT_REQ_COUNT] = {
    {B_COAL_ORE, 1, 1},       {B_COPPER_ORE, 1, 1},      {B_IRON_ORE, 10, 1},    {B_GOLD_ORE, 50, 1},
    {B_MITHRIL_ORE, 250, 1},  {B_ADAMANTITE_ORE, 700, 1}, {B_RUNITE_ORE, 1500, 1}, {B_TOPAZ_ORE, 100, 1},
    {B_AMETHYST_ORE, 200, 1}, {B_OPAL_ORE, 350, 1},      {B_EMERALD_ORE, 500, 1}, {B_SAPPHIRE_ORE, 800, 1},
    {B_RUBY_ORE, 1200, 1},    {B_DIAMOND_ORE, 2000, 1},  {B_SAND, 1, 1},          {B_STONE, 1, 1},
    {B_COBBLESTONE, 1, 1},
};

const SmeltReq* smeltReq(BlockType input) {
    for (const SmeltReq& r : SMELT_REQS)
        if (r.input == input) return &r;
    return nullptr;
}

int cookingReq(ItemType input) {
    if (input == IT_RAW_FISH) return 1;
    if (input == IT_POTATO) return 5;
    return 0;
}

// Keyed by the output block, not the input. Results without a case, such as B_STONE, earn nothing.
// The caller multiplies by the count, so three glass give 12.
float forgingXpPerBlock(BlockType output) {
    switch (output) {
        case B_SMOOTH_STONE: return 4.0f;
        case B_GLASS: return 4.0f;
        case B_IRON_BRICKS: return 20.0f;
        case B_COPPER_BLOCK: return 10.0f;
        case B_GOLD_BLOCK: return 40.0f;
        case B_MITHRIL_BLOCK: return 80.0f;
        case B_ADAMANTITE_BLOCK: return 160.0f;
        case B_RUNITE_BLOCK: return 320.0f;
        case B_DIAMOND: return 400.0f;
        case B_EMERALD: return 140.0f;
        case B_RUBY: return 250.0f;
        case B_SAPPHIRE: return 180.0f;
        case B_AMETHYST: return 70.0f;
        case B_OPAL: return 100.0f;
        case B_TOPAZ: return 50.0f;
        default: return 0.0f;
    }
}
