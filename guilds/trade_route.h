#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

// The states of a trade route. Nothing suspends a route yet; a suspended one
// trades nothing, is listed as such and can still be blockaded.
enum class TradeRouteStatus : uint8_t {
    ACTIVE = 0,
    BLOCKADED = 1,
    SUSPENDED = 2,
};

// A one-way route: every trade period the supplier sends food to the receiver
// and earns coin. While blockaded it moves nothing and its coin is the
// blockader's tax.
struct TradeRoute {
    std::string supplierId;
    std::string receiverId;
    int32_t foodPerDay = 0;  // food moved per trade period
    int32_t coinPerDay = 0;  // the supplier's coin per period, and the blockade tax
    TradeRouteStatus status = TradeRouteStatus::ACTIVE;
    std::string blockader;       // the blockading player while BLOCKADED
    float blockadeTimer = 0.0f;  // seconds of blockade left while BLOCKADED
};

// Which guild owns the Trade Post block at a position.
struct TradePost {
    std::string guildId;
    glm::ivec3 pos{0};
};

// Seconds of play in one trade period.
inline constexpr float TRADE_PERIOD_SECONDS = 120.0f;
// What the console's routes carry per period, and how long its blockades last.
inline constexpr int32_t TRADE_FOOD_PER_DAY = 10;
inline constexpr int32_t TRADE_COIN_PER_DAY = 5;
inline constexpr float TRADE_BLOCKADE_SECONDS = 120.0f;

// The label "trade list" shows for a route's status.
const char* tradeStatusLabel(TradeRouteStatus status);
