#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <enet/enet.h>
#include <glm/glm.hpp>

#include "net/combat_checks.h"
#include "net/network_hooks.h"
#include "net/packets.h"
#include "net/refusal_log.h"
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

    // Transport, channel 0, flushed at once. broadcast reaches every player
    // whose hello the host accepted (nobody else); sendPacket one peer;
    // sendToPeer the registered player of that id. Hosting only for broadcast
    // and sendToPeer; every one of them does nothing offline.
    void broadcast(const uint8_t* data, size_t length, bool reliable);
    void sendPacket(ENetPeer* peer, const uint8_t* data, size_t length, bool reliable);
    // True when a connected registered player of that id was sent it.
    bool sendToPeer(uint32_t playerId, const uint8_t* data, size_t length, bool reliable);
    // Hosting: sends the player the kick packet [5][reason][0] and closes its
    // connection once that has gone. From then on nothing it sends reaches the
    // game; the leave runs at its disconnect event, or when it has not let go
    // after CLOSE_GRACE_SECONDS, at the reset that ends it. False (and nothing
    // done) when no connected registered player has that id.
    bool kickPeer(uint32_t playerId, const std::string& reason);
    static constexpr double CLOSE_GRACE_SECONDS = 3.0;
    // How long a peer may leave our reliable packets unanswered before it
    // counts as gone. ENet's own five seconds is shorter than a frame a game
    // on a slow machine spends entering or hosting a world: the players of a
    // busy host, or a player entering its world, were dropped while playing.
    static constexpr uint32_t PEER_SILENCE_MS = 30000;
    // Gives a new peer (either side's) that patience.
    static void keepThroughStalls(ENetPeer* peer);
    // To the host when joined, to every player when hosting.
    void sendToOthers(const uint8_t* data, size_t length, bool reliable);
    // Test seam: where every packet this endpoint sends to one peer, or
    // broadcasts (peer null) to every player, goes. The game's own is ENet
    // (sendOverEnet); a test records them instead. A relay that skips its
    // sender goes to ENet as it stands.
    using SendRoad = std::function<void(ENetPeer* peer, const uint8_t* data, size_t length, bool reliable)>;
    SendRoad sendSeam = enetRoad();
    // The game's own road of the seam on this endpoint (a test puts it back
    // with `net.sendSeam = net.enetRoad()`).
    SendRoad enetRoad() {
        return [this](ENetPeer* peer, const uint8_t* data, size_t length, bool reliable) {
            sendOverEnet(peer, data, length, reliable);
        };
    }
    // ENet's send: to `peer`, or to every registered player when it is null.
    void sendOverEnet(ENetPeer* peer, const uint8_t* data, size_t length, bool reliable);

    // Drains every pending ENet event without waiting; every handler runs in here.
    void poll();

    // Keep-alive: while the frame is held up (a world generated, loaded,
    // saved or entered on a slow machine), a thread of the endpoint's own
    // services the ENet host whenever nothing has for KEEP_ALIVE_AFTER_SECONDS,
    // so both sides keep acknowledging each other; what it receives waits,
    // in order, for the next poll, where every handler runs as before. Every
    // use of the ENet hosts goes through this object under one lock. Start
    // it after the host exists (hosting or joined); close() stops it (never
    // from inside a call that holds the lock).
    void startKeepAlive();
    void stopKeepAlive();
    bool keepAliveRunning() const { return keepAlive_.joinable(); }
    static constexpr double KEEP_ALIVE_AFTER_SECONDS = 0.2;
    static constexpr int KEEP_ALIVE_CHECK_MS = 50;
    // Events the keep-alive holds at most; past that it leaves the rest to ENet.
    static constexpr size_t KEEP_ALIVE_MAX_HELD = 4096;
    // The steady clock (networkSteadyNow) at the last service of the ENet
    // host, by poll or by the keep-alive; 0 before the first.
    double lastServiceSeconds() const { return lastService_.load(); }
    // Joined: says goodbye to the host (sent with the next service) and
    // forgets it, as a lost connection does.
    void leaveHost();
    // One received packet from peer (the host's peer when joined): checks it,
    // applies what the endpoint owns, relays it when hosting, calls the slot.
    void handlePacket(ENetPeer* peer, const uint8_t* data, size_t length);
    void handlePacket(ENetPeer* peer, ENetPacket* packet) { handlePacket(peer, packet->data, packet->dataLength); }

    // The host's id of the player carried by peer (0 for none): assigned at the
    // connect event from the host's own counter, never the connecting side's.
    static uint32_t peerPlayerId(const ENetPeer* peer);
    // Whether the host accepted this peer's hello.
    bool isRegistered(uint32_t playerId) const;
    // The IPv4 address (as ENet keeps it) of the host's connected peer of
    // that id; 0 when there is none.
    uint32_t peerAddress(uint32_t playerId) const;

    // Slots nobody can hold without playing. A peer whose hello has not been
    // answered this long after its connect event is dropped.
    static constexpr double HELLO_GRACE_SECONDS = 5.0;
    double helloGraceSeconds = HELLO_GRACE_SECONDS;
    // At most this many peers of one address wait for their hello at once;
    // a newer one drops the oldest. And a newcomer that takes the host's last
    // free slot drops the oldest peer still waiting, so the next one finds
    // room: waiting peers can never fill the host.
    static constexpr size_t WAITING_PER_ADDRESS = 4;
    // How many connected peers have not had their hello answered yet.
    size_t waitingPeers() const { return waiting_.size(); }

    // Event senders of the local player: to the host when joined; hosting, to
    // the others and to this machine's own handler; offline, nothing.
    void sendNpcDamage(uint32_t npcIndex, float damage);
    void sendPlayerDamage(uint32_t targetId, float damage);
    void sendPlayerAction(uint32_t targetId, PlayerActionType action);
    void sendTradeOffer(const PktTradeOffer& offer);
    void sendAchievementUnlock(uint8_t achievement);
    // The emote the local player chose on the wheel (unreliable, like the host's relay).
    void sendEmote(uint8_t emote);
    void sendFishingEvent(uint8_t event, float x, float y, float z);
    void sendProjectileSpawn(const PktProjectileSpawn& shot);
    void broadcastGameEvent(const std::string& text);
    void sendHologramSync(float x, float y, float z, const std::string& text);
    // The game names the player g_localUsername.
    void sendLeaderboardSubmit(uint8_t category, float value, const std::string& player, const std::string& detail);

    // What the game does with what arrives, and the host's judges (filled by
    // the game's start-up wiring; see network_hooks.h).
    NetworkHooks hooks;
    // While the host runs hooks.blockPlaceHandler or blockBreakHandler for a
    // player's accepted edit: that player's id; 0 at any other time.
    uint32_t editSender = 0;
    // Set by those two when the host's world refused that edit: the endpoint
    // then answers the player with the cell's true block and passes nothing on.
    bool editRefused = false;
    // With editRefused: why, in a few words (the host's log line names it).
    const char* editRefusedWhy = nullptr;

    // Eye to cell centre: the longest hand reach (10) and room for a
    // position report that lags a moving player.
    static constexpr float EDIT_REACH = 14.0f;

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

private:
    // The next event for poll: one the keep-alive held first, else ENet's.
    bool nextEvent(ENetEvent& ev);
    void keepAliveLoop();
    void dropHeldEvents();
    void onConnect(ENetPeer* peer);
    // The slot rules above, at a connect event and once a poll.
    void keepRoomFor(uint32_t newcomer, uint32_t address);
    void dropOverdueWaiting();
    void dropWaiting(uint32_t id, const char* why);
    void onDisconnect(ENetPeer* peer);
    void handleAsHost(ENetPeer* peer, uint32_t sender, const uint8_t* data, size_t length);
    void handleAsClient(const uint8_t* data, size_t length);
    void handleHello(ENetPeer* peer, uint32_t sender, ByteSpan b);
    void refuse(ENetPeer* peer, const std::string& reason);
    ENetPeer* connectedPeer(uint32_t playerId) const;
    // Asks the peer to disconnect once its queue has gone, and resets it when
    // it is still there CLOSE_GRACE_SECONDS later.
    void closeLater(ENetPeer* peer, bool wasPlaying);
    void resetOverdue();
    // The host's checks of a block edit from a peer; a refused one is answered
    // with the cell's true block.
    bool hostAcceptsEdit(ENetPeer* peer, uint32_t sender, glm::ivec3 cell, const uint16_t* block);
    // Why the endpoint's own checks refuse a player's edit; null when they pass.
    const char* whyEditRefused(uint32_t sender, glm::ivec3 cell, const uint16_t* block);
    // The answer to a refused edit (`block` the placed block, null for a
    // break): the cell's true block, and the host's log line.
    void refuseEdit(ENetPeer* peer, uint32_t sender, glm::ivec3 cell, const uint16_t* block, const char* why);
    void sendTrueBlock(ENetPeer* peer, glm::ivec3 cell);
    // Every registered player except one (relays that skip the sender).
    void sendToAllBut(uint32_t skip, const uint8_t* data, size_t length, bool reliable);
    // ENet's send to every registered player except `skip` (0 skips nobody).
    void relayOverEnet(uint32_t skip, const uint8_t* data, size_t length, bool reliable);
    void applyPlayerState(const PktPlayerState& s);
    void applyEquipment(const PktEquipmentSync& e);

    // Whether a player's combat packet (12, 13, 19, 26) is within its budget.
    bool combatAllowed(uint32_t sender);
    CombatRateLimit combatBudget_;
    // A player's lines that become a notice on every machine (its game
    // events and quest syncs) are held to the same budget, kept apart, so a
    // flood of short lines cannot bury every screen either.
    CombatRateLimit noticeBudget_;
    RefusalLog refusalLog_;

    uint32_t nextPlayerId_ = 1;
    // Inside poll every send is queued and the host flushed once at the end
    // (ENet's service sends what is queued as well): a relay to 30 players
    // then costs one flush, not 30.
    bool batching_ = false;
    // Players whose hello the host accepted, and peers it refused.
    std::unordered_map<uint32_t, bool> admitted_;
    // Peers being closed by the host: when they are reset at the latest, and
    // whether they were players (whose leave the others hear).
    struct Closing {
        double deadline = 0.0;
        bool wasPlaying = false;
    };
    std::unordered_map<uint32_t, Closing> closing_;

    // Held by every use of clientHost, serverHost and their peers (recursive:
    // a locked send may run inside another locked call).
    mutable std::recursive_mutex hostMutex_;
    std::deque<ENetEvent> heldEvents_;
    std::atomic<double> lastService_{0.0};
    std::thread keepAlive_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopKeepAlive_ = false;

    // Connected peers whose hello has not been answered: since when, from
    // which address.
    struct Waiting {
        double since = 0.0;
        uint32_t address = 0;
    };
    std::unordered_map<uint32_t, Waiting> waiting_;
};

// What the host's handshake tells a refused name.
inline constexpr const char* INVALID_NAME_REASON = "Invalid player name";
inline constexpr const char* NAME_IN_USE_REASON = "Name already in use";
// What a joining player reads when the host's build speaks another protocol
// than its own, whichever side found out.
std::string protocolMismatchReason(uint16_t hostProtocol, uint16_t joinerProtocol);

// Seconds of the monotonic clock, for lastUpdate.
double networkSteadyNow();

extern Network* g_networkInstance;
