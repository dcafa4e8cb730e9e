#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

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

struct StatsLine {
    float hp = 0.0f, maxHp = 0.0f, mana = 0.0f, maxMana = 0.0f;
    int totalLevel = 0;
};
// Type, player id, four floats and the total level's low 16 bits.
std::array<uint8_t, PKT_STATS_BYTES> encodeStats(uint32_t playerId, const StatsLine& s);

// Type, player id, 9, the nine hotbar slots, 36, the 36 bag slots; each
// slot {u16 item, u16 count}: a block sends item 0, the count its low 16 bits.
std::array<uint8_t, PKT_INVENTORY_BYTES> encodeInventory(uint32_t playerId, const ItemStack (&hotbar)[9],
                                                         const ItemStack (&bag)[36]);

// Unreliable on channel 0: to the host when joined, to every peer when
// hosting. False when nothing was sent.
bool sendUnreliableToOtherPlayers(const uint8_t* data, size_t length);
