// The receive path: the one place where the network acts on the game. The
// host trusts no client: it takes from a peer only the types a player writes,
// only after that peer's hello was accepted, stamps every sender field with
// the id it gave the peer, and passes nothing on that it could not read.
#include <cstdio>
#include <utility>

#include "core/player_name.h"
#include "net/chat.h"
#include "net/leaderboard_steps.h"
#include "net/network.h"
#include "net/text_limits.h"
#include "world/known_block.h"

namespace {

// The types a player writes; the host drops every other type from a peer.
bool hostTakesFromPeer(uint8_t type) {
    switch (type) {
        case 0: case 1: case 2: case 4: case 8: case 12: case 13: case 14: case 17: case 18: case 19: case 20:
        case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 34: case 35: case 36: case 40:
            return true;
        default:
            return false;
    }
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void Network::poll() {
    if (!serverHost && !clientHost) return;
    batching_ = true;
    ENetEvent ev;
    // The lock is held only to take each event: a handler that holds up the
    // frame leaves the keep-alive free to service the host meanwhile. A
    // handler that closed the endpoint also ended the events.
    while (nextEvent(ev)) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (serverHost) onConnect(ev.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                handlePacket(ev.peer, ev.packet);
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                onDisconnect(ev.peer);
                break;
            default:
                break;
        }
    }
    resetOverdue();
    dropOverdueWaiting();
    batching_ = false;
    // What the handlers and relays queued leaves now, within this call.
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    if (serverHost) enet_host_flush(serverHost);
    if (clientHost) enet_host_flush(clientHost);
}

void Network::onConnect(ENetPeer* peer) {
    // The id is the host's own: the connecting side picks ENet's connectID,
    // so a client could claim the host's id or another player's.
    const uint32_t id = nextPlayerId_++;
    if (nextPlayerId_ == 0) nextPlayerId_ = 1;
    {
        std::lock_guard<std::recursive_mutex> lock(hostMutex_);
        peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        keepThroughStalls(peer);
    }
    std::printf("Network: peer connected (id=%u)\n", id);
    std::fflush(stdout);
    // Nothing is sent until the peer's hello is accepted.
    waiting_[id] = {networkSteadyNow(), peer->address.host};
    keepRoomFor(id, peer->address.host);
}

void Network::keepRoomFor(uint32_t newcomer, uint32_t address) {
    // The keep-alive thread services the same host: its peers are read and
    // dropped under the host's lock.
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    // The oldest waiting peer other than the newcomer, of that address when
    // `sameAddress`; 0 when there is none.
    auto oldest = [&](bool sameAddress) {
        uint32_t found = 0;
        double since = 0.0;
        for (const auto& [id, w] : waiting_) {
            if (id == newcomer || (sameAddress && w.address != address)) continue;
            if (found == 0 || w.since < since || (w.since == since && id < found)) {
                found = id;
                since = w.since;
            }
        }
        return found;
    };
    size_t fromAddress = 0;
    for (const auto& [id, w] : waiting_) fromAddress += w.address == address ? 1 : 0;
    for (; fromAddress > WAITING_PER_ADDRESS; --fromAddress) {
        const uint32_t id = oldest(true);
        if (id == 0) break;
        dropWaiting(id, "too many waiting from one address");
    }
    size_t used = 0;
    for (size_t i = 0; i < serverHost->peerCount; ++i)
        used += serverHost->peers[i].state != ENET_PEER_STATE_DISCONNECTED ? 1 : 0;
    if (used >= serverHost->peerCount) {
        if (const uint32_t id = oldest(false)) dropWaiting(id, "the last free slot is kept for a newcomer");
    }
}

void Network::dropOverdueWaiting() {
    if (!serverHost || waiting_.empty()) return;
    const double now = networkSteadyNow();
    std::vector<uint32_t> overdue;
    for (const auto& [id, w] : waiting_)
        if (now - w.since >= helloGraceSeconds) overdue.push_back(id);
    for (uint32_t id : overdue) dropWaiting(id, "no hello");
}

void Network::dropWaiting(uint32_t id, const char* why) {
    std::lock_guard<std::recursive_mutex> lock(hostMutex_);
    waiting_.erase(id);
    combatBudget_.forget(id);
    for (size_t i = 0; i < serverHost->peerCount; ++i) {
        ENetPeer* p = &serverHost->peers[i];
        if (p->state == ENET_PEER_STATE_DISCONNECTED || peerPlayerId(p) != id) continue;
        // Never a player: nobody hears of it, and its slot is free at once.
        std::printf("Network: peer %u dropped (%s)\n", id, why);
        std::fflush(stdout);
        p->data = nullptr;
        enet_peer_disconnect_now(p, 0);
        return;
    }
}

void Network::onDisconnect(ENetPeer* peer) {
    if (!serverHost) {
        // The host went away: the game goes on offline.
        std::printf("Network: peer disconnected (id=%u)\n", localId);
        std::fflush(stdout);
        remotePlayers.clear();
        serverPeer = nullptr;
        hooks.hostLostHandler();
        return;
    }
    // ENet has already reset the peer's own fields; the id kept at the connect
    // event is the only reliable one.
    const uint32_t id = peerPlayerId(peer);
    peer->data = nullptr;
    if (id == 0) return;
    std::printf("Network: peer disconnected (id=%u)\n", id);
    std::fflush(stdout);
    std::string name;
    if (auto it = remotePlayers.find(id); it != remotePlayers.end()) name = it->second.name;
    bool wasPlaying = isRegistered(id);
    if (const auto c = closing_.find(id); c != closing_.end()) {
        wasPlaying = wasPlaying || c->second.wasPlaying;
        closing_.erase(c);
    }
    admitted_.erase(id);
    waiting_.erase(id);
    combatBudget_.forget(id);
    noticeBudget_.forget(id);
    // Nobody heard of a peer the host never admitted: no leave to handle or
    // announce.
    if (!wasPlaying) {
        remotePlayers.erase(id);
        return;
    }
    hooks.playerLeaveHandler(id, name);
    remotePlayers.erase(id);
    const Bytes leave = encodePlayerLeave({id});
    broadcast(leave.data(), leave.size(), true);
}

void Network::handlePacket(ENetPeer* peer, const uint8_t* data, size_t length) {
    if (!data || length == 0 || data[0] > PKT_LAST_TYPE) return;
    if (serverHost) {
        const uint32_t sender = peerPlayerId(peer);
        if (sender == 0 || !hostTakesFromPeer(data[0])) return;
        // What lies past a type's read maximum is never copied: only the
        // head of an over-long text is read, to be cut; a record that would
        // change meaning when cut is refused (an edit is answered with the
        // cell's true block).
        if (length > playerPacketReadMax(data[0])) {
            if (refusedPastReadMax(data[0])) {
                PktBlockPlace place;
                if (data[0] == PKT_BLOCK_PLACE && decodeBlockPlace(ByteSpan(data, PKT_BLOCK_PLACE_BYTES), place))
                    refuseEdit(peer, sender, {place.x, place.y, place.z}, &place.block, "too long");
                return;
            }
            length = playerPacketReadMax(data[0]);
        }
        if (data[0] == PKT_PLAYER_JOIN) {
            if (admitted_.find(sender) == admitted_.end()) handleHello(peer, sender, ByteSpan(data, length));
            return;  // one hello per peer
        }
        if (!isRegistered(sender)) {
            // An edit from a peer that has not joined changes nothing, and
            // its world is told what stands there.
            PktBlockPlace place;
            PktBlockBreak brk;
            if (data[0] == PKT_BLOCK_PLACE && decodeBlockPlace(ByteSpan(data, length), place))
                refuseEdit(peer, sender, {place.x, place.y, place.z}, &place.block, "not joined");
            else if (data[0] == PKT_BLOCK_BREAK && decodeBlockBreak(ByteSpan(data, length), brk))
                refuseEdit(peer, sender, {brk.x, brk.y, brk.z}, nullptr, "not joined");
            return;
        }
        handleAsHost(peer, sender, data, length);
    } else if (serverPeer && peer == serverPeer) {
        handleAsClient(data, length);
    }
}

void Network::refuse(ENetPeer* peer, const std::string& reason) {
    admitted_[peerPlayerId(peer)] = false;
    const Bytes kick = encodeTextPkt(PKT_KICK, reason);
    sendPacket(peer, kick.data(), kick.size(), true);
    closeLater(peer, false);
}

void Network::sendTrueBlock(ENetPeer* peer, glm::ivec3 cell) {
    const std::optional<uint16_t> known = hooks.hostBlockAt(cell);
    if (!known) return;
    const uint16_t block = *known;
    const Bytes out = block == 0 ? encodeBlockBreakPkt({cell.x, cell.y, cell.z})
                                 : encodeBlockPlacePkt({cell.x, cell.y, cell.z, block, std::nullopt});
    sendPacket(peer, out.data(), out.size(), true);
}

const char* Network::whyEditRefused(uint32_t sender, glm::ivec3 cell, const uint16_t* block) {
    if (!isRegistered(sender)) return "not joined";
    // A value past the registered blocks would index every table out of range.
    if (block && knownBlock(*block) != *block) return "unknown block";
    if (cell.y < 0 || cell.y > 255) return "outside the world";
    const auto it = remotePlayers.find(sender);
    if (it == remotePlayers.end()) return "not joined";
    // Before its first report the host has no idea where the player stands.
    if (!it->second.reported) return "no position yet";
    const glm::vec3 centre = glm::vec3(cell) + glm::vec3(0.5f);
    if (glm::length(centre - glm::vec3(it->second.x, it->second.y, it->second.z)) > EDIT_REACH) return "out of reach";
    if (!hooks.hostMayEdit(sender, cell, block)) return "not allowed there";
    return nullptr;
}

bool Network::hostAcceptsEdit(ENetPeer* peer, uint32_t sender, glm::ivec3 cell, const uint16_t* block) {
    const char* why = whyEditRefused(sender, cell, block);
    if (why) refuseEdit(peer, sender, cell, block, why);
    return why == nullptr;
}

void Network::refuseEdit(ENetPeer* peer, uint32_t sender, glm::ivec3 cell, const uint16_t* block, const char* why) {
    // The refusal goes first: the player's game gives the block back while
    // its copy of the cell still holds it, and the true block then settles
    // the cell.
    if (block) {
        const Bytes out = encodePlaceRefused({cell.x, cell.y, cell.z, *block});
        sendPacket(peer, out.data(), out.size(), true);
    }
    sendTrueBlock(peer, cell);
    const std::string line = refusalLog_.line(networkSteadyNow(), sender, cell, block != nullptr, why);
    if (!line.empty()) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void Network::handleHello(ENetPeer* peer, uint32_t sender, ByteSpan b) {
    PktHello hello;
    if (!decodeHello(b, hello)) return;
    // Answered either way: no longer waiting.
    waiting_.erase(sender);
    if (!isValidPlayerName(hello.name)) {
        refuse(peer, INVALID_NAME_REASON);
        return;
    }
    // Another build would misread what this one sends, and this one what it
    // sends: refused before anyone hears of it.
    if (hello.protocol != NET_PROTOCOL_VERSION) {
        refuse(peer, protocolMismatchReason(NET_PROTOCOL_VERSION, hello.protocol));
        return;
    }
    // The hosting player's own name is taken too: it acts as the server.
    bool taken = hello.name == localName;
    for (const auto& [id, rp] : remotePlayers)
        if (isRegistered(id) && rp.name == hello.name) taken = true;
    if (taken) {
        refuse(peer, NAME_IN_USE_REASON);
        return;
    }
    // Admission (the proof, the online entry, the ban test) before anyone
    // hears of the newcomer.
    if (const std::string reason = hooks.admitPlayer(sender, hello.name, hello.proof); !reason.empty()) {
        refuse(peer, reason);
        return;
    }
    admitted_[sender] = true;
    RemotePlayer& rp = remotePlayers[sender];
    rp.id = sender;
    rp.name = hello.name;
    rp.lastUpdate = networkSteadyNow();
    hooks.playerJoinHandler(sender, hello.name);
    // Right after the join handler: the board as it stands.
    sendLeaderboardToNewcomer(*this, sender);
    // The join handler may have sent or closed; the newcomer may be gone.
    if (!serverHost || !isRegistered(sender)) return;

    const Bytes own = encodePlayerJoin({sender, hello.name});
    broadcast(own.data(), own.size(), true);
    if (!localName.empty()) {
        const Bytes hostJoin = encodePlayerJoin({0, localName});
        sendPacket(peer, hostJoin.data(), hostJoin.size(), true);
    }
    for (const auto& [id, other] : remotePlayers) {
        if (id == sender || other.name.empty() || !isRegistered(id)) continue;
        const Bytes p = encodePlayerJoin({id, other.name});
        sendPacket(peer, p.data(), p.size(), true);
    }
    PktWorldSync sync;
    if (decodeWorldSync(ByteSpan(worldSyncTemplate), sync)) {
        // The host's protocol number follows the settings head: a newcomer
        // of another build leaves before it reads anything more.
        sync.playerId = sender;
        sync.protocol = NET_PROTOCOL_VERSION;
        const Bytes out = encodeWorldSyncPkt(sync);
        sendPacket(peer, out.data(), out.size(), true);
    }
    if (!requiredMods.empty()) {
        const Bytes mods = encodeNameList(PKT_MOD_LIST, {requiredMods});
        sendPacket(peer, mods.data(), mods.size(), true);
    }
    // What the host changed since generation follows the sync, which reset
    // the newcomer's chunks.
    for (const PktChunkData& c : hooks.joinChunks()) {
        const Bytes out = encodeChunkData(c);
        sendPacket(peer, out.data(), out.size(), true);
    }
}

void Network::applyPlayerState(const PktPlayerState& s) {
    RemotePlayer& rp = remotePlayers[s.id];
    rp.id = s.id;
    rp.x = s.x;
    rp.y = s.y;
    rp.z = s.z;
    rp.reported = true;
    rp.yaw = s.yaw;
    rp.pitch = s.pitch;
    rp.lastUpdate = networkSteadyNow();
}

void Network::applyEquipment(const PktEquipmentSync& e) {
    auto it = remotePlayers.find(e.id);
    if (it == remotePlayers.end()) return;
    for (size_t i = 0; i < 5; ++i) {
        EquipmentLook& look = it->second.equipment[i];
        look.visible = e.pieces[i].visible != 0;
        look.r = e.pieces[i].r / 255.0f;
        look.g = e.pieces[i].g / 255.0f;
        look.b = e.pieces[i].b / 255.0f;
    }
    it->second.hasBackItem = e.back != 0;
}

bool Network::combatAllowed(uint32_t sender) {
    return combatBudget_.allow(sender, networkSteadyNow());
}

void Network::handleAsHost(ENetPeer* peer, uint32_t sender, const uint8_t* data, size_t length) {
    const ByteSpan b(data, length);
    switch (data[0]) {
        case PKT_PLAYER_STATE: {
            PktPlayerState s;
            if (!decodePlayerState(b, s)) return;
            s.id = sender;
            applyPlayerState(s);
            const Bytes out = encodePlayerState(s);
            sendToAllBut(sender, out.data(), out.size(), false);
            return;
        }
        case PKT_BLOCK_PLACE: {
            PktBlockPlace p;
            if (!decodeBlockPlace(b, p)) return;
            if (!limitBlockPlace(p)) {
                refuseEdit(peer, sender, {p.x, p.y, p.z}, &p.block, "wallet too long");
                return;
            }
            if (!hostAcceptsEdit(peer, sender, {p.x, p.y, p.z}, &p.block)) return;
            editSender = sender;
            editRefused = false;
            editRefusedWhy = nullptr;
            hooks.blockPlaceHandler(p);
            editSender = 0;
            if (std::exchange(editRefused, false)) {
                refuseEdit(peer, sender, {p.x, p.y, p.z}, &p.block, std::exchange(editRefusedWhy, nullptr));
                return;
            }
            const Bytes out = encodeBlockPlacePkt(p);
            sendToAllBut(sender, out.data(), out.size(), true);
            return;
        }
        case PKT_BLOCK_BREAK: {
            PktBlockBreak p;
            if (!decodeBlockBreak(b, p) || !hostAcceptsEdit(peer, sender, {p.x, p.y, p.z}, nullptr)) return;
            editSender = sender;
            editRefused = false;
            editRefusedWhy = nullptr;
            hooks.blockBreakHandler(p.x, p.y, p.z);
            editSender = 0;
            if (std::exchange(editRefused, false)) {
                refuseEdit(peer, sender, {p.x, p.y, p.z}, nullptr, std::exchange(editRefusedWhy, nullptr));
                return;
            }
            const Bytes out = encodeBlockBreakPkt(p);
            sendToAllBut(sender, out.data(), out.size(), true);
            return;
        }
        case PKT_NPC_DAMAGE: {
            PktNpcDamage p;
            if (!decodeNpcDamage(b, p) || !plausibleDamage(p.damage) || !combatAllowed(sender)) return;
            p.attacker = sender;
            hooks.npcDamageHandler(p.npc, p.damage, sender);
            const Bytes out = encodeNpcDamage(p);
            broadcast(out.data(), out.size(), true);
            return;
        }
        case PKT_PLAYER_DAMAGE: {
            PktPlayerDamage p;
            if (!decodePlayerDamage(b, p) || !plausibleDamage(p.damage) || p.target == sender) return;
            if (p.target != 0 && !isRegistered(p.target)) return;
            if (!hooks.hostMayStrikePlayer(sender, p.target) || !combatAllowed(sender)) return;
            p.attacker = sender;
            hooks.playerDamageHandler(p.target, p.damage, sender);
            const Bytes out = encodePlayerDamage(p);
            broadcast(out.data(), out.size(), true);
            return;
        }
        case PKT_CIRCUIT_COMMAND: {
            PktCircuitCommand p;
            if (!decodeCircuitCommand(b, p) || p.text.size() > CIRCUIT_COMMAND_MAX) return;
            if (!hooks.circuitCommandHandler(sender, p)) return;
            const Bytes out = encodeCircuitCommand(p);
            sendToAllBut(sender, out.data(), out.size(), true);
            return;
        }
        case PKT_EQUIPMENT: {
            PktEquipmentSync p;
            if (!decodeEquipmentSync(b, p)) return;
            p.id = sender;
            applyEquipment(p);
            const Bytes out = encodeEquipmentSync(p);
            sendToAllBut(sender, out.data(), out.size(), true);
            return;
        }
        case PKT_PLAYER_ACTION: {
            PktPlayerAction p;
            if (!decodePlayerAction(b, p)) return;
            p.from = sender;
            const Bytes out = encodePlayerAction(p);
            sendToPeer(p.target, out.data(), out.size(), true);
            hooks.playerActionHandler(p);
            return;
        }
        case PKT_HOLOGRAM_SYNC: {
            PktHologramSync p;
            if (!decodeHologram(b, p) || !finitePoint(p.x, p.y, p.z) || !combatAllowed(sender)) return;
            const Bytes out = encodeHologram(p);
            broadcast(out.data(), out.size(), true);
            hooks.hologramHandler(p);
            return;
        }
        case PKT_TRADE_OFFER: {
            PktTradeOffer p;
            if (!decodeTradeOffer(b, p)) return;
            p.from = sender;  // the offer goes back only to its real sender
            const Bytes out = encodeTradeOffer(p);
            sendToPeer(p.to, out.data(), out.size(), true);
            if (p.state != 0 && p.to != sender) sendToPeer(sender, out.data(), out.size(), true);
            hooks.tradeOfferHandler(p);
            return;
        }
        case PKT_ACHIEVEMENT: {
            PktAchievement p;
            if (!decodeAchievement(b, p)) return;
            p.id = sender;
            const Bytes out = encodeAchievement(p);
            broadcast(out.data(), out.size(), true);
            hooks.achievementHandler(p.id, p.achievement);
            return;
        }
        case PKT_FISHING_EVENT: {
            PktFishingEvent p;
            if (!decodeFishingEventPkt(b, p)) return;
            p.id = sender;
            const Bytes out = encodeFishingEventPkt(p);
            broadcast(out.data(), out.size(), true);
            hooks.fishingHandler(out.data(), out.size());
            return;
        }
        case PKT_EMOTE: {
            PktEmote p;
            if (!decodeEmote(b, p)) return;
            p.id = sender;
            const Bytes out = encodeEmote(p);
            broadcast(out.data(), out.size(), false);
            hooks.emoteHandler(p.id, p.emote);
            return;
        }
        case PKT_PROJECTILE_SPAWN: {
            PktProjectileSpawn p;
            if (!decodeProjectile(b, p) || !plausibleShot(p) || !combatAllowed(sender)) return;
            p.shooter = sender;
            const Bytes out = encodeProjectile(p);
            broadcast(out.data(), out.size(), true);
            hooks.projectileHandler(p);
            return;
        }
        case PKT_STATS: {
            PktPlayerStats p;
            if (!decodePlayerStats(b, p)) return;
            p.id = sender;
            const Bytes out = encodePlayerStats(p);
            broadcast(out.data(), out.size(), false);
            hooks.playerStatsHandler(p);
            return;
        }
        case PKT_INVENTORY: {
            // Nothing larger than the inventory snapshot is passed on.
            PktRelay p;
            if (length > PKT_RELAY_MAX_BYTES || !decodeRelay(b, p)) return;
            p.sender = sender;
            const Bytes out = encodeRelay(p);
            broadcast(out.data(), out.size(), true);
            hooks.relayHandler(p.sender, p.payload);
            return;
        }
        case PKT_GAME_EVENT: {
            PktText p;
            if (!decodeGameEvent(b, p) || !limitGameEvent(p.text)) return;
            if (!p.text.starts_with("MOD:") && !noticeBudget_.allow(sender, networkSteadyNow())) return;
            // A player's notice goes on as a mod's message, as its own level-up
            // line, or under its own name, never as the host's word.
            const std::string& name = remotePlayers[sender].name;
            if (!startsWith(p.text, "MOD:") && !startsWith(p.text, "[Level Up] " + name + " "))
                p.text = "[" + name + "] " + p.text;
            const Bytes out = encodeGameEvent(p.text);
            broadcast(out.data(), out.size(), true);
            hooks.gameEventHandler(p.text);
            return;
        }
        case PKT_CLIENT_MOD_LIST: {
            PktNameList p;
            if (!decodeNameList(PKT_CLIENT_MOD_LIST, b, p) || !limitNameList(p))
                return;
            hooks.clientModListHandler(sender, p.names);
            return;
        }
        case PKT_QUEST_SYNC: {
            PktQuestSync p;
            if (!decodeQuestSync(b, p) || !limitQuestSync(p) || !noticeBudget_.allow(sender, networkSteadyNow())) return;
            p.id = sender;
            const Bytes out = encodeQuestSync(p);
            broadcast(out.data(), out.size(), true);
            hooks.questSyncHandler(p.id, p.giver, p.status, p.step, p.progress);
            return;
        }
        case PKT_LEADERBOARD_SUBMIT: {
            PktLeaderboardSubmit p;
            if (!decodeLeaderboardSubmitPkt(b, p) || !limitLeaderboardSubmit(p)) return;
            // The record is the sender's, under the name it joined with.
            g_leaderboardSteps.submission(*this, sender, p.category, p.value, remotePlayers[sender].name, p.detail);
            return;
        }
        case PKT_CHAT: {
            // A client's chat line: the host routes it by its channel.
            PktChat p;
            if (decodeChat(b, p)) relayClientChat(*this, sender, p);
            return;
        }
        case PKT_HOST_COMMAND: {
            // Over-long lines reach the handler too: it answers why they are dropped.
            PktText p;
            if (!decodeTextPkt(PKT_HOST_COMMAND, b, p)) return;
            hooks.hostCommandHandler(sender, p.text);
            return;
        }
        default:
            return;
    }
}

void Network::handleAsClient(const uint8_t* data, size_t length) {
    const ByteSpan b(data, length);
    switch (data[0]) {
        case PKT_PLAYER_STATE: {
            PktPlayerState s;
            if (decodePlayerState(b, s)) applyPlayerState(s);
            return;
        }
        case PKT_BLOCK_PLACE: {
            PktBlockPlace p;
            if (decodeBlockPlace(b, p)) hooks.blockPlaceHandler(p);
            return;
        }
        case PKT_BLOCK_BREAK: {
            PktBlockBreak p;
            if (decodeBlockBreak(b, p)) hooks.blockBreakHandler(p.x, p.y, p.z);
            return;
        }
        case PKT_CHAT: {
            PktChat p;
            if (!decodeChat(b, p) || !limitChat(p)) return;
            std::printf("Chat: %s\n", chatShown(p).line.c_str());
            std::fflush(stdout);
            hooks.chatHandler(p);
            return;
        }
        case PKT_KICK: {
            PktText p;
            if (!decodeTextPkt(PKT_KICK, b, p)) return;
            std::printf("Network: kicked \xE2\x80\x94 %s\n", p.text.c_str());
            std::fflush(stdout);
            hooks.kickHandler(p.text);
            return;
        }
        case PKT_TELEPORT: {
            PktTeleport p;
            if (decodeTeleport(b, p)) hooks.teleportHandler(p);
            return;
        }
        case PKT_ROLE_CHANGE: {
            PktRoleChange p;
            if (decodeRoleChange(b, p)) hooks.roleChangeHandler(p.role);
            return;
        }
        case PKT_PLAYER_JOIN: {
            PktPlayerJoin p;
            if (!decodePlayerJoin(b, p)) return;
            RemotePlayer& rp = remotePlayers[p.id];
            const bool isNew = rp.name.empty();
            rp.id = p.id;
            rp.name = p.name;
            rp.lastUpdate = networkSteadyNow();
            if (isNew) hooks.playerJoinHandler(p.id, p.name);
            if (isNew) sendLeaderboardToNewcomer(*this, p.id);
            return;
        }
        case PKT_PLAYER_LEAVE: {
            PktPlayerLeave p;
            if (decodePlayerLeave(b, p)) remotePlayers.erase(p.id);
            return;
        }
        case PKT_WORLD_SYNC: {
            PktWorldSync p;
            if (!decodeWorldSync(b, p)) return;
            // A host of another build is left at once.
            if (p.protocol != NET_PROTOCOL_VERSION) {
                const std::string reason = protocolMismatchReason(p.protocol, NET_PROTOCOL_VERSION);
                std::printf("Network: left the host \xE2\x80\x94 %s\n", reason.c_str());
                std::fflush(stdout);
                leaveHost();
                hooks.kickHandler(reason);
                return;
            }
            localId = p.playerId;
            hooks.worldSyncHandler(p);
            return;
        }
        case PKT_NPC_SNAPSHOT_TYPE: {
            PktNpcSnapshots p;
            if (decodeNpcSnapshots(b, p)) hooks.npcSnapshotHandler(p.npcs);
            return;
        }
        case PKT_NPC_DAMAGE: {
            PktNpcDamage p;
            if (decodeNpcDamage(b, p)) hooks.npcDamageHandler(p.npc, p.damage, p.attacker);
            return;
        }
        case PKT_PLAYER_DAMAGE: {
            PktPlayerDamage p;
            if (decodePlayerDamage(b, p)) hooks.playerDamageHandler(p.target, p.damage, p.attacker);
            return;
        }
        case PKT_CIRCUIT_COMMAND: {
            PktCircuitCommand p;
            if (decodeCircuitCommand(b, p)) hooks.circuitCommandHandler(0, p);
            return;
        }
        case PKT_WEATHER: {
            PktWeather p;
            if (decodeWeatherPkt(b, p)) hooks.weatherHandler(p.weather);
            return;
        }
        case PKT_SEASON: {
            PktSeason p;
            if (decodeSeasonPkt(b, p)) hooks.seasonHandler(p.season, p.day);
            return;
        }
        case PKT_EQUIPMENT: {
            PktEquipmentSync p;
            if (!decodeEquipmentSync(b, p)) return;
            applyEquipment(p);
            return;
        }
        case PKT_PLAYER_ACTION: {
            PktPlayerAction p;
            if (decodePlayerAction(b, p)) hooks.playerActionHandler(p);
            return;
        }
        case PKT_HOLOGRAM_SYNC: {
            PktHologramSync p;
            if (decodeHologram(b, p)) hooks.hologramHandler(p);
            return;
        }
        case PKT_TRADE_OFFER: {
            PktTradeOffer p;
            if (decodeTradeOffer(b, p)) hooks.tradeOfferHandler(p);
            return;
        }
        case PKT_TRADE_RESPONSE: {
            PktTradeResponse p;
            if (decodeTradeResponse(b, p)) hooks.tradeResponseHandler(p);
            return;
        }
        case PKT_CIRCUIT_STATE: {
            PktBlob p;
            if (decodeCircuitStatePkt(b, p)) hooks.circuitStateHandler(p.bytes);
            return;
        }
        case PKT_ACHIEVEMENT: {
            PktAchievement p;
            if (decodeAchievement(b, p)) hooks.achievementHandler(p.id, p.achievement);
            return;
        }
        case PKT_FISHING_EVENT: {
            PktFishingEvent p;
            if (decodeFishingEventPkt(b, p)) hooks.fishingHandler(data, PKT_FISHING_EVENT_BYTES);
            return;
        }
        case PKT_EMOTE: {
            PktEmote p;
            if (decodeEmote(b, p)) hooks.emoteHandler(p.id, p.emote);
            return;
        }
        case PKT_PROJECTILE_SPAWN: {
            PktProjectileSpawn p;
            if (decodeProjectile(b, p)) hooks.projectileHandler(p);
            return;
        }
        case PKT_STATS: {
            PktPlayerStats p;
            if (decodePlayerStats(b, p)) hooks.playerStatsHandler(p);
            return;
        }
        case PKT_INVENTORY: {
            PktRelay p;
            if (decodeRelay(b, p)) hooks.relayHandler(p.sender, p.payload);
            return;
        }
        case PKT_GAME_EVENT: {
            PktText p;
            // The host's own lines ("[name] " in front of a player's) are a
            // little longer than a player's; past that nothing is drawn.
            if (!decodeGameEvent(b, p)) return;
            if (p.text.starts_with("MOD:")) {
                if (p.text.size() > MOD_EVENT_MAX) return;
            } else {
                p.text = cutText(p.text.substr(0, 4 * HOST_NOTICE_MAX), HOST_NOTICE_MAX);
                if (p.text.empty()) return;
            }
            hooks.gameEventHandler(p.text);
            return;
        }
        case PKT_NPC_SPAWN: {
            PktNpcSpawn p;
            if (decodeNpcSpawn(b, p)) hooks.npcSpawnHandler(p);
            return;
        }
        case PKT_NPC_KILLED: {
            PktNpcKilled p;
            if (decodeNpcKilled(b, p)) hooks.npcKilledHandler(p.id);
            return;
        }
        case PKT_DAY_TIME: {
            PktDayTime p;
            if (decodeDayTimePkt(b, p)) hooks.dayTimeHandler(p.time);
            return;
        }
        case PKT_MOD_LIST: {
            PktNameList p;
            if (decodeNameList(PKT_MOD_LIST, b, p)) hooks.modListHandler(p.names);
            return;
        }
        case PKT_QUEST_SYNC: {
            PktQuestSync p;
            if (decodeQuestSync(b, p) && limitQuestSync(p))
                hooks.questSyncHandler(p.id, p.giver, p.status, p.step, p.progress);
            return;
        }
        case PKT_LEADERBOARD_DATA: {
            PktBlob p;
            if (decodeLeaderboardData(b, p)) g_leaderboardSteps.arrived(p.bytes);
            return;
        }
        case PKT_CHUNK_DATA: {
            PktChunkData p;
            if (decodeChunkData(b, p)) hooks.chunkDataHandler(p);
            return;
        }
        case PKT_PROTECTION_COPY: {
            PktProtectionCopy p;
            if (decodeProtectionCopy(b, p)) hooks.protectionCopyHandler(p);
            return;
        }
        case PKT_HOST_REPLY: {
            PktText p;
            if (decodeTextPkt(PKT_HOST_REPLY, b, p)) hooks.hostReplyHandler(p.text);
            return;
        }
        case PKT_PLACE_REFUSED: {
            PktPlaceRefused p;
            if (decodePlaceRefused(b, p)) hooks.placeRefusedHandler(p);
            return;
        }
        default:
            return;  // 3, and what only a client writes (34, 36, 40, a hello)
    }
}
