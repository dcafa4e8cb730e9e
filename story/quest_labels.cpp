/*
 * Turns a step's skill and creature bytes into text for display, checking each value before it
 * serves as an index or a kind.
 */
#include "story/quest_labels.h"

#include "core/mob_kind.h"
#include "npc/mob_desc.h"

const char* questSkillLabel(uint8_t skill) {
    static const char* const NAMES[15] = {"Combat",    "Ranged",     "Magic",   "Woodcutting", "Mining",
                                          "Forging",   "Crafting",   "Chemistry", "Cooking",   "Firemaking",
                                          "Agility",   "Fishing",    "Horticulture", "Thieving", "Trading"};
    return skill < 15 ? NAMES[skill] : "Skill";
}

const char* questMobName(uint8_t mob, const char* fallback) {
    if (!validMobKind(mob)) return fallback;
    // A kind whose name is null or empty gets the fallback too.
    const char* n = mobDesc(static_cast<MobKind>(mob)).name;
    return n && *n ? n : fallback;
}
