#include "net/player_packets.h"

#include <cstring>

#include "net/network.h"

namespace {
void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void putF32(uint8_t* p, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    putU32(p, u);
}
uint8_t* putSlot(uint8_t* p, const ItemStack& s) {
    putU16(p, static_cast<uint16_t>(s.item));
    putU16(p + 2, static_cast<uint16_t>(static_cast<uint32_t>(s.count) & 0xFFFF));
    return p + 4;
}
}  // namespace

std::array<uint8_t, PKT_EQUIPMENT_BYTES> encodeEquipment(uint32_t playerId, const ArmorLook& look) {
    std::array<uint8_t, PKT_EQUIPMENT_BYTES> p{};
    p[0] = PKT_EQUIPMENT;
    putU32(&p[1], playerId);
    for (int i = 0; i < 5; ++i) {
        p[5 + 4 * i] = look.worn[i];
        std::memcpy(&p[6 + 4 * i], look.rgb[i], 3);
    }
    p[25] = look.wings;
    return p;
}

std::array<uint8_t, PKT_STATS_BYTES> encodeStats(uint32_t playerId, const StatsLine& s) {
    std::array<uint8_t, PKT_STATS_BYTES> p{};
    p[0] = PKT_STATS;
    putU32(&p[1], playerId);
    putF32(&p[5], s.hp);
    putF32(&p[9], s.maxHp);
    putF32(&p[13], s.mana);
    putF32(&p[17], s.maxMana);
    putU16(&p[21], static_cast<uint16_t>(static_cast<uint32_t>(s.totalLevel) & 0xFFFF));
    return p;
}

std::array<uint8_t, PKT_INVENTORY_BYTES> encodeInventory(uint32_t playerId, const ItemStack (&hotbar)[9],
                                                         const ItemStack (&bag)[36]) {
    std::array<uint8_t, PKT_INVENTORY_BYTES> p{};
    p[0] = PKT_INVENTORY;
    putU32(&p[1], playerId);
    p[5] = 9;
    uint8_t* q = &p[6];
    for (const ItemStack& s : hotbar) q = putSlot(q, s);
    *q++ = 36;
    for (const ItemStack& s : bag) q = putSlot(q, s);
    return p;
}

bool sendUnreliableToOtherPlayers(const uint8_t* data, size_t length) {
    Network& net = Network::get();
    ENetHost* host = net.isJoined() ? net.clientHost : net.isHosting() ? net.serverHost : nullptr;
    if (!host) return false;
    ENetPacket* pkt = enet_packet_create(data, length, 0);
    if (!pkt) return false;
    if (net.isJoined()) {
        if (enet_peer_send(net.serverPeer, 0, pkt) != 0) {
            enet_packet_destroy(pkt);
            return false;
        }
    } else {
        enet_host_broadcast(host, 0, pkt);
    }
    enet_host_flush(host);
    return true;
}
