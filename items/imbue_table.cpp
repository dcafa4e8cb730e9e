/*
 * Lists the imbue effects as constant rows, each pairing one bit with its display text, the kind
 * of item it suits and the gem it takes.
 */
#include "items/imbue_table.h"

#include "world/item_type.h"

// Row order and bits go together: row 5, AntiPoison, has bit 1 << 5 = 32. Exchange offers save an
// item's imbue bits as a plain number, so moving an effect to another bit would change what saved
// items have. The bytes \xC3\x97 are the multiplication sign in UTF-8.
const ImbueRow IMBUE_TABLE[IMBUE_COUNT] = {
    {1u << 0, "Poison", "Attacks apply poison DOT", 1, IT_RUBY},
    {1u << 1, "Flame", "Attacks ignite the target", 1, IT_RUBY},
    {1u << 2, "Lifesteal", "Heal 10% of melee damage dealt", 1, IT_RUBY},
    {1u << 3, "Sharpness", "+25% melee damage", 1, IT_RUBY},
    {1u << 4, "Swiftblade", "+20% attack speed", 1, IT_RUBY},
    {1u << 5, "AntiPoison", "Immune to poison", 9, IT_EMERALD},
    {1u << 6, "FireGuard", "Halve fire damage taken", 9, IT_EMERALD},
    {1u << 7, "Thorns", "Reflect 15% melee dmg back", 9, IT_EMERALD},
    {1u << 8, "Fortify", "+20% armor bonus", 9, IT_EMERALD},
    {1u << 9, "Regeneration", "Slowly regenerate HP", 9, IT_EMERALD},
    {1u << 10, "Double Jump", "Allows a second mid-air jump", 11, IT_SAPPHIRE},
    {1u << 11, "Swift", "+15% movement speed", 11, IT_SAPPHIRE},
    {1u << 12, "Featherfall", "No fall damage", 11, IT_SAPPHIRE},
    {1u << 13, "Waterwalk", "Walk on water surface", 11, IT_SAPPHIRE},
    {1u << 14, "Sprint", "Burst of 3\xC3\x97 speed briefly", 11, IT_SAPPHIRE},
    {1u << 15, "Lucky Blow", "10% chance for 3\xC3\x97 damage", 0, IT_AMETHYST},
    {1u << 16, "Soulbound", "Kept in inventory on death", 0, IT_AMETHYST},
    {1u << 17, "XP Boost", "+10% XP from all sources", 0, IT_AMETHYST},
    {1u << 18, "Auto-Loot", "Auto-collect nearby item drops", 0, IT_AMETHYST},
    {1u << 19, "Vampiric", "Lifesteal + out-of-combat regen", 0, IT_DIAMOND},
};
