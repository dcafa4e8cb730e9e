#include "net/player_packets.h"

#include <algorithm>
#include <cstring>

#include "net/network.h"
#include "net/wire_bytes.h"

namespace {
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

std::array<uint8_t, PKT_STATS_BYTES> encodeStats(uint32_t playerId, const StatsPacketValues& s) {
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
    if (!net.inMultiplayer()) return false;
    net.sendToOthers(data, length, false);
    return true;
}

std::array<uint8_t, PKT_PROJECTILE_SPAWN_BYTES> encodeProjectileSpawn(const PktProjectileSpawn& s) {
    std::array<uint8_t, PKT_PROJECTILE_SPAWN_BYTES> p{};
    p[0] = PKT_PROJECTILE_SPAWN;
    putU32(&p[1], s.shooter);
    const float f[6] = {s.x, s.y, s.z, s.vx, s.vy, s.vz};
    for (int i = 0; i < 6; ++i) putF32(&p[5 + 4 * i], f[i]);
    p[29] = s.type;
    putF32(&p[30], s.damage);
    putF32(&p[34], s.param);
    return p;
}

bool readProjectileSpawn(const uint8_t* data, size_t length, PktProjectileSpawn& s) {
    if (!data || length < PKT_PROJECTILE_SPAWN_BYTES || data[0] != PKT_PROJECTILE_SPAWN) return false;
    s.shooter = getU32(&data[1]);
    float* f[6] = {&s.x, &s.y, &s.z, &s.vx, &s.vy, &s.vz};
    for (int i = 0; i < 6; ++i) *f[i] = getF32(&data[5 + 4 * i]);
    s.type = data[29];
    s.damage = getF32(&data[30]);
    s.param = getF32(&data[34]);
    return true;
}

std::array<uint8_t, PKT_HOLOGRAM_SYNC_BYTES> encodeHologramSync(float x, float y, float z, const std::string& text) {
    std::array<uint8_t, PKT_HOLOGRAM_SYNC_BYTES> p{};
    p[0] = PKT_HOLOGRAM_SYNC;
    putF32(&p[1], x);
    putF32(&p[5], y);
    putF32(&p[9], z);
    std::memcpy(&p[13], text.data(), std::min(text.size(), HOLOGRAM_TEXT_BYTES - 1));
    return p;
}
