#pragma once
#include <cstdint>

// Names the quest panel and the quest log give a step's skill and creature.

// "Combat" .. "Trading" for the fifteen skills, "Skill" beyond them.
const char* questSkillLabel(uint8_t skill);
// The creature kind's name, `fallback` for a value that names no kind.
const char* questMobName(uint8_t mob, const char* fallback);
