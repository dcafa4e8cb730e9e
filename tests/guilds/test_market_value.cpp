// Market price lookups and the coin value of blocks.
#include <gtest/gtest.h>

#include "guilds/gold_value.h"
#include "guilds/market.h"
#include "world/item_type.h"

// Checks the price lookup and purchases of the MarketManager singleton, and the fixed coin values
// given by blockGoldValue. The price tests change the shared manager in place, so each copies the
// commodities first and puts the copy back at its end. The block test checks a table of known
// values, then sweeps a range of numbers to show that the rest are worth 1.
TEST(MarketPrice, ARowsPriceOrTenWithoutARow) {
    MarketManager& m = MarketManager::get();
    const auto saved = m.commodities;
    m.commodities.at(IT_DIAMOND).price = 57.25f;  // a moved price, not the base
    EXPECT_FLOAT_EQ(m.priceOf(IT_DIAMOND), 57.25f);
    EXPECT_FLOAT_EQ(m.priceOf(IT_CARROT), 2.0f);
    EXPECT_FLOAT_EQ(m.priceOf(IT_COMET_GEM), 200.0f);
    EXPECT_FLOAT_EQ(m.priceOf(IT_GOLD_INGOT), 10.0f);
    EXPECT_FLOAT_EQ(m.priceOf(-1), 10.0f);
    m.commodities = saved;
}

TEST(MarketPrice, BuyingAnUnlistedItemCreatesNoRowAndKeepsItsPrice) {
    MarketManager& m = MarketManager::get();
    const auto saved = m.commodities;
    // The test means something only while this item has no row; nothing has been changed yet if it
    // stops here.
    ASSERT_EQ(m.commodities.count(IT_GOLD_INGOT), 0u);
    for (int i = 0; i < 3; ++i) m.recordPurchase(IT_GOLD_INGOT);
    EXPECT_EQ(m.commodities.count(IT_GOLD_INGOT), 0u);
    EXPECT_EQ(m.commodities.size(), 15u);
    // Nor does a market step later bring a 0 price.
    m.step(30.0f);
    EXPECT_FLOAT_EQ(m.priceOf(IT_GOLD_INGOT), 10.0f);
    // A listed item still moves.
    const CommodityState before = m.commodities.at(IT_BOW);
    m.recordPurchase(IT_BOW);
    EXPECT_FLOAT_EQ(m.commodities.at(IT_BOW).supply, before.supply - 1.0f);
    EXPECT_FLOAT_EQ(m.commodities.at(IT_BOW).demand, before.demand + 0.5f);
    m.commodities = saved;
    // The timer is not part of the commodities, so restoring the map does not undo what the step
    // did to it.
    m.stepTimer = 0.0f;
}

TEST(BlockGoldValue, EveryListedKindAndTheRestAtOne) {
    const struct {
        BlockType block;
        int coins;
    } table[] = {
        {B_WOOD, 2},           {B_COAL_ORE, 5},         {B_IRON_ORE, 8},       {B_COPPER_ORE, 6},
        {B_GOLD_ORE, 15},      {B_MITHRIL_ORE, 25},     {B_DIAMOND_ORE, 40},   {B_EMERALD_ORE, 40},
        {B_STONE_BRICKS, 3},   {B_OAK_PLANKS, 2},       {B_PLANKS, 2},         {B_MUSHROOM_BROWN, 3},
        {B_MUSHROOM_RED, 3},   {B_IRON_BLOCK, 60},      {B_GOLD_BLOCK, 100},   {B_CHEST, 15},
        {B_CRAFTING_TABLE, 12}, {B_FURNACE, 20},        {B_ANVIL, 30},         {B_TORCH, 2},
        {B_DIAMOND, 80},       {B_EMERALD, 80},         {B_RUBY, 60},          {B_SAPPHIRE, 60},
        {B_APPLE, 4},          {B_STONE, 1},            {B_AIR, 1},
    };
    int listed = 0;
    for (const auto& row : table) {
        EXPECT_EQ(blockGoldValue(row.block), row.coins) << int(row.block);
        if (row.coins != 1) ++listed;
    }
    // 27 rows less stone and air, which are in the table at 1.
    EXPECT_EQ(listed, 25);
    EXPECT_EQ(blockGoldValue(static_cast<BlockType>(222)), 1);
    // Every other kind, the ones past the last listed value included, is 1.
    int others = 0;
    for (int b = 0; b <= 400; ++b) {
        bool inTable = false;
        for (const auto& row : table) inTable |= int(row.block) == b;
        if (inTable) continue;
        EXPECT_EQ(blockGoldValue(static_cast<BlockType>(b)), 1) << b;
        ++others;
    }
    // Guards against a sweep that skips nearly everything: 401 numbers less the 27 rows leave well
    // over 300.
    EXPECT_GT(others, 300);
}
