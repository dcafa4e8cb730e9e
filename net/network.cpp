/*
 * Carries the endpoint's traffic over ENet and takes its connections down. A send passes
 * sendPacket or broadcast, then sendSeam, and ends in sendOverEnet or relayOverEnet; a relay that
 * skips its sender bypasses the seam. Events come in through nextEvent, which hands out what the
 * keep-alive thread stored before it services ENet itself. That thread and the game share the
 * hosts and the stored events under hostMutex_, so stopKeepAlive has to finish before a caller
 * takes that lock. Kicked peers pass through closeLater and, when they linger, resetOverdue.
 */
#include "net/network.h"

#include <chrono>
#include <cstdint>

#include "net/wire_fields.h"

Network* g_networkInstance = nullptr;

// Until a world is hosted: a sync of zeros, with its type byte.
Network::Network() { worldSyncTemplate = wire::fixed<WORLD_SYNC_BYTES>(encodeWorldSyncPkt({})); }

Network::~Network() {
    close();
    // Another endpoint's end, or the stand-by's, leaves the published object in place.
    if (g_networkInstance == this) g_networkInstance = nullptr;
}

Network& Network::get() {
    if (g_networkInstance) return *g_networkInstance;
    static Network standBy;  // offline: no hosts, no peer, every send a no-op
    return standBy;
}

void Network::close() {
    // The keep-alive first: it must not service a host being destroyed.
    stopKeepAlive();
    // Locked only after the join above: the keep-alive thread takes this lock too, so joining it
    // with the lock held could wait forever.
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    dropHeldEvents();
    // enet_peer_disconnect_now sends the disconnect at once, so the other side
    // learns of the exit instead of waiting for a time-out.
    if (serverPeer) {
        enet_peer_disconnect_now(serverPeer, 0);
        serverPeer = nullptr;
    }
    if (serverHost) {
        for (size_t i = 0; i < serverHost->peerCount; ++i) {
            ENetPeer* p = &serverHost->peers[i];
            if (p->state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(p, 0);
        }
    }
    if (clientHost) {
        enet_host_destroy(clientHost);
        clientHost = nullptr;
    }
    if (serverHost) {
        enet_host_destroy(serverHost);
        serverHost = nullptr;
    }
    admitted_.clear();
    closing_.clear();
    waiting_.clear();
}

// The text speaks to the joiner, so the argument order matters whichever side calls: (7, 6) reads
// "network protocol 7, yours is 6".
std::string protocolMismatchReason(uint16_t hostProtocol, uint16_t joinerProtocol) {
    return "The host runs another version of the game (network protocol " + std::to_string(hostProtocol) +
           ", yours is " + std::to_string(joinerProtocol) + "): both need the same version";
}

// The clock's starting point is arbitrary, so only differences between two readings mean anything;
// setting the system time does not shift them.
double networkSteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ENet hands a received packet to whoever takes the event, so an event that no handler will see
// must free its packet here.
void Network::dropHeldEvents() {
    for (ENetEvent& ev : heldEvents_)
        if (ev.type == ENET_EVENT_TYPE_RECEIVE && ev.packet) enet_packet_destroy(ev.packet);
    heldEvents_.clear();
}

void Network::startKeepAlive() {
    if (keepAlive_.joinable()) return;
    {
        std::lock_guard<std::mutex> wl(wakeMutex_);
        // An earlier stop leaves the flag true, and the new thread would return at its first
        // check.
        stopKeepAlive_ = false;
    }
    // Counting from now gives the new thread a full idle period before it first steps in.
    lastService_ = networkSteadyNow();
    keepAlive_ = std::thread([this] { keepAliveLoop(); });
}

void Network::stopKeepAlive() {
    if (!keepAlive_.joinable()) return;
    {
        // Setting the flag under the mutex keeps the notify from falling between the thread's test
        // of the flag and its sleep.
        std::lock_guard<std::mutex> wl(wakeMutex_);
        stopKeepAlive_ = true;
    }
    wake_.notify_all();
    keepAlive_.join();
}

// Looks every 50 ms but services only after 0.2 s of silence: with the last service at 10.00, a
// look at 10.15 passes on and one at 10.21 services. The wake lock is released before the host
// lock is taken, so a stop can be requested during a service.
void Network::keepAliveLoop() {
    for (;;) {
        {
            std::unique_lock<std::mutex> wl(wakeMutex_);
            if (wake_.wait_for(wl, std::chrono::milliseconds(KEEP_ALIVE_CHECK_MS), [this] { return stopKeepAlive_; }))
                return;
        }
        if (networkSteadyNow() - lastService_.load() < KEEP_ALIVE_AFTER_SECONDS) continue;
        std::lock_guard<std::recursive_mutex> lock(hostMutex_);
        ENetHost* host = serverHost ? serverHost : clientHost;
        if (!host) continue;
        ENetEvent ev;
        // The room test comes first: once the queue is full ENet is not asked, because an event
        // taken without room would be lost.
        while (heldEvents_.size() < KEEP_ALIVE_MAX_HELD && enet_host_service(host, &ev, 0) > 0) {
            // A newcomer gets the patience at once, not when the frame comes
            // back: the stall it arrived in would otherwise drop it.
            if (ev.type == ENET_EVENT_TYPE_CONNECT) keepThroughStalls(ev.peer);
            heldEvents_.push_back(ev);
        }
        lastService_ = networkSteadyNow();
    }
}

bool Network::nextEvent(ENetEvent& ev) {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    // Noted even when a stored event is returned, so a game busy draining the queue counts as
    // active.
    lastService_ = networkSteadyNow();
    if (!heldEvents_.empty()) {
        ev = heldEvents_.front();
        heldEvents_.pop_front();
        return true;
    }
    ENetHost* host = serverHost ? serverHost : clientHost;
    return host && enet_host_service(host, &ev, 0) > 0;
}

// The disconnect is only queued, so clientHost stays alive to send it, while isJoined() turns
// false at once.
void Network::leaveHost() {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    if (!serverPeer) return;
    enet_peer_disconnect(serverPeer, 0);
    serverPeer = nullptr;
    remotePlayers.clear();
}

// The data pointer holds the id itself and is never followed; unset data reads as 0, which is no
// player.
uint32_t Network::peerPlayerId(const ENetPeer* peer) {
    return peer ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data)) : 0;
}

// An unknown id and one marked false give the same answer; kickPeer relies on the latter.
bool Network::isRegistered(uint32_t playerId) const {
    const auto it = admitted_.find(playerId);
    return it != admitted_.end() && it->second;
}

uint32_t Network::peerAddress(uint32_t playerId) const {
    const ENetPeer* p = connectedPeer(playerId);
    return p ? p->address.host : 0;
}

namespace {
// ENet copies the bytes, so the caller's buffer may be reused as soon as the send returns.
ENetPacket* makePacket(const uint8_t* data, size_t length, bool reliable) {
    return enet_packet_create(data, length, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}
}  // namespace

void Network::sendPacket(ENetPeer* peer, const uint8_t* data, size_t length, bool reliable) {
    // A null peer must stop here, because at the seam null means every player.
    if (!peer || !data || length == 0) return;
    sendSeam(peer, data, length, reliable);
}

void Network::sendOverEnet(ENetPeer* peer, const uint8_t* data, size_t length, bool reliable) {
    if (!peer) {
        relayOverEnet(0, data, length, reliable);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    ENetPacket* pkt = makePacket(data, length, reliable);
    if (!pkt) return;
    // ENet owns the packet only when the send succeeds; after a failure it is still ours to free.
    if (enet_peer_send(peer, 0, pkt) != 0) {
        enet_packet_destroy(pkt);
        return;
    }
    if (peer->host && !batching_) enet_host_flush(peer->host);
}

void Network::sendToAllBut(uint32_t skip, const uint8_t* data, size_t length, bool reliable) {
    if (!serverHost || !data || length == 0) return;
    if (skip == 0) sendSeam(nullptr, data, length, reliable);
    else relayOverEnet(skip, data, length, reliable);
}

void Network::relayOverEnet(uint32_t skip, const uint8_t* data, size_t length, bool reliable) {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    // One packet shared by every peer it is queued on; ENet frees it after
    // the last one sent it, or here when nobody took it.
    ENetPacket* pkt = makePacket(data, length, reliable);
    if (!pkt) return;
    for (size_t i = 0; i < serverHost->peerCount; ++i) {
        ENetPeer* p = &serverHost->peers[i];
        if (p->state != ENET_PEER_STATE_CONNECTED) continue;
        const uint32_t id = peerPlayerId(p);
        // Connected is not enough: a peer still waiting for its hello, or already kicked, gets
        // nothing.
        if (id == skip || !isRegistered(id)) continue;
        enet_peer_send(p, 0, pkt);
    }
    // This test must precede the flush, which may send the packet and free it, leaving the count
    // unreadable.
    if (pkt->referenceCount == 0) enet_packet_destroy(pkt);
    if (!batching_) enet_host_flush(serverHost);
}

void Network::broadcast(const uint8_t* data, size_t length, bool reliable) {
    // Player ids start at 1, so skipping 0 skips nobody.
    sendToAllBut(0, data, length, reliable);
}

ENetPeer* Network::connectedPeer(uint32_t playerId) const {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    if (!serverHost || playerId == 0) return nullptr;
    for (size_t i = 0; i < serverHost->peerCount; ++i) {
        ENetPeer* p = &serverHost->peers[i];
        if (p->state == ENET_PEER_STATE_CONNECTED && peerPlayerId(p) == playerId) return p;
    }
    return nullptr;
}

// True means the packet was handed to the seam, not that it arrived.
bool Network::sendToPeer(uint32_t playerId, const uint8_t* data, size_t length, bool reliable) {
    if (!isRegistered(playerId)) return false;
    ENetPeer* p = connectedPeer(playerId);
    if (!p) return false;
    sendPacket(p, data, length, reliable);
    return true;
}

bool Network::kickPeer(uint32_t playerId, const std::string& reason) {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    // A second kick of the same player ends here, so it cannot push back the deadline of the
    // first.
    if (!isRegistered(playerId)) return false;
    ENetPeer* p = connectedPeer(playerId);
    if (!p) return false;
    const Bytes kick = encodeTextPkt(PKT_KICK, reason);
    // Sent before closeLater, since ENet accepts no packet for a peer that is already
    // disconnecting.
    sendPacket(p, kick.data(), kick.size(), true);
    // From now on nothing it sends reaches the game; it stays a player (the
    // others hear of its leave) until its disconnect event.
    admitted_[playerId] = false;
    closeLater(p, true);
    return true;
}

void Network::keepThroughStalls(ENetPeer* peer) {
    // With minimum and maximum equal, the retry limit cannot shorten the wait below
    // PEER_SILENCE_MS.
    if (peer) enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, PEER_SILENCE_MS, PEER_SILENCE_MS);
}

void Network::closeLater(ENetPeer* peer, bool wasPlaying) {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    enet_peer_disconnect_later(peer, 0);
    closing_[peerPlayerId(peer)] = {networkSteadyNow() + CLOSE_GRACE_SECONDS, wasPlaying};
}

void Network::resetOverdue() {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    if (!serverHost || closing_.empty()) return;
    const double now = networkSteadyNow();
    // Ids are gathered first because the loop below erases from closing_, which would upset a walk
    // over it.
    std::vector<uint32_t> overdue;
    for (const auto& [id, c] : closing_)
        if (c.deadline <= now) overdue.push_back(id);
    for (uint32_t id : overdue) {
        ENetPeer* found = nullptr;
        for (size_t i = 0; i < serverHost->peerCount && !found; ++i) {
            ENetPeer* p = &serverHost->peers[i];
            // Matches peers in the middle of disconnecting, which connectedPeer would pass over.
            if (p->state != ENET_PEER_STATE_DISCONNECTED && peerPlayerId(p) == id) found = p;
        }
        if (!found) {
            closing_.erase(id);
            continue;
        }
        // A reset raises no event of its own: the leave runs here, as a
        // disconnect event would run it.
        std::printf("Network: peer %u did not let go; connection reset\n", id);
        onDisconnect(found);
        enet_peer_reset(found);
    }
}

void Network::sendToOthers(const uint8_t* data, size_t length, bool reliable) {
    // Joined, one packet goes to the host alone; offline, neither branch runs.
    if (isJoined()) sendPacket(serverPeer, data, length, reliable);
    else if (isHosting()) broadcast(data, length, reliable);
}
