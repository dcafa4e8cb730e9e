#include "net/fishing_packets.h"

#include "net/leaderboard_steps.h"
#include "net/network.h"
#include "net/packets.h"
#include "net/wire_fields.h"

std::function<void(const uint8_t* data, size_t length, bool reliable)> g_fishingPacketSeam;

std::array<uint8_t, PKT_FISHING_EVENT_BYTES> encodeFishingEvent(uint32_t playerId, uint8_t event, float x, float y,
                                                                float z) {
    return wire::fixed<PKT_FISHING_EVENT_BYTES>(encodeFishingEventPkt({playerId, event, x, y, z}));
}

std::vector<uint8_t> encodeLeaderboardSubmit(uint8_t category, float value, const std::string& player,
                                             const std::string& detail) {
    return encodeLeaderboardSubmitPkt({category, value, player, detail});
}

namespace {

// Joined: to the host. Hosting: to every connected peer. Flushed at once.
void sendOut(Network& net, const uint8_t* data, size_t length, bool reliable) {
    if (g_fishingPacketSeam) {
        g_fishingPacketSeam(data, length, reliable);
        return;
    }
    net.sendToOthers(data, length, reliable);
}

}  // namespace

void Network::sendFishingEvent(uint8_t event, float x, float y, float z) {
    if (!inMultiplayer()) return;
    const auto p = encodeFishingEvent(localId, event, x, y, z);
    sendOut(*this, p.data(), p.size(), false);
    if (isHosting() && hooks.fishingHandler) hooks.fishingHandler(p.data(), p.size());
}

void Network::sendLeaderboardSubmit(uint8_t category, float value, const std::string& player,
                                    const std::string& detail) {
    if (isHosting()) {
        // The host keeps the board: its own submission goes straight to it.
        g_leaderboardSteps.submission(*this, localId, category, value, player, detail);
        return;
    }
    if (!isJoined()) return;
    const std::vector<uint8_t> p = encodeLeaderboardSubmit(category, value, player, detail);
    sendOut(*this, p.data(), p.size(), true);
}
