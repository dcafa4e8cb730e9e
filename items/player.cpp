// The player's derived stats, buffs, consumables and alignment.
#include "items/player.h"

#include <algorithm>

#include "items/item_defs.h"

const int SKILL_TREE_TIER_REQS[SKILL_TREE_NODES] = {10, 20, 40, 60, 80};

namespace {
constexpr float MAGIC_NODE1_MANA = 20.0f;
}

// Assigns each stat afresh from the levels, then layers nodes, buffs and attributes on top, so
// repeated calls do not accumulate. Equipment is not included: EquipmentManager::applyToStats has
// to run after this. Some nodes assign a stat instead of adding to it, so they must stay ahead of
// the additions to the same stat.
void Player::recomputeStats() {
    auto L = [this](SkillID s) { return static_cast<float>(level[s]); };
    PlayerStats& s = stats;

    // Skill bases.
    s.meleeDamage = 1.0f + 0.012f * L(COMBAT);
    s.rangedDamage = 1.0f + 0.012f * L(RANGED);
    s.magicDamage = 1.0f + 0.015f * L(MAGIC);
    s.attackSpeed = 1.0f + 0.005f * L(COMBAT);
    s.armor = 0.12f * L(COMBAT);
    // The slope meets the cap at level 100: level 40 gives 0.1, level 100 gives 0.25.
    s.dodge = L(AGILITY) > 100.0f ? 0.25f : 0.0025f * L(AGILITY);
    s.block = L(COMBAT) > 100.0f ? 0.2f : 0.002f * L(COMBAT);
    s.miningSpeed = 1.0f + 0.015f * L(MINING);
    s.woodcuttingSpeed = 1.0f + 0.015f * L(WOODCUTTING);
    s.firemaking = 1.0f + 0.015f * L(FIREMAKING);
    s.cookingSpeed = 1.0f + 0.015f * L(COOKING);
    s.moveSpeed = 1.0f + 0.003f * L(AGILITY);
    s.xpBonus = 1.0f + 0.001f * (L(CRAFTING) + L(CHEMISTRY));
    // The factor is about 1/99, so level 99 gives roughly 1.0.
    s.forgingQuality = L(FORGING) * 0.010101f;
    s.alchemyYield = 1.0f + 0.01f * L(CHEMISTRY);
    s.manaRegen = 1.0f + 0.02f * L(MAGIC);
    s.spellRange = 1.0f + 0.01f * L(MAGIC);

    // Skill-tree nodes: per skill the nodes of any branch, then the chosen branch's.
    auto n = [this](SkillID sk, int k) { return node(sk, k); };
    // A branch of 0 matches neither 1 nor 2, so nodes under a branch test do nothing until a
    // branch is set.
    auto br = [this](SkillID sk) { return branch[sk]; };

    if (n(COMBAT, 0)) s.armor += 2.0f;
    if (br(COMBAT) == 1) {
        if (n(COMBAT, 2)) s.meleeDamage += 0.03f;
        // Replaces the base with one 0.2 higher: at COMBAT 20, 1.1 becomes 1.3.
        if (n(COMBAT, 3)) s.attackSpeed = 1.2f + 0.005f * L(COMBAT);
        // The comma operator keeps both additions under the one condition; a semicolon there would
        // make the armour unconditional.
        if (n(COMBAT, 4)) s.meleeDamage += 0.25f, s.armor += 5.0f;
    } else if (br(COMBAT) == 2) {
        if (n(COMBAT, 2)) s.armor += 10.0f;
        if (n(COMBAT, 3)) s.block += 0.1f;
        if (n(COMBAT, 4)) s.armor += 30.0f;
    }

    if (n(RANGED, 0)) s.rangedDamage += 0.05f;
    if (n(RANGED, 1)) s.rangedDamage += 0.15f;
    if (br(RANGED) == 1) {
        if (n(RANGED, 3)) s.rangedDamage += 0.1f;
        if (n(RANGED, 4)) s.armor += 10.0f, s.rangedDamage += 0.35f;
    } else if (br(RANGED) == 2) {
        if (n(RANGED, 4)) s.rangedDamage += 0.4f;
    }

    // An assignment that restates the base with 0.1 more, so it has to precede the magic damage
    // added below by the MAGIC, CRAFTING and intellect steps.
    if (n(MAGIC, 0)) s.magicDamage = 1.1f + 0.015f * L(MAGIC);
    if (br(MAGIC) == 1) {
        if (n(MAGIC, 2)) s.magicDamage += 0.05f;
        if (n(MAGIC, 3)) s.magicDamage += 0.2f;
        if (n(MAGIC, 4)) s.magicDamage += 0.4f;
    } else if (br(MAGIC) == 2) {
        // At MAGIC 20 this turns 1.2 into 1.4, and node 4 then makes it 1.9.
        if (n(MAGIC, 2)) s.spellRange = 1.2f + 0.01f * L(MAGIC);
        if (n(MAGIC, 3)) s.manaRegen = 1.3f + 0.02f * L(MAGIC);
        if (n(MAGIC, 4)) s.spellRange += 0.5f;
    }

    if (n(WOODCUTTING, 0)) s.woodcuttingSpeed = 1.15f + 0.015f * L(WOODCUTTING);
    if (n(WOODCUTTING, 1)) s.woodcuttingSpeed += 0.1f;
    if (br(WOODCUTTING) == 1) {
        if (n(WOODCUTTING, 2)) s.woodcuttingSpeed += 0.15f;
        if (n(WOODCUTTING, 4)) s.woodcuttingSpeed += 0.5f;
    }

    if (n(MINING, 0)) s.miningSpeed = 1.1f + 0.015f * L(MINING);
    if (n(MINING, 1)) s.miningSpeed += 0.1f;
    if (br(MINING) == 1) {
        if (n(MINING, 2)) s.miningSpeed += 0.2f;
        if (n(MINING, 4)) s.miningSpeed += 0.4f;
    }

    // Overwrites the quality, so FORGING must be handled before CRAFTING, whose node 4 adds 0.25
    // to it.
    if (n(FORGING, 0)) s.forgingQuality = L(FORGING) / 99.0f + 0.1f;
    if (n(FORGING, 1)) s.forgingQuality += 0.1f;
    if (br(FORGING) == 1) {
        if (n(FORGING, 2)) s.meleeDamage += 0.1f;
        if (n(FORGING, 3)) s.forgingQuality += 0.15f;
        if (n(FORGING, 4)) s.meleeDamage += 0.2f;
    } else if (br(FORGING) == 2) {
        if (n(FORGING, 2)) s.armor += 5.0f;
        if (n(FORGING, 3)) s.armor += 3.0f;
        if (n(FORGING, 4)) s.armor += 10.0f;
    }

    // Overwrites the XP bonus; the FISHING, HORTICULTURE and TRADING additions further down would
    // be lost if they ran earlier.
    if (n(CRAFTING, 0)) s.xpBonus = 1.05f + 0.001f * (L(CRAFTING) + L(CHEMISTRY));
    if (n(CRAFTING, 1)) s.xpBonus += 0.05f;
    if (br(CRAFTING) == 1) {
        if (n(CRAFTING, 4)) s.forgingQuality += 0.25f;
    } else if (br(CRAFTING) == 2) {
        if (n(CRAFTING, 2)) s.magicDamage += 0.08f;
        if (n(CRAFTING, 4)) s.magicDamage += 0.15f;
    }

    if (n(CHEMISTRY, 0)) s.alchemyYield = 1.15f + 0.01f * L(CHEMISTRY);
    if (n(CHEMISTRY, 1)) s.alchemyYield += 0.2f;
    if (br(CHEMISTRY) == 1) {
        if (n(CHEMISTRY, 2)) s.alchemyYield += 0.2f;
        if (n(CHEMISTRY, 4)) s.alchemyYield += 0.5f;
    }

    // Must come before the HORTICULTURE node that adds to cooking speed.
    if (n(COOKING, 0)) s.cookingSpeed = 1.1f + 0.015f * L(COOKING);
    if (n(COOKING, 1)) s.cookingSpeed += 0.1f;
    if (br(COOKING) == 1 && n(COOKING, 4)) s.cookingSpeed += 0.4f;

    // Must come before the THIEVING nodes, the speed buff and the agility attribute, which all add
    // to move speed.
    if (n(AGILITY, 0)) s.moveSpeed = 1.05f + 0.003f * L(AGILITY);
    if (n(AGILITY, 1)) s.dodge += 0.05f;
    if (br(AGILITY) == 1) {
        if (n(AGILITY, 3)) s.dodge += 0.1f;
        if (n(AGILITY, 4)) s.moveSpeed += 0.3f;
    } else if (br(AGILITY) == 2) {
        if (n(AGILITY, 2)) s.moveSpeed += 0.1f;
        if (n(AGILITY, 3)) s.moveSpeed += 0.15f;
        if (n(AGILITY, 4)) s.moveSpeed += 0.25f;
    }

    if (n(FISHING, 0)) s.xpBonus += 0.05f;
    if (n(FISHING, 4)) s.xpBonus += 0.1f;
    if (n(HORTICULTURE, 0)) s.xpBonus += 0.05f;
    if (n(HORTICULTURE, 1)) s.cookingSpeed += 0.15f;
    if (n(THIEVING, 0)) s.moveSpeed += 0.03f;
    if (n(THIEVING, 1)) s.moveSpeed += 0.03f;
    if (n(TRADING, 0)) s.xpBonus += 0.05f;
    if (n(TRADING, 4)) s.xpBonus += 0.1f;

    // Buffs.
    for (const Buff& b : buffs) {
        // Only these three types change a derived stat; the others pass through this loop without
        // effect.
        if (b.type == BUFF_MELEE) s.meleeDamage += b.magnitude;
        if (b.type == BUFF_RANGED) s.rangedDamage += b.magnitude;
        if (b.type == BUFF_SPEED) s.moveSpeed += b.magnitude;
    }

    // Attributes.
    s.meleeDamage += 0.02f * strength;
    s.moveSpeed += 0.005f * agility;
    // The lower-case agility is the attribute, separate from the AGILITY skill level. Dodge is
    // held to 0.5 after each addition: 0.4 with 50 agility would be 0.55 and becomes 0.5, after
    // which luck adds nothing.
    s.dodge = std::min(s.dodge + 0.003f * agility, 0.5f);
    s.dodge = std::min(s.dodge + 0.005f * luck, 0.5f);
    s.armor += 0.2f * endurance;
    s.magicDamage += 0.03f * intellect;
    s.manaRegen += 0.01f * intellect;

    // The node's mana bonus is derived, never added on top of itself.
    maxMana = baseMaxMana + (n(MAGIC, 1) ? MAGIC_NODE1_MANA : 0.0f);
    // Losing the node's bonus cuts mana down to the new maximum; gaining it raises the ceiling
    // without filling it.
    if (mana > maxMana) mana = maxMana;
}

// Keeps one entry per type and takes the larger time and the larger magnitude separately, so doses
// do not add up. With 10 s left at 0.3, a new 60 s at 0.2 gives 60 s at 0.3.
void Player::addBuff(BuffType type, float seconds, float magnitude) {
    auto it = std::find_if(buffs.begin(), buffs.end(), [type](const Buff& b) { return b.type == type; });
    if (it != buffs.end()) {
        it->secondsLeft = std::max(it->secondsLeft, seconds);
        it->magnitude = std::max(it->magnitude, magnitude);
    } else {
        buffs.push_back(Buff{type, seconds, magnitude});
    }
    // Makes the buff count at once, but also rebuilds the stats without equipment until that is
    // applied again.
    recomputeStats();
}

// Returns true when the item had an effect. The table's healing and mana come first and count only
// if there is something to restore, so a plain food at full health returns false.
bool Player::useItem(uint8_t item) {
    const ItemDef& d = itemDef(item);
    bool used = false;
    if (d.healHP > 0.0f && hp < maxHp) {
        hp = std::min(hp + d.healHP, maxHp);
        used = true;
    }
    if (d.restoreMana > 0.0f && mana < maxMana) {
        mana = std::min(mana + d.restoreMana, maxMana);
        used = true;
    }
    // These cases run on top of the table's restoration and return true even when health and mana
    // are full.
    switch (item) {
        case IT_STRENGTH_POTION: addBuff(BUFF_MELEE, 60.0f, 0.25f); return true;
        case IT_SPEED_POTION: addBuff(BUFF_SPEED, 45.0f, 0.2f); return true;
        case IT_ANTIPOISON_POTION: addBuff(BUFF_ANTIPOISON, 120.0f, 1.0f); return true;
        case IT_REGEN_POTION: addBuff(BUFF_REGEN, 90.0f, 2.0f); return true;
        case IT_RANGED_POTION: addBuff(BUFF_RANGED, 60.0f, 0.3f); return true;
        case IT_REFLECT_POTION: addBuff(BUFF_REFLECT, 45.0f, 0.2f); return true;
        case IT_COFFEE_HOT:
            addBuff(BUFF_SPEED, 60.0f, 0.2f);
            addBuff(BUFF_REGEN, 60.0f, 1.0f);
            return true;
        case IT_CHOCOLATE_BAR: heal(8.0f); return true;
        case IT_CHOCOLATE_HALF: heal(4.0f); return true;
        default: return used;
    }
}

// The minimum also pulls health down to maxHp if it was above it.
void Player::heal(float amount) { hp = std::min(hp + amount, maxHp); }

void Player::shiftAlignment(float dOrder, float dLight) {
    // Each axis is clamped on its own, so a shift past the limit is lost: 95 plus 10 stays at 100.
    orderAxis = std::clamp(orderAxis + dOrder, -100.0f, 100.0f);
    lightAxis = std::clamp(lightAxis + dLight, -100.0f, 100.0f);
}

// Neutral alignment gives 0.95. Both axes at +100 give 0.95 - 0.25 = 0.70 and both at -100 give
// 1.20; order weighs more than light.
float Player::shopPriceMult() const { return 0.95f + 0.25f * (-0.006f * orderAxis - 0.004f * lightAxis); }
