/*
 * Sends fishing events and leaderboard submissions. A hosting player's own actions are also
 * handled on the spot, through the fishing handler or the leaderboard steps, while a joined
 * player's go out as packets. In a single-player game both calls do nothing.
 */
#include "net/fishing_packets.h"

#include "net/leaderboard_steps.h"
#include "net/network.h"
#include "net/packets.h"
#include "net/wire_fields.h"

std::array<uint8_t, PKT_FISHING_EVENT_BYTES> encodeFishingEvent(uint32_t playerId, uint8_t event, float x, float y,
                                                                float z) {
    return wire::fixed<PKT_FISHING_EVENT_BYTES>(encodeFishingEventPkt({playerId, event, x, y, z}));
}

std::vector<uint8_t> encodeLeaderboardSubmit(uint8_t category, float value, const std::string& player,
                                             const std::string& detail) {
    return encodeLeaderboardSubmitPkt({category, value, player, detail});
}

void Network::sendFishingEvent(uint8_t event, float x, float y, float z) {
    if (!inMultiplayer()) return;
    const auto p = encodeFishingEvent(localId, event, x, y, z);
    // Sent unreliably, unlike the leaderboard submission below, so an event may be lost on the
    // way.
    sendToOthers(p.data(), p.size(), false);
    // sendToOthers does not reach the sender, so the host feeds the same bytes to its own handler.
    if (isHosting()) hooks.fishingHandler(p.data(), p.size());
}

void Network::sendLeaderboardSubmit(uint8_t category, float value, const std::string& player,
                                    const std::string& detail) {
    if (isHosting()) {
        // The host keeps the board: its own submission goes straight to it.
        g_leaderboardSteps.submission(*this, localId, category, value, player, detail);
        return;
    }
    // The host has returned above, so from here on the packet goes from a client to its host.
    if (!isJoined()) return;
    const std::vector<uint8_t> p = encodeLeaderboardSubmit(category, value, player, detail);
    sendToOthers(p.data(), p.size(), true);
}
