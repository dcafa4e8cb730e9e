#pragma once
#include <cstdint>

#include "world/item_type.h"

// What kind of thing an item is; 1-15 can be worn or wielded.
enum ItemCategory : uint8_t {
    CAT_NONE = 0,
    CAT_SWORD = 1,
    CAT_PICKAXE = 2,
    CAT_AXE = 3,
    CAT_SHOVEL = 4,
    CAT_BOW = 5,
    CAT_WAND = 6,
    CAT_HAMMER = 7,
    CAT_HELMET = 8,
    CAT_CHEST = 9,
    CAT_LEGGINGS = 10,
    CAT_BOOTS = 11,
    CAT_GLOVES = 12,
    CAT_BACK = 13,  // wings, oxygen tank
    CAT_HAT = 14,
    CAT_SHIELD = 15,
    CAT_CONSUMABLE = 16,
    CAT_MATERIAL = 17,
    CAT_HERB = 18,
    CAT_MISC = 19,
};
constexpr int ITEM_CATEGORY_COUNT = 20;

// The fixed stats of one item kind. Fields not set by a table row keep these
// defaults; the multipliers default to 1 so that an item without them changes
// nothing when the equipment multiplies them in.
struct ItemDef {
    const char* name = nullptr;  // null only for the unused value 149
    uint8_t tier = 0;            // 0-6, index into TIER_NAMES / TIER_COLORS
    ItemCategory category = CAT_NONE;
    int32_t combatLevelReq = 0;
    int32_t toolLevelReq = 0;
    float meleeDamage = 0.0f;
    float rangedDamage = 0.0f;
    float magicDamage = 0.0f;
    float attackSpeedMult = 1.0f;
    float armor = 0.0f;
    float dodge = 0.0f;  // chance as a fraction
    float block = 0.0f;  // chance as a fraction
    float miningSpeedMult = 1.0f;
    float woodcuttingSpeedMult = 1.0f;
    float forgingQuality = 0.0f;
    float healHP = 0.0f;
    float restoreMana = 0.0f;
    int32_t sprite = 0;  // item atlas icon id; 0 = no icon
    uint8_t badge = 0;   // highlight bits 1, 2, 4, 8 for slots without a badge of their own
};

// One definition per item value, in value order: ITEM_DEFS[v] describes value v.
extern const ItemDef ITEM_DEFS[ITEM_TYPE_COUNT];

// Definition of any value; values outside 0-176 get the all-default definition.
const ItemDef& itemDef(int v);
// Display name of any value; "" for 149 and for values outside 0-176.
const char* itemName(int v);

// Material tiers 0-6 (tier 0 has an empty name).
constexpr int TIER_COUNT = 7;
extern const char* const TIER_NAMES[TIER_COUNT];
extern const float TIER_COLORS[TIER_COUNT][3];

// Enchantment kinds as stored in an item instance.
enum EnchantType : uint8_t {
    ENCHANT_NONE = 0,
    ENCHANT_SHARP = 1,
    ENCHANT_SWIFT = 2,
    ENCHANT_FORTIFY = 3,
    ENCHANT_RADIANT = 4,
    ENCHANT_VENOM = 5,
};
constexpr int ENCHANT_TYPE_COUNT = 6;
extern const char* const ENCHANT_TYPE_NAMES[ENCHANT_TYPE_COUNT];
extern const float ENCHANT_TYPE_COLORS[ENCHANT_TYPE_COUNT][3];
