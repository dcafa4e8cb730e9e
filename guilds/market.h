#pragma once
#include <unordered_map>

// One commodity of the market. Prices are in gold (COIN).
struct CommodityState {
    float basePrice = 0.0f;  // reference price, never changed after creation
    float supply = 0.0f;     // goods on the market; a purchase lowers it
    float demand = 0.0f;     // wish to buy; a purchase raises it
    float price = 0.0f;      // current price, what readers show and use
};

// What an item without a row of its own costs.
inline constexpr float UNLISTED_PRICE = 10.0f;

// The game's market: one row per item kind, keyed by the ItemType value.
// Not saved: every process starts from the same table. Main thread only.
class MarketManager {
public:
    static MarketManager& get();

    std::unordered_map<int, CommodityState> commodities;
    float stepTimer = 0.0f;  // seconds toward the next market step

    // The price every reader uses: the item's row, or 10 for an item the
    // market does not list.
    float priceOf(int item) const;

    // One unit of an item bought from a shop: supply falls by 1 (not below
    // 0) and demand rises by 0.5. An item without a row is left alone: a row
    // made for it would start at a price of 0 and stay there. Prices move
    // only at the next market step.
    void recordPurchase(int item);
    // Adds dt to the step clock; once 30 s have gathered (at most one step
    // per call, the remainder kept) every row drifts. True when a step ran.
    bool step(float dt);

private:
    MarketManager();
};

// One market step of a row: supply grows toward its cap of 200 x base price,
// demand is pulled toward 1.5 x base price, and the price follows within
// 0.1 .. 10 x base price.
void driftCommodity(CommodityState& c);
