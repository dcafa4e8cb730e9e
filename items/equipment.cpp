// What worn items add to the player's stats.
#include "items/equipment.h"

#include <algorithm>

#include "items/item_defs.h"
#include "items/player.h"

// Adds to and multiplies what is already in s, so a second call without a rebuild in between would
// count the gear twice.
void EquipmentManager::applyToStats(PlayerStats& s) const {
    for (const ItemInstance& it : slots) {
        if (!it.filled()) continue;
        const ItemDef& d = itemDef(it.item);
        // Each upgrade level adds a tenth, to damage and armor only. At level 5 the factor is 1.5,
        // so a melee damage of 10 adds 1.5 * 0.2 * 10 = 3.
        const float K = 1.0f + 0.1f * static_cast<float>(it.upgradeLevel);
        s.meleeDamage += K * 0.2f * d.meleeDamage;
        s.rangedDamage += K * 0.2f * d.rangedDamage;
        s.magicDamage += K * 0.2f * d.magicDamage;
        s.attackSpeed *= d.attackSpeedMult;
        s.armor += K * d.armor;
        s.dodge += d.dodge;
        s.block += d.block;
        // Values of 1 or less are ignored, so gear not meant for the work never slows it.
        if (d.miningSpeedMult > 1.0f) s.miningSpeed *= d.miningSpeedMult;
        if (d.woodcuttingSpeedMult > 1.0f) s.woodcuttingSpeed *= d.woodcuttingSpeedMult;
        s.forgingQuality += d.forgingQuality;

        // For each kind the first enchantment of that kind decides.
        bool seen[ENCHANT_TYPE_COUNT] = {};
        for (const Enchant& e : it.enchants) {
            if (e.type == 0 || e.type >= ENCHANT_TYPE_COUNT || seen[e.type]) continue;
            // Marked before the level is tested, so a first entry of level 0 still shuts out later
            // ones of its kind.
            seen[e.type] = true;
            if (e.level <= 0) continue;
            const float L = static_cast<float>(e.level);
            switch (e.type) {
                case ENCHANT_SHARP:
                    s.meleeDamage += 0.15f * L;
                    s.rangedDamage += 0.15f * L;
                    s.magicDamage += 0.15f * L;
                    break;
                case ENCHANT_SWIFT: s.moveSpeed += 0.12f * L; break;
                case ENCHANT_FORTIFY: s.armor += 8.0f * L; break;
                case ENCHANT_RADIANT: s.xpBonus += 0.1f * L; break;
                default: break;
            }
        }
    }
    // Capped after the loop, so the limit holds for the sum: 0.2 dodge from three pieces makes 0.6
    // and ends as 0.5.
    s.dodge = std::min(s.dodge, 0.5f);
    s.block = std::min(s.block, 0.4f);
}
