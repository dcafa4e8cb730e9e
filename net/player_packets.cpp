/*
 * Turns a player's look, stats, inventory, shots and hologram texts into packets of fixed size.
 * Each encoder hands a filled record to the catalogue's encoder, and wire::fixed gives the bytes
 * back as an array of the type's declared size. Encoding sends nothing;
 * sendUnreliableToOtherPlayers takes finished bytes.
 */
#include "net/player_packets.h"

#include "net/network.h"
#include "net/packets.h"
#include "net/wire_fields.h"

namespace {
// A block sends item 0, the count its low 16 bits.
TradeSlot slotOf(const ItemStack& s) {
    return {static_cast<uint16_t>(s.item), static_cast<uint16_t>(static_cast<uint32_t>(s.count) & 0xFFFF)};
}
}  // namespace

std::array<uint8_t, PKT_EQUIPMENT_BYTES> encodeEquipment(uint32_t playerId, const ArmorLook& look) {
    PktEquipmentSync e;
    e.id = playerId;
    // Pieces are matched by index, so ArmorLook's order is the wire order; type, id, five pieces
    // of 4 bytes and the wings make 1 + 4 + 20 + 1 = 26.
    for (size_t i = 0; i < e.pieces.size(); ++i)
        e.pieces[i] = {look.worn[i], look.rgb[i][0], look.rgb[i][1], look.rgb[i][2]};
    e.back = look.wings;
    return wire::fixed<PKT_EQUIPMENT_BYTES>(encodeEquipmentSync(e));
}

std::array<uint8_t, PKT_STATS_BYTES> encodeStats(uint32_t playerId, const StatsPacketValues& s) {
    // Keeps the low 16 bits, so a total of 65537 goes out as 1.
    const auto level = static_cast<uint16_t>(static_cast<uint32_t>(s.totalLevel) & 0xFFFF);
    return wire::fixed<PKT_STATS_BYTES>(encodePlayerStats({playerId, s.hp, s.maxHp, s.mana, s.maxMana, level}));
}

std::array<uint8_t, PKT_INVENTORY_BYTES> encodeInventory(uint32_t playerId, const ItemStack (&hotbar)[9],
                                                         const ItemStack (&bag)[36]) {
    PktInventory p;
    p.id = playerId;
    for (size_t i = 0; i < p.hotbar.size(); ++i) p.hotbar[i] = slotOf(hotbar[i]);
    for (size_t i = 0; i < p.bag.size(); ++i) p.bag[i] = slotOf(bag[i]);
    return wire::fixed<PKT_INVENTORY_BYTES>(encodeInventoryPkt(p));
}

bool sendUnreliableToOtherPlayers(const uint8_t* data, size_t length) {
    Network& net = Network::get();
    if (!net.inMultiplayer()) return false;
    // True means the bytes were handed over, not that they arrived.
    net.sendToOthers(data, length, false);
    return true;
}

std::array<uint8_t, PKT_PROJECTILE_SPAWN_BYTES> encodeProjectileSpawn(const PktProjectileSpawn& s) {
    return wire::fixed<PKT_PROJECTILE_SPAWN_BYTES>(encodeProjectile(s));
}

bool readProjectileSpawn(const uint8_t* data, size_t length, PktProjectileSpawn& s) {
    // Null is tested before the span is built, and returns false with s unchanged.
    return data && decodeProjectile(ByteSpan(data, length), s);
}

std::array<uint8_t, PKT_HOLOGRAM_SYNC_BYTES> encodeHologramSync(float x, float y, float z, const std::string& text) {
    return wire::fixed<PKT_HOLOGRAM_SYNC_BYTES>(encodeHologram({x, y, z, text}));
}
