/*
 * Maps a block kind to its coin worth with one switch and no state. The listed values run from 2
 * to 100, and the default keeps the result at 1 or more.
 */
#include "guilds/gold_value.h"

int blockGoldValue(BlockType block) {
    switch (block) {
    case B_WOOD: return 2;
    case B_COAL_ORE: return 5;
    case B_IRON_ORE: return 8;
    case B_COPPER_ORE: return 6;
    case B_GOLD_ORE: return 15;
    case B_MITHRIL_ORE: return 25;
    case B_DIAMOND_ORE: return 40;
    case B_EMERALD_ORE: return 40;
    case B_STONE_BRICKS: return 3;
    case B_OAK_PLANKS: return 2;
    case B_PLANKS: return 2;
    case B_MUSHROOM_BROWN: return 3;
    case B_MUSHROOM_RED: return 3;
    case B_IRON_BLOCK: return 60;
    case B_GOLD_BLOCK: return 100;
    case B_CHEST: return 15;
    case B_CRAFTING_TABLE: return 12;
    case B_FURNACE: return 20;
    case B_ANVIL: return 30;
    case B_TORCH: return 2;
    case B_DIAMOND: return 80;
    case B_EMERALD: return 80;
    case B_RUBY: return 60;
    case B_SAPPHIRE: return 60;
    case B_APPLE: return 4;
    // A newly added block kind lands here silently until it gets its own case.
    default: return 1;
    }
}
