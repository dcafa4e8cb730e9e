// Trade routes between guilds with their blockades, the trade period, and the
// Trade Post blocks' owners.
#include <algorithm>
#include <limits>

#include "guilds/guild_registry.h"

namespace {
// Figures only grow by small amounts, but a game left running must not wrap.
int32_t plus(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, so it cannot overflow before the clamp: 2147483647 + 5 stays
    // 2147483647.
    const long long s = static_cast<long long>(a) + b;
    return static_cast<int32_t>(std::clamp<long long>(s, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
}
}  // namespace

const char* tradeStatusLabel(TradeRouteStatus status) {
    switch (status) {
    case TradeRouteStatus::ACTIVE: return "ACTIVE";
    case TradeRouteStatus::BLOCKADED: return "BLOCKADED";
    default: return "SUSPENDED";
    }
}

// An empty string means the route was added; any other answer is the refusal, and nothing has
// changed. Routes are one-way, so A to B and B to A can exist side by side, but each direction
// only once.
std::string GuildManager::addTradeAgreement(const std::string& supplierId, const std::string& receiverId,
                                            int foodPerDay, int coinPerDay) {
    if (supplierId == receiverId) return "Cannot trade with self.";
    if (!findById(supplierId)) return "Supplier guild not found: " + supplierId;
    if (!findById(receiverId)) return "Receiver guild not found: " + receiverId;
    for (const TradeRoute& r : tradeRoutes)
        if (r.supplierId == supplierId && r.receiverId == receiverId) return "Trade agreement already exists.";
    TradeRoute r;
    r.supplierId = supplierId;
    r.receiverId = receiverId;
    r.foodPerDay = foodPerDay;
    r.coinPerDay = coinPerDay;
    tradeRoutes.push_back(std::move(r));
    return {};
}

std::string GuildManager::blockadeRoute(const std::string& supplierId, const std::string& receiverId,
                                        const std::string& blockader, float duration) {
    const auto it = std::find_if(tradeRoutes.begin(), tradeRoutes.end(), [&](const TradeRoute& r) {
        return r.supplierId == supplierId && r.receiverId == receiverId;
    });
    if (it == tradeRoutes.end()) return "No trade route found between " + supplierId + " and " + receiverId + ".";
    // Refusing a second blockade keeps the first one's holder and remaining time. A SUSPENDED
    // route passes this test.
    if (it->status == TradeRouteStatus::BLOCKADED) return "Route is already blockaded by " + it->blockader + ".";
    it->status = TradeRouteStatus::BLOCKADED;
    it->blockader = blockader;
    it->blockadeTimer = duration;
    return {};
}

// Without a blockaded route for this pair and direction, nothing changes and nothing is reported.
void GuildManager::liftBlockade(const std::string& supplierId, const std::string& receiverId) {
    for (TradeRoute& r : tradeRoutes) {
        if (r.supplierId != supplierId || r.receiverId != receiverId || r.status != TradeRouteStatus::BLOCKADED)
            continue;
        r.status = TradeRouteStatus::ACTIVE;
        r.blockader.clear();
        r.blockadeTimer = 0.0f;
    }
}

void GuildManager::tickTradeRoutes(float dt, int& coins) {
    const float t = tradeTimer + dt;
    if (t < TRADE_PERIOD_SECONDS) {
        tradeTimer = t;
        return;
    }
    // One period a call; a longer remainder runs its next period on a later call.
    tradeTimer = t - TRADE_PERIOD_SECONDS;
    for (TradeRoute& r : tradeRoutes) {
        if (r.status == TradeRouteStatus::SUSPENDED) continue;
        if (r.status == TradeRouteStatus::BLOCKADED) {
            // Blockade time is spent only here, a whole period at a time. With 300 seconds, two
            // periods are taxed (300, then 180 left); the third finds 60, less than a period, so
            // the blockade ends and the route trades at once.
            const float left = r.blockadeTimer;
            r.blockadeTimer = left - TRADE_PERIOD_SECONDS;
            if (left >= TRADE_PERIOD_SECONDS) {
                // A blockade period: the coin is the blockader's tax, and the
                // receiver goes without.
                coins = plus(coins, std::max(0, r.coinPerDay));
                if (Guild* s = findById(r.supplierId)) s->wealth = std::max(0, s->wealth - r.coinPerDay);
                if (Guild* g = findById(r.receiverId)) {
                    // The shortage comes out of the receiver's own stock. With 8 food and a route
                    // of 10, food goes to -2 and is set to 0, and one inhabitant and up to 5
                    // influence are lost. The last inhabitant stays, and then influence is not
                    // touched either.
                    g->food -= r.foodPerDay;
                    if (g->food <= 0) {
                        g->food = 0;
                        if (g->population > 1) {
                            --g->population;
                            g->influence = std::max(0.0f, g->influence - 5.0f);
                        }
                    }
                }
                continue;
            }
            // The blockade has run out: the route trades again in this period.
            r.status = TradeRouteStatus::ACTIVE;
            r.blockader.clear();
            r.blockadeTimer = 0.0f;
        }
        Guild* s = findById(r.supplierId);
        Guild* g = findById(r.receiverId);
        // A route naming a guild that cannot be found stays in the list and moves nothing this
        // period.
        if (!s || !g) continue;
        // The supplier gives no more than it has: a route of 10 with 4 in stock moves 4. The floor
        // of 0 keeps a negative figure from pulling food back.
        const int32_t moved = std::max(0, std::min(r.foodPerDay, s->food));
        s->food -= moved;
        g->food = plus(g->food, moved);
        // The coin is paid in full even when little or no food moved, and it is not taken from the
        // receiver.
        s->wealth = plus(s->wealth, r.coinPerDay);
        g->influence += 2.0f;
    }
}

void GuildManager::registerTradePost(const std::string& guildId, glm::ivec3 pos) {
    // Clearing the position first keeps one owner per block; a new registration replaces the old.
    removeTradePost(pos);
    tradePosts.push_back(TradePost{guildId, pos});
}

void GuildManager::removeTradePost(glm::ivec3 pos) {
    std::erase_if(tradePosts, [pos](const TradePost& p) { return p.pos == pos; });
}

// The pointer leads into tradePosts, so use it before any post is registered or removed.
const TradePost* GuildManager::tradePostAt(glm::ivec3 pos) const {
    for (const TradePost& p : tradePosts)
        if (p.pos == pos) return &p;
    return nullptr;
}
