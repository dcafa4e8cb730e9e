/*
 * Builds a fresh character in place: vitals, skills, derived stats and the ability list.
 * setStartingPlayer overwrites these whatever the Player held before, and copies the abilities out
 * of the constant table below, one Ability per row. With the skills at level 1 and the lowest
 * table level at 5, no row's level is reached at the start.
 */
#include "app/player_start.h"

#include "items/player.h"

namespace {

struct AbilityRow {
    const char* name;
    const char* description;
    SkillID skill;
    int level;
    uint8_t active;  // 1: used with a key and subject to the cooldown
    // Zero for each passive row, and for a few active ones such as BERSERKER and VAULT.
    float cooldown;
};

// Rows are grouped by skill with rising levels, and their order becomes the order of p.abilities.
// A row beyond STARTING_ABILITY_COUNT fails to compile, while a missing one leaves a zeroed entry
// with null text at the end. The bytes C3 97 are the UTF-8 multiplication sign; where a digit
// follows, the literal is split, since the hex escape would swallow that digit too.
const AbilityRow ABILITIES[STARTING_ABILITY_COUNT] = {
    {"BATTLE CRY", "Boost melee dmg 30% for 10s", COMBAT, 5, 1, 60},
    {"SECOND WIND", "Instantly heal 25% max HP", COMBAT, 15, 1, 120},
    {"BERSERKER", "+50% dmg, -20% defense (toggle)", COMBAT, 30, 1, 0},
    {"COUNTER", "30% chance to reflect damage", COMBAT, 50, 0, 0},
    {"UNBREAKABLE", "+40% armor (passive)", COMBAT, 70, 0, 0},
    {"EAGLE EYE", "+25% ranged damage for 8s", RANGED, 5, 1, 45},
    {"RAPID SHOT", "Fire 3 shots in 0.5s", RANGED, 20, 1, 30},
    {"SNIPE", "Next shot: 3\xC3\x97 damage", RANGED, 40, 1, 90},
    {"PIERCING", "Shots pass through mobs", RANGED, 60, 0, 0},
    {"FIREBALL", "Exploding projectile (2\xC3\x97 dmg)", MAGIC, 5, 1, 20},
    {"FROST NOVA", "Freeze nearby mobs 3s", MAGIC, 20, 1, 45},
    {"BLINK", "Teleport 8 blocks forward", MAGIC, 35, 1, 15},
    {"MANA SHIELD", "Absorb dmg with mana instead", MAGIC, 50, 1, 0},
    {"ARCANE SURGE", "+60% spell dmg for 6s", MAGIC, 70, 1, 90},
    {"LUMBERJACK", "+20% wood yield (passive)", WOODCUTTING, 10, 0, 0},
    {"CHOPCHOPCHOPC", "Chop speed doubled for 12s", WOODCUTTING, 25, 1, 60},
    {"TREEFELLER", "Fell entire tree at once", WOODCUTTING, 50, 1, 120},
    {"VEIN SENSE", "Ores glow yellow for 15s", MINING, 10, 1, 60},
    {"LUCKY STRIKE", "10% chance double ore drop", MINING, 25, 0, 0},
    {"ROCK BLAST", "Mine 3\xC3\x97" "3 area instantly", MINING, 50, 1, 90},
    {"MASTER SMITH", "+15% item quality", FORGING, 20, 0, 0},
    {"HEAT TREAT", "Forged items last 50% longer", FORGING, 40, 0, 0},
    {"ENCHANT BLADE", "Enchant weapon with fire (+dmg)", FORGING, 60, 1, 300},
    {"EFFICIENT", "5% chance craft costs no mats", CRAFTING, 15, 0, 0},
    {"MASTERCRAFT", "Crafted gear has +10% stats", CRAFTING, 40, 0, 0},
    {"BREW HASTE", "Brew potions 2\xC3\x97 faster", CHEMISTRY, 10, 1, 0},
    {"VOLATILE MIX", "30% more potion potency", CHEMISTRY, 30, 0, 0},
    {"SMOKE BOMB", "Blind nearby mobs 4s", CHEMISTRY, 50, 1, 45},
    {"CHEF'S KISS", "Food restores 20% more HP", COOKING, 15, 0, 0},
    {"FEAST", "Feast buff: +10% all stats 60s", COOKING, 40, 1, 300},
    {"PYRO", "Campfire radius \xC3\x97" "2", FIREMAKING, 10, 0, 0},
    {"INFERNO", "Ring of fire around player 6s", FIREMAKING, 35, 1, 60},
    {"SPRINT", "Sprint: +40% speed for 5s", AGILITY, 5, 1, 20},
    {"VAULT", "Double jump (reset on land)", AGILITY, 20, 1, 0},
    {"PARKOUR", "No fall damage", AGILITY, 40, 0, 0},
    {"GHOST STEP", "Mobs can't hear you for 10s", AGILITY, 60, 1, 60},
    {"BIG CATCH", "+25% chance rare fish", FISHING, 10, 0, 0},
    {"DEEP CAST", "Fish from 15 blocks away", FISHING, 30, 0, 0},
};

}  // namespace

void setStartingPlayer(Player& p) {
    p.hp = p.maxHp = 20.0f;
    p.mana = p.maxMana = p.baseMaxMana = 10.0f;
    for (int s = 0; s < SKILL_COUNT; ++s) {
        p.level[s] = 1;
        p.xp[s] = 0.0f;
    }
    p.totalLevel = SKILL_COUNT;
    // Runs after the levels are set, so that the rebuild does not see the old ones.
    p.recomputeStats();
    // Emptied first, or a second call on the same Player would list each ability twice.
    p.abilities.clear();
    for (const AbilityRow& r : ABILITIES) {
        Ability a;
        a.name = r.name;
        a.description = r.description;
        a.skill = r.skill;
        a.unlockLevel = r.level;
        a.activatable = r.active;
        a.cooldown = r.cooldown;
        p.abilities.push_back(a);
    }
}
