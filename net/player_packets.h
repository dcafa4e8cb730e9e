#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "items/item_stack.h"
#include "items/upkeep/worn_items.h"

// What a player tells the others about itself at fixed intervals: the worn
// armour's look (type 17), health and mana (type 27) and what it carries
// (type 28). Little-endian throughout.
constexpr uint8_t PKT_EQUIPMENT = 17;
constexpr uint8_t PKT_STATS = 27;
constexpr uint8_t PKT_INVENTORY = 28;
constexpr size_t PKT_EQUIPMENT_BYTES = 26;
constexpr size_t PKT_STATS_BYTES = 23;
constexpr size_t PKT_INVENTORY_BYTES = 187;

// Type, player id, then {worn, r, g, b} for HEAD, CHEST, LEGS, FEET, HANDS
// and the wings flag.
std::array<uint8_t, PKT_EQUIPMENT_BYTES> encodeEquipment(uint32_t playerId, const ArmorLook& look);

// What a stats packet carries (a name of its own: the stats panel has its own line type).
struct StatsPacketValues {
    float hp = 0.0f, maxHp = 0.0f, mana = 0.0f, maxMana = 0.0f;
    int totalLevel = 0;
};
// Type, player id, four floats and the total level's low 16 bits.
std::array<uint8_t, PKT_STATS_BYTES> encodeStats(uint32_t playerId, const StatsPacketValues& s);

// Type, player id, 9, the nine hotbar slots, 36, the 36 bag slots; each
// slot {u16 item, u16 count}: a block sends item 0, the count its low 16 bits.
std::array<uint8_t, PKT_INVENTORY_BYTES> encodeInventory(uint32_t playerId, const ItemStack (&hotbar)[9],
                                                         const ItemStack (&bag)[36]);

// Unreliable on channel 0: to the host when joined, to every peer when
// hosting. False when nothing was sent.
bool sendUnreliableToOtherPlayers(const uint8_t* data, size_t length);

// A shot a player fired (type 26): the type, the shooter's id, the start
// x, y, z, the velocity vx, vy, vz, the projectile type as one byte, then
// its damage and its charge.
constexpr uint8_t PKT_PROJECTILE_SPAWN = 26;
constexpr size_t PKT_PROJECTILE_SPAWN_BYTES = 38;
struct PktProjectileSpawn {
    uint32_t shooter = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    uint8_t type = 0;
    float damage = 0.0f, param = 0.0f;
    bool operator==(const PktProjectileSpawn&) const = default;
};
std::array<uint8_t, PKT_PROJECTILE_SPAWN_BYTES> encodeProjectileSpawn(const PktProjectileSpawn& s);
// False when too short or of another type.
bool readProjectileSpawn(const uint8_t* data, size_t length, PktProjectileSpawn& s);

// A floating text a player placed (type 19): the type, x, y, z, then the
// text in 32 bytes, at most 31 of them used, so the last byte is always 0.
constexpr uint8_t PKT_HOLOGRAM_SYNC = 19;
constexpr size_t PKT_HOLOGRAM_SYNC_BYTES = 45;
constexpr size_t HOLOGRAM_TEXT_BYTES = 32;
std::array<uint8_t, PKT_HOLOGRAM_SYNC_BYTES> encodeHologramSync(float x, float y, float z, const std::string& text);
