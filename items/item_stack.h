#pragma once
#include <cstdint>

#include "world/block_type.h"
#include "world/item_type.h"

// One enchantment on an item: its kind (EnchantType) and level.
struct Enchant {
    uint8_t type = 0;
    int32_t level = 0;
    bool operator==(const Enchant&) const = default;
};

constexpr int MAX_ENCHANTS = 3;
constexpr int MAX_GEMS = 4;
constexpr int SPELL_NAME_LEN = 48;  // including the terminating NUL

constexpr int BLOCK_STACK_CAP = 64;
constexpr int ITEM_STACK_CAP = 64;
constexpr int COIN_STACK_CAP = 2000000000;

// How many of a kind one slot holds: 64, or two billion coins.
int stackCap(BlockType block, ItemType item);

// A stack in any slot the player carries things in: the bag, the crafting
// grid and its output, the cursor, the hotbar and the creative hand. It holds
// a block or an item, never both, and it is empty when it holds neither or
// its count is below 1. Besides the kind and count it carries everything that
// makes one item different from another of its kind (scroll level, loot
// badge, upgrades, imbues, enchantments, socketed gems and spell name), so
// nothing is lost as it moves between slots.
struct ItemStack {
    BlockType block = B_AIR;
    int32_t count = 0;
    ItemType item = IT_NONE;
    int32_t data = 0;   // enchant level of an ENCHANT SCROLL
    uint8_t badge = 0;  // loot highlight bits
    uint8_t gems[MAX_GEMS] = {};
    int32_t gemCount = 0;
    char spellName[SPELL_NAME_LEN] = {};
    int32_t upgradeLevel = 0;
    uint32_t imbueBits = 0;
    Enchant enchants[MAX_ENCHANTS] = {};

    bool empty() const { return count < 1 || (block == B_AIR && item == IT_NONE); }
    void clear() { *this = ItemStack{}; }
    // Anything beyond kind and count that must travel with the stack.
    bool hasExtras() const;
    // Same kind and the same extras: the two may share one stack.
    bool stacksWith(const ItemStack& o) const;
    int cap() const { return stackCap(block, item); }
};

// The bag's slots, the grid and the cursor, and the hotbar's slots, are the
// same record so that a stack moves between them whole.
using BagSlot = ItemStack;
using HotbarSlot = ItemStack;

// One item with its upgrades: the anvil, enchanting-table and equipment slots.
struct ItemInstance {
    ItemType item = IT_NONE;
    int32_t count = 0;
    int32_t upgradeLevel = 0;
    uint32_t imbueBits = 0;
    Enchant enchants[MAX_ENCHANTS] = {};
    uint8_t gems[MAX_GEMS] = {};
    int32_t gemCount = 0;
    char spellName[SPELL_NAME_LEN] = {};
    uint8_t badge = 0;  // the loot highlight the stack had, given back with it

    bool filled() const { return item != IT_NONE && count > 0; }
    // Every field 0, then count 1.
    void reset() {
        *this = ItemInstance{};
        count = 1;
    }
};

// Converting keeps every upgrade and the loot badge; a stack's scroll level
// has no place in an instance and is dropped only by instanceOf.
ItemInstance instanceOf(const ItemStack& s);
ItemStack stackOf(const ItemInstance& inst);

// Copies a spell name, always NUL-terminated, cut to fit.
void setSpellName(char (&dst)[SPELL_NAME_LEN], const char* src);

// The right button on a slot. With a stack on the cursor, one of it goes onto
// an empty slot or onto a stack it may share; with an empty cursor, the larger
// half of the slot goes to the cursor. Counts stay whole.
void placeOneFromCursor(ItemStack& cursor, ItemStack& slot);
void splitToCursor(ItemStack& cursor, ItemStack& slot);
