// The local player's events. Each hides the endpoint's role from its caller:
// joined, the event goes to the host; hosting, to the others and to this
// machine's own handler, so the host sees its own event as the clients do;
// offline, nothing happens.
#include <algorithm>
#include <cstring>

#include "net/network.h"

void Network::sendNpcDamage(uint32_t npcIndex, float damage) {
    if (!inMultiplayer()) return;
    const Bytes p = encodeNpcDamage({npcIndex, damage, localId});
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    hooks.npcDamageHandler(npcIndex, damage, 0);
    broadcast(p.data(), p.size(), true);
}

void Network::sendPlayerDamage(uint32_t targetId, float damage) {
    if (!inMultiplayer()) return;
    const Bytes p = encodePlayerDamage({targetId, damage, localId});
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    // The host's own handler reads 0xFFFFFFFF as its own player's hit.
    hooks.playerDamageHandler(targetId, damage, 0xFFFFFFFFu);
    broadcast(p.data(), p.size(), true);
}

void Network::sendPlayerAction(uint32_t targetId, PlayerActionType action) {
    if (!inMultiplayer()) return;
    const PktPlayerAction a{localId, targetId, static_cast<uint8_t>(action)};
    const Bytes p = encodePlayerAction(a);
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    sendToPeer(targetId, p.data(), p.size(), true);
    hooks.playerActionHandler(a);
}

void Network::sendTradeOffer(const PktTradeOffer& offer) {
    if (!inMultiplayer()) return;
    const Bytes p = encodeTradeOffer(offer);
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    sendToPeer(offer.to, p.data(), p.size(), true);
    if (offer.state != 0 && offer.from != offer.to) sendToPeer(offer.from, p.data(), p.size(), true);
    hooks.tradeOfferHandler(offer);
}

void Network::sendAchievementUnlock(uint8_t achievement) {
    if (!inMultiplayer()) return;
    const Bytes p = encodeAchievement({localId, achievement});
    if (isJoined()) {
        // The host's echo brings it back to this machine's handler.
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    broadcast(p.data(), p.size(), true);
    hooks.achievementHandler(localId, achievement);
}

void Network::sendEmote(uint8_t emote) {
    if (!inMultiplayer()) return;
    const Bytes p = encodeEmote({localId, emote});
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), false);
        return;
    }
    broadcast(p.data(), p.size(), false);
    hooks.emoteHandler(localId, emote);
}

void Network::sendProjectileSpawn(const PktProjectileSpawn& shot) {
    if (!inMultiplayer()) return;
    const Bytes p = encodeProjectile(shot);
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    broadcast(p.data(), p.size(), true);
    hooks.projectileHandler(shot);
}

void Network::broadcastGameEvent(const std::string& text) {
    if (!inMultiplayer()) return;
    const Bytes p = encodeGameEvent(text);
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    broadcast(p.data(), p.size(), true);
    hooks.gameEventHandler(text);
}

void Network::sendHologramSync(float x, float y, float z, const std::string& text) {
    if (!inMultiplayer()) return;
    PktHologramSync h{x, y, z, text.substr(0, std::min<size_t>(text.size(), HOLOGRAM_TEXT_BYTES - 1))};
    // What goes on the wire stops at the first 0 byte; the host's own copy too.
    h.text = h.text.c_str();
    const Bytes p = encodeHologram(h);
    if (isJoined()) {
        sendPacket(serverPeer, p.data(), p.size(), true);
        return;
    }
    hooks.hologramHandler(h);
    broadcast(p.data(), p.size(), true);
}
