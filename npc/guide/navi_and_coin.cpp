/*
 * Runs the guide, the companions' emotes and the coin rate once per frame, each on its own
 * countdown. frame moves the guide first and checks for trick events afterwards, so a trick
 * started here first shows at the guide's next update. Player events are found by comparing with
 * values kept from the previous frame. The coin part turns market prices into one rate and
 * publishes it through globals.
 */
#include "npc/guide/navi_and_coin.h"

#include <algorithm>
#include <cstdlib>

#include "core/game_globals.h"
#include "guilds/market.h"
#include "items/player.h"
#include "npc/guide/navi.h"
#include "npc/npc_manager.h"
#include "world/item_type.h"

namespace {

constexpr int IDLE_POOL[6] = {1, 7, 10, 11, 8, 6};
constexpr float TRICK_SECONDS[11] = {2.5f, 3.0f, 1.8f, 4.0f, 2.5f, 4.0f, 3.5f, 5.0f, 2.0f, 5.0f, 3.0f};
constexpr int TRICK_LEVEL = 2, TRICK_DEATH = 4, TRICK_ALARM = 9;
constexpr float HOSTILE_RANGE = 12.0f;
constexpr size_t HISTORY_MAX = 40;

struct BasketRow {
    int item;
    double reference, weight;
};
// The weights add up to 1, so prices equal to their references give index 1 and a rate of 1000;
// the first row doubling to 240 alone gives 1.25 and 1250.
constexpr BasketRow BASKET[8] = {
    {IT_DIAMOND, 120.0, 0.25}, {97, 50.0, 0.15}, {2, 25.0, 0.15}, {124, 500.0, 0.20},
    {8, 15.0, 0.10},           {150, 4.0, 0.05}, {26, 1.0, 0.05}, {98, 50.0, 0.05},
};

}  // namespace

float naviTrickSeconds(int trick) { return trick >= 1 && trick <= 11 ? TRICK_SECONDS[trick - 1] : 2.0f; }

double coinRateFromMarket(const MarketManager& market) {
    double index = 0.0;
    for (const BasketRow& r : BASKET) index += static_cast<double>(market.priceOf(r.item)) / r.reference * r.weight;
    // The lower bound also keeps the reciprocal taken in coinPrice finite, at most 0.1.
    return std::clamp(index * 1000.0, 10.0, 100000.0);
}

int naviCoinRand() { return std::rand(); }

int NaviCoinStep::draw() { return random(); }

void NaviCoinStep::frame(float dt, Navi& navi, const glm::vec3* eye, const glm::vec3* look, const Player* player,
                         NPCManager* npcs) {
    if (eye && look && npcs) navi.update(dt, *eye, *look, *npcs);
    tricks(dt, navi, player, npcs, eye);
    companionEmotes(dt, npcs);
    coinPrice(dt, MarketManager::get());
}

// A later start replaces an earlier one in the same frame, so the order of the checks is their
// priority: idle, level, low health, death, then a hostile nearby.
void NaviCoinStep::tricks(float dt, Navi& navi, const Player* player, const NPCManager* npcs, const glm::vec3* eye) {
    idleTimer -= dt;
    if (idleTimer <= 0.0f) {
        idleTimer = 12.0f + static_cast<float>(draw()) * (1.0f / 134217728.0f);  // 12 up to 28 s
        const int trick = IDLE_POOL[draw() % 6];
        navi.startTrick(trick, naviTrickSeconds(trick));
    }
    if (player) {
        int total = 0;
        for (int l : player->level) total += l;
        // The total starts at 0, so the first levels seen, as on loading a player, do not count as
        // a gain.
        if (lastTotalLevel >= 1 && total > lastTotalLevel) navi.startTrick(TRICK_LEVEL, 3.0f);
        lastTotalLevel = total;
        // Zero health is not low, so dying starts the death trick without the alarm. With maxHp
        // 100, 24 is low and 25 is not.
        const bool low = player->hp > 0.0f && player->hp < 0.25f * player->maxHp;
        if (low && !wasLowHp) navi.startTrick(TRICK_ALARM, 2.0f);
        wasLowHp = low;
        const bool dead = player->hp <= 0.0f;
        if (dead && !wasDead) navi.startTrick(TRICK_DEATH, 4.0f);
        wasDead = dead;
    }
    hostileScanTimer += dt;
    if (hostileScanTimer >= 3.0f) {
        hostileScanTimer = 0.0f;
        if (npcs && eye) {
            for (const NPC& n : npcs->npcs) {
                if (n.dead || NPCManager::DESC[static_cast<size_t>(n.kind)].disposition != Hostile) continue;
                // This tests presence, not arrival: the alarm plays again at each 3 s scan while a
                // hostile stays in range.
                if (glm::length(n.pos - *eye) < HOSTILE_RANGE) {
                    navi.startTrick(TRICK_ALARM, 2.5f);
                    break;
                }
            }
        }
    }
}

void NaviCoinStep::companionEmotes(float dt, NPCManager* npcs) {
    companionTimer -= dt;
    if (companionTimer > 0.0f) return;
    // Rearmed before the null check, so a pass without NPCs waits a full period too.
    companionTimer = 5.0f + static_cast<float>(draw()) * (1.0f / 268435456.0f);  // 5 up to 13 s
    if (!npcs) return;
    for (NPC& n : npcs->npcs) {
        if (n.dead || !n.isCompanion || n.owner != 0) continue;
        // Each companion of owner 0 rolls for itself, with a chance of about 0.3; the emote number
        // is drawn only on success.
        if (static_cast<double>(draw()) < 0.3 * 2147483648.0) {
            n.emote = draw() % 9 + 1;
            n.emoteTimer = 3.0f;
        }
    }
}

void NaviCoinStep::coinPrice(float dt, const MarketManager& market) {
    coinTimer -= dt;
    if (coinTimer > 0.0f) return;
    coinTimer = 20.0f;
    const double rate = coinRateFromMarket(market);
    g_coinsPerBtc = rate;
    g_btcPerCoin = 1.0 / rate;
    g_vcHistory.push_back(rate);
    // Drops the oldest entry; 40 entries at 20 s apart cover a little over 13 minutes.
    if (g_vcHistory.size() > HISTORY_MAX) g_vcHistory.erase(g_vcHistory.begin());
}
