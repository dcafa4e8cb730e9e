// Gateway records: made when a Gateway Block is set down, dropped with it;
// their rests after a trip, and the hold that keeps a gateway from acting
// for a player who has not stepped off it since arriving or leaving by it.
#include <cstdio>

#include "circuitry/circuitry.h"

namespace {
bool parseKey(const std::string& key, glm::ivec3& out) {
    char tail = 0;
    return std::sscanf(key.c_str(), "%d,%d,%d%c", &out.x, &out.y, &out.z, &tail) == 3;
}
}  // namespace

BiomeTheme Circuitry::gatewayPickTheme() {
    static std::mt19937 rng(std::random_device{}());
    return static_cast<BiomeTheme>(std::uniform_int_distribution<int>(0, 7)(rng));
}

void Circuitry::placeGoldOrGateway(glm::ivec3 pos, BlockType type) {
    if (type == B_GOLD_BLOCK) {
        for (glm::ivec3 d : {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, -1, 0),
                             glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1)})
            if (gateways.count(portalKey(pos + d))) checkGatewayGoldFrame(pos + d);
        return;
    }
    if (type != B_GATEWAY_BLOCK) return;
    const std::string key = portalKey(pos);
    if (!gateways.count(key)) {
        GatewayData g;
        g.pos = pos;
        g.theme = gatewayPickTheme();
        gateways.emplace(key, std::move(g));
    }
    checkGatewayGoldFrame(pos);
}

void Circuitry::removeGateway(glm::ivec3 pos) {
    const std::string key = portalKey(pos);
    auto it = gateways.find(key);
    if (it == gateways.end()) return;
    for (const auto& [player, zone] : it->second.zones)
        if (zone.generated) gatewayStrings.erase(portalKey(zone.returnGate));
    gateways.erase(it);
    gatewayTimers.erase(key);
}

void Circuitry::checkGatewayGoldFrame(glm::ivec3 pos) {
    if (!readWorld && !world) return;
    auto it = gateways.find(portalKey(pos));
    if (it == gateways.end() || it->second.frameTested) return;
    // Whether the frame is whole decides nothing yet: the gateway only
    // remembers that it was looked at.
    it->second.frameTested = true;
}

bool Circuitry::gatewayResting(const std::string& key, const std::string& player) const {
    if (gatewayTimers.count(key)) return true;
    auto held = gatewayHolds.find(player);
    return held != gatewayHolds.end() && held->second.count(key);
}

void Circuitry::restGateway(const std::string& key, float seconds) {
    gatewayTimers[key] = seconds;
    // A zone's way back: its owner arrives beside the origin gateway, which
    // must not send them straight out again.
    auto link = gatewayStrings.find(key);
    if (link == gatewayStrings.end()) return;
    const size_t bar = link->second.rfind('|');
    if (bar == std::string::npos) return;
    const std::string origin = link->second.substr(0, bar);
    const std::string owner = link->second.substr(bar + 1);
    gatewayTimers[origin] = seconds;
    gatewayHolds[owner].insert(origin);
    gatewayHolds[owner].insert(key);
}

void Circuitry::stepGatewayTimers(float dt) {
    for (auto it = gatewayTimers.begin(); it != gatewayTimers.end();) {
        it->second -= dt;
        if (it->second <= 0.0f)
            it = gatewayTimers.erase(it);
        else
            ++it;
    }
}

void Circuitry::releaseGatewayHolds(const std::string& player, glm::vec3 pos) {
    auto held = gatewayHolds.find(player);
    if (held == gatewayHolds.end()) return;
    auto& keys = held->second;
    for (auto it = keys.begin(); it != keys.end();) {
        glm::ivec3 cell;
        bool away = !parseKey(*it, cell);
        if (!away) {
            const float ex = pos.x - (static_cast<float>(cell.x) + 0.5f);
            const float ez = pos.z - (static_cast<float>(cell.z) + 0.5f);
            away = ex * ex + ez * ez > 2.25f;
        }
        it = away ? keys.erase(it) : std::next(it);
    }
    if (keys.empty()) gatewayHolds.erase(held);
}
