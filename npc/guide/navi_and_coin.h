#pragma once
#include <functional>

#include <glm/glm.hpp>

class MarketManager;
class Navi;
class NPCManager;
class Player;

// The coin rate from the market basket: the weighted price index times
// 1000, clamped to 10 ... 100000.
double coinRateFromMarket(const MarketManager& market);

// The frame's guide, companion and coin step: the navigator follows the
// view and plays short tricks when something happens to the player (idle
// now and then, a level gained, low health, death, a hostile close by),
// the player's companions emote now and then, and every 20 s the coin rate
// is taken from the market into g_coinsPerBtc, g_btcPerCoin and g_vcHistory.
// The game's own draws of the step: std::rand.
int naviCoinRand();

class NaviCoinStep {
public:
    // Test seam: draws in 0 ... 2^31 - 1; the game's own is std::rand (a
    // test fixes it).
    std::function<int()> random = naviCoinRand;

    // One frame. `camera` null: no eye to follow and no hostile scan.
    void frame(float dt, Navi& navi, const glm::vec3* eye, const glm::vec3* look, const Player* player,
               NPCManager* npcs);
    // The parts of a frame, in order.
    void tricks(float dt, Navi& navi, const Player* player, const NPCManager* npcs, const glm::vec3* eye);
    void companionEmotes(float dt, NPCManager* npcs);
    void coinPrice(float dt, const MarketManager& market);

    float idleTimer = 0.0f;
    int lastTotalLevel = 0;
    bool wasLowHp = false, wasDead = false;
    float hostileScanTimer = 0.0f;
    float companionTimer = 0.0f;
    float coinTimer = 0.0f;  // the first price step comes in the first frame

private:
    int draw();
};

// The trick lengths, 1..11; 2 s for any other.
float naviTrickSeconds(int trick);
