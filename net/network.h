#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <enet/enet.h>

#include "net/remote_player.h"
#include "world/world_config.h"

// The one multiplayer endpoint of a running game: offline, the host (a listen
// server that also plays) or a client joined to one host. The running game's
// object is published in g_networkInstance; Network::get() falls back to an
// offline stand-by object, so callers never test for null.
class Network {
public:
    static constexpr uint16_t PORT = 25565;
    // The classic 53 bytes (type, receiver id, nine settings and the spawn),
    // then the host's whole settings head, so a joining player generates
    // exactly the host's terrain and structures.
    static constexpr size_t WORLD_SYNC_CLASSIC_BYTES = 53;
    static constexpr size_t WORLD_SYNC_BYTES = WORLD_SYNC_CLASSIC_BYTES + WorldConfig::HEAD_BYTES;

    Network();
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    static Network& get();

    bool isHosting() const { return serverHost != nullptr; }
    bool isJoined() const { return serverPeer != nullptr; }
    bool inMultiplayer() const { return isHosting() || isJoined(); }

    // Says goodbye to every connected peer at once (sent, not just queued) and
    // destroys both ENet hosts. Must run while ENet is still initialised; the
    // destructor repeats it harmlessly.
    void close();

    // Fishing and leaderboard events of the local player (net/fishing_packets.cpp):
    // to the host when joined; hosting, to the others and to this machine's own
    // handler; offline, nothing. The game names the player g_localUsername.
    void sendFishingEvent(uint8_t event, float x, float y, float z);
    void sendLeaderboardSubmit(uint8_t category, float value, const std::string& player, const std::string& detail);
    // The host's own copies of those events (empty: not installed).
    std::function<void(const uint8_t* packet, size_t length)> fishingHandler;
    std::function<void(uint32_t playerId, uint8_t category, float value, const std::string& player,
                       const std::string& detail)>
        leaderboardSubmitHandler;

    uint32_t localId = 0;
    std::string localName;
    // Every other player this endpoint has heard of, by player id.
    std::unordered_map<uint32_t, RemotePlayer> remotePlayers;
    // Packet 10 as sent to each joining player: byte 0 is the type, 1..4 the
    // receiver's id (written per copy), 5..52 the host's settings and spawn,
    // 53.. the host's settings head.
    std::array<uint8_t, WORLD_SYNC_BYTES> worldSyncTemplate{};
    std::vector<std::string> requiredMods;
    ENetHost* clientHost = nullptr;
    ENetHost* serverHost = nullptr;
    ENetPeer* serverPeer = nullptr;
};

extern Network* g_networkInstance;
