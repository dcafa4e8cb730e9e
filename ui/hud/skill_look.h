#pragma once
#include <string>

#include "items/skills.h"

// One RGB colour per skill, in SkillID order.
extern const float SKILL_COLORS[SKILL_COUNT][3];

// The colour of a skill number; mid grey for a number outside 0-14 (mods
// add abilities of skills the game does not know).
const float* skillColor(int skill);
// "COMBAT" .. "TRADING", or "SKILL" for a number outside 0-14.
const char* skillLabel(int skill);

// Progress toward the next level, 0..1: level < 1 counts as full, level 1
// runs from 0 to the table's level 2, and the table is read only at levels
// clamped to 1..10000 (level 10000 is a full bar). Builds the table first
// when nothing has.
float skillProgress(int level, double xp);
