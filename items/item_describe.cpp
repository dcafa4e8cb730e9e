// Item descriptions, slot tooltips and short counts.
#include "items/item_describe.h"

#include <cstdio>

#include "items/imbue_table.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

namespace {

std::string num(int v) { return std::to_string(v); }

// Built-in names come from the table; mod blocks and holes read "Block".
std::string blockLabel(BlockType b) {
    // The bound is tested first because it guards the index; a null entry then falls through to
    // the fallback.
    if (b < BUILTIN_BLOCK_COUNT && Inventory::BLOCK_NAMES[b]) return Inventory::BLOCK_NAMES[b];
    return "Block";
}

}  // namespace

const char* romanNumeral(int n) {
    static const char* const R[] = {"", "I", "II", "III", "IV", "V"};
    // Numbers outside 1-5 give "" and so never reach past the end of the table.
    return n >= 1 && n <= 5 ? R[n] : "";
}

std::string formatItemStats(int item, uint32_t imbueBits) {
    if (item <= 0 || item >= ITEM_TYPE_COUNT) return "";
    const ItemDef& d = itemDef(item);
    // Value 149 lies inside the range but has a null name, and building a std::string from null is
    // undefined.
    if (!d.name) return "";
    std::string t = d.name;
    // Tier 0 gets no line since its name is empty; the upper bound guards TIER_NAMES.
    if (d.tier != 0 && d.tier < TIER_COUNT) t += std::string("\nTier: ") + TIER_NAMES[d.tier];
    // The casts cut towards zero, so a stat of 4.9 reads +4.
    if (d.meleeDamage > 0) t += "\nMelee Damage: +" + num(static_cast<int>(d.meleeDamage));
    if (d.rangedDamage > 0) t += "\nRanged Damage: +" + num(static_cast<int>(d.rangedDamage));
    if (d.magicDamage > 0) t += "\nMagic Damage: +" + num(static_cast<int>(d.magicDamage));
    if (d.armor > 0) t += "\nArmor: +" + num(static_cast<int>(d.armor));
    // Dodge and block are stored as fractions: 0.25 reads +25%.
    if (d.dodge > 0) t += "\nDodge: +" + num(static_cast<int>(d.dodge * 100.0f)) + "%";
    if (d.block > 0) t += "\nBlock: +" + num(static_cast<int>(d.block * 100.0f)) + "%";
    if (d.healHP > 0) t += "\nHeals: " + num(static_cast<int>(d.healHP)) + " HP";
    if (d.restoreMana > 0) t += "\nRestores: " + num(static_cast<int>(d.restoreMana)) + " Mana";
    // Multipliers of 1.05 or less get no line, so the default 1 stays silent; 1.5 reads +50%.
    if (d.miningSpeedMult > 1.05f)
        t += "\nMining Speed: +" + num(static_cast<int>((d.miningSpeedMult - 1.0f) * 100.0f)) + "%";
    if (d.woodcuttingSpeedMult > 1.05f)
        t += "\nWoodcutting: +" + num(static_cast<int>((d.woodcuttingSpeedMult - 1.0f) * 100.0f)) + "%";
    if (d.forgingQuality > 0) t += "\nForging Qual: +" + num(static_cast<int>(d.forgingQuality * 100.0f)) + "%";
    // The heading depends on the bits alone, and each table row whose bit is set then adds its own
    // line.
    if (imbueBits != 0) {
        t += "\n--- IMBUE EFFECTS ---";
        for (const ImbueRow& r : IMBUE_TABLE)
            if (imbueBits & r.bit) t += std::string("\n* ") + r.name + ": " + r.description;
    }
    return t;
}

// Below ten of a unit one decimal is shown, rounded by printf: 1500 gives 1.5k and 9999 gives
// 10.0k. Larger k and M counts use integer division, which cuts, so 999999 reads 999k and does not
// become 1000k.
std::string formatCount(int n) {
    char buf[32];
    const float f = static_cast<float>(n);
    if (n < 1000)
        std::snprintf(buf, sizeof buf, "%d", n);
    else if (n < 10000)
        std::snprintf(buf, sizeof buf, "%.1fk", f * 0.001f);
    else if (n < 1000000)
        std::snprintf(buf, sizeof buf, "%dk", n / 1000);
    else if (n < 10000000)
        std::snprintf(buf, sizeof buf, "%.1fM", f * 0.000001f);
    else if (n < 1000000000)
        std::snprintf(buf, sizeof buf, "%dM", n / 1000000);
    else
        std::snprintf(buf, sizeof buf, "%.1fB", f * 0.000000001f);
    return buf;
}

std::string PlayerInventory::getTooltip(const BagSlot& s) const {
    if (s.block != B_AIR) {
        if (s.count < 1) return "";
        // If a slot has both a block and an item set, the item's description wins over the block's
        // label.
        if (s.item != IT_NONE) return formatItemStats(s.item, s.imbueBits);
        return blockLabel(s.block);
    }
    if (s.item == IT_NONE || s.count < 1) return "";
    std::string t = formatItemStats(s.item, s.imbueBits);
    if (s.item == IT_ENCHANT_SCROLL && s.data >= 1) {
        // The level is capped because romanNumeral gives "" above 5; a scroll with data 7 reads
        // +V.
        t += std::string("\nEnchant Level: +") + romanNumeral(s.data < 5 ? s.data : 5);
        t += "\nApply at the Anvil to enchant an item.";
    }
    if (s.upgradeLevel > 0) t += "\nUpgrade: +" + num(s.upgradeLevel);
    // The type is checked before it indexes ENCHANT_TYPE_NAMES; entries of type 0 or without a
    // level are skipped.
    for (const Enchant& e : s.enchants)
        if (e.type > 0 && e.type < ENCHANT_TYPE_COUNT && e.level > 0)
            t += std::string("\nEnchant: ") + ENCHANT_TYPE_NAMES[e.type] + " " + num(e.level);
    return t;
}

std::string PlayerInventory::getTooltip(const ChestSlot& c) const {
    if (c.block == B_AIR || c.count <= 0) {
        if (c.item == IT_NONE) return "";
        // Zero imbue bits are passed, so an item in a chest slot shows its table stats without the
        // imbue section.
        if (c.block == B_AIR) return formatItemStats(c.item, 0);
    }
    return blockLabel(c.block);
}
