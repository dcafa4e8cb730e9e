/*
 * Keeps a price table that purchases and time move. A purchase shifts only supply and demand; step
 * gathers time and lets every row drift, and only then do the prices that priceOf reads change.
 */
#include "guilds/market.h"

#include <algorithm>

#include "world/item_type.h"

MarketManager::MarketManager() {
    struct Row {
        int item;
        float basePrice, supply;
    };
    static const Row ROWS[] = {
        {IT_COIN, 1, 10000},         {IT_CARROT, 2, 500},        {IT_MUSHROOM, 3, 200},
        {IT_COOKED_MEAT, 4, 300},    {IT_IRON_PICKAXE, 15, 80},  {IT_IRON_SWORD, 25, 60},
        {IT_BOW, 20, 50},            {IT_ARROW, 1, 500},         {IT_RUBY, 50, 30},
        {IT_SAPPHIRE, 50, 30},       {IT_EMERALD, 50, 25},       {IT_AMETHYST, 60, 20},
        {IT_DIAMOND, 120, 10},       {IT_COMET_GEM, 200, 5},     {IT_LEGENDARY_WAND, 500, 3},
    };
    // Demand starts equal to supply, and the price at the base price.
    for (const Row& r : ROWS) commodities.emplace(r.item, CommodityState{r.basePrice, r.supply, r.supply, r.basePrice});
}

MarketManager& MarketManager::get() {
    static MarketManager instance;
    return instance;
}

float MarketManager::priceOf(int item) const {
    const auto it = commodities.find(item);
    return it == commodities.end() ? UNLISTED_PRICE : it->second.price;
}

void MarketManager::recordPurchase(int item) {
    const auto it = commodities.find(item);
    if (it == commodities.end()) return;
    CommodityState& c = it->second;
    c.supply = std::max(0.0f, c.supply - 1.0f);
    c.demand += 0.5f;
}

void driftCommodity(CommodityState& c) {
    c.supply = std::min(200.0f * c.basePrice, c.supply + 2.0f * c.basePrice);
    c.demand += 0.1f * (1.5f * c.basePrice - c.demand);
    // The price uses the supply and demand just updated. A carrot's first step gives supply 400,
    // demand 450.3 and price 2 x 450.3 / 400, about 2.25. The divisor of at least 1 guards against
    // an empty supply.
    c.price = std::clamp(c.basePrice * c.demand / std::max(c.supply, 1.0f), 0.1f * c.basePrice, 10.0f * c.basePrice);
}

bool MarketManager::step(float dt) {
    const float t = stepTimer + dt;
    if (t < 30.0f) {
        stepTimer = t;
        return false;
    }
    // A dt of 65 from zero runs one step and leaves 35, so the next call runs another.
    stepTimer = t - 30.0f;
    for (auto& [item, row] : commodities) driftCommodity(row);
    return true;
}
