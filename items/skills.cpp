// Skills: the experience table, levels and what a level change brings.
#include <cmath>
#include <cstdio>

#include "items/player.h"

// Turns earned experience into levels and carries out what a level change brings. Player::addXP
// adds the scaled amount, asks levelForXP for the resulting level and goes on only when it differs
// from the stored one. levelForXP searches the shared s_xpTable and has it built on first use. The
// name tables are indexed by SkillID, so their order must follow the enum.
const char* const SKILL_NAMES[SKILL_COUNT] = {
    "COMBAT",    "RANGED",  "MAGIC",   "WOODCUTTING", "MINING",       "FORGING",  "CRAFTING", "CHEMISTRY",
    "COOKING",   "FIREMAKING", "AGILITY", "FISHING",   "HORTICULTURE", "THIEVING", "TRADING",
};

const char* const SKILL_BRANCH_NAMES[2 * SKILL_COUNT] = {
    "Berserker",  "Knight",      "Sharpshooter", "Trapper",     "Elementalist", "Enchanter",
    "Lumberjack", "Arborist",    "Excavator",    "Gemcutter",   "Weaponsmith",  "Armorsmith",
    "Artificer",  "Runecrafter", "Alchemist",    "Poisoner",    "Gourmet",      "Survivalist",
    "Pyromancer", "Smokeweaver", "Acrobat",      "Sprinter",    "Angler",       "Diver",
    "Botanist",   "Druid",       "Pickpocket",   "Infiltrator", "Merchant",     "Smuggler",
};

double s_xpTable[MAX_SKILL_LEVEL + 1];
bool s_xpTableBuilt = false;
LevelUpHooks g_levelUpHooks;

void buildXPTable() {
    s_xpTable[0] = 0.0;
    s_xpTable[1] = 0.0;
    s_xpTable[2] = 83.0;
    // Up to 99 the classic curve, kept with its fraction; beyond, a steady
    // quadratic climb.
    double sum = 0.0;
    // The running sum starts at level 2, whose term is 332; a quarter of that is the 83 set above.
    // Level 3 adds 367, giving 0.25 * 699 = 174.75.
    for (int L = 2; L <= 99; ++L) {
        sum += std::floor((L - 1) + 300.0 * std::pow(2.0, (L - 1) / 7.0));
        if (L >= 3) s_xpTable[L] = 0.25 * sum;
    }
    // The step grows by 5000 per level: level 100 lies 5000 above level 99, level 101 lies 15000
    // above it.
    for (int k = 1; k <= MAX_SKILL_LEVEL - 99; ++k)
        s_xpTable[99 + k] = s_xpTable[99] + 5000.0 * (static_cast<double>(k) * (k + 1) / 2.0);
    s_xpTableBuilt = true;
}

int levelForXP(double xp) {
    if (!s_xpTableBuilt) buildXPTable();
    int lo = 1, hi = MAX_SKILL_LEVEL;
    while (lo < hi) {
        // Rounds up so that lo = mid always moves forward; with lo 1 and hi 2, rounding down would
        // pick 1 again and never end.
        const int mid = (lo + hi + 1) / 2;
        if (xp >= s_xpTable[mid])
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void Player::addXP(SkillID skill, float amount) {
    xp[skill] += amount * stats.xpBonus;
    const int newLevel = levelForXP(static_cast<double>(xp[skill]));
    if (newLevel == level[skill]) return;

    level[skill] = newLevel;
    // Stored before recomputeStats so that it runs with the new base; the mana refill below comes
    // after it and is capped at maxMana.
    if (skill == MAGIC) baseMaxMana = 10.0f + 1.5f * newLevel + 2.0f * intellect;
    recomputeStats();
    if (skill == COMBAT) {
        maxHp = 20.0f + 5.0f * endurance + 2.0f * newLevel;
        hp = std::fmin(hp + 5.0f, maxHp);
    } else if (skill == MAGIC) {
        mana = std::fmin(mana + 5.0f, maxMana);
    }

    totalLevel = 0;
    for (int l : level) totalLevel += l;
    // The total rounded down to a multiple of 5: 32 gives 30. With the last milestone at 15, that
    // grants 3 * 15 / 5 = 9 points, so a jump over several milestones loses none.
    const int m = 5 * (totalLevel / 5);
    if (m > lastPointMilestone) {
        newPointsFlag = 1;
        attributePoints += 3 * (m - lastPointMilestone) / 5;
        lastPointMilestone = m;
    }

    const LevelUpHooks& h = g_levelUpHooks;
    if (h.inMultiplayer()) {
        std::string name = h.localName();
        if (name.empty()) name = "Player";
        char text[128];
        std::snprintf(text, sizeof text, "[Level Up] %s reached Lv%d in %s!", name.c_str(), newLevel,
                      SKILL_NAMES[skill]);
        h.broadcastGameEvent(text);
    }
    h.modLevelHook(skill, newLevel);
    h.scriptLevelUp(skill, newLevel);

    if (newLevel == 20 && branch[skill] == 0) pendingBranchSkill = skill;
}
