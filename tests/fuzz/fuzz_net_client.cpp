// Any bytes as a packet from the host, handled by a joined endpoint with every
// handler slot installed: nothing crashes and each handler gets only values
// the packet really held.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include <enet/enet.h>

#include "net/network.h"
#include "net/text_limits.h"

namespace {

// Each value alone: a sum of finite floats may overflow to infinity.
void finite(std::initializer_list<float> values) {
    for (float f : values)
        if (!std::isfinite(f)) std::abort();
}

struct Client {
    Network net;
    ENetPeer peer{};
    Client() {
        net.serverPeer = &peer;
        net.hooks.npcSnapshotHandler = [](const std::vector<NpcSnapshot>& v) {
            for (const NpcSnapshot& s : v) finite({s.x, s.y, s.z, s.yaw, s.hp});
        };
        net.hooks.npcDamageHandler = [](uint32_t, float d, uint32_t) {
            if (!(d >= 0.0f && d <= PKT_MAX_DAMAGE)) std::abort();
        };
        net.hooks.playerDamageHandler = net.hooks.npcDamageHandler;
        net.hooks.hologramHandler = [](const PktHologramSync& h) {
            if (h.text.size() > HOLOGRAM_TEXT_BYTES - 1) std::abort();
        };
        net.hooks.tradeOfferHandler = [](const PktTradeOffer& t) {
            if (t.state > TRADE_STATE_LAST) std::abort();
        };
        net.hooks.playerActionHandler = [](const PktPlayerAction& a) {
            if (a.action > ACTION_CAUGHT) std::abort();
        };
        net.hooks.chatHandler = [](const PktChat& c) {
            if (c.sender.size() > PLAYER_NAME_MAX || c.target.size() > CHAT_TARGET_MAX || c.text.size() > CHAT_TEXT_MAX ||
                c.text.empty() || c.channel >= PKT_CHAT_CHANNELS)
                std::abort();
        };
        net.hooks.worldSyncHandler = [](const PktWorldSync& w) { finite({w.spawnX, w.spawnY, w.spawnZ}); };
        net.hooks.circuitStateHandler = [](const std::vector<uint8_t>&) {};
        net.hooks.gameEventHandler = [](const std::string&) {};
        net.hooks.modListHandler = [](const std::vector<std::string>& m) {
            for (const auto& s : m)
                if (s.empty()) std::abort();
        };
        net.hooks.questSyncHandler = [](uint32_t, const std::string&, uint8_t, uint8_t, const std::vector<uint16_t>&) {};
        net.hooks.chunkDataHandler = [](const PktChunkData&) {};
        net.hooks.protectionCopyHandler = [](const PktProtectionCopy&) {};
        net.hooks.relayHandler = [](uint32_t, const std::vector<uint8_t>&) {};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client c;
    c.net.handlePacket(&c.peer, data, size);
    // The host's departure is an event, never a packet, except a world sync
    // of another protocol: a host of another build is left at once.
    if (c.net.serverPeer != &c.peer) {
        if (size == 0 || data[0] != PKT_WORLD_SYNC) std::abort();
        c.net.serverPeer = &c.peer;
    }
    if (c.net.remotePlayers.size() > 100000) c.net.remotePlayers.clear();
    return 0;
}
