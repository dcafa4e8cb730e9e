#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "npc/quest_def.h"

// The builders every hand-made quest is put together with: each returns a
// fresh step (the defaults of QuestStep) with only its own fields set.

// Go to a place: target, target name and marker colour.
QuestStep makeGoToStep(const std::string& description, glm::vec3 position, const std::string& targetName, float r,
                       float g, float b);
// Bring `count` of an item to a place. The click-time quests bring them back
// to their giver, hence the defaults.
QuestStep makeCollectStep(const std::string& description, int item, int count, glm::vec3 position,
                          const std::string& targetName = "Return to Quest Giver", float r = 1.0f, float g = 0.7f,
                          float b = 0.1f);
// Hand `count` of an item over at a place.
QuestStep makeDeliverStep(const std::string& description, int item, int count, glm::vec3 position,
                          const std::string& targetName);
// Kill `count` creatures of a kind, anywhere.
QuestStep makeKillStep(const std::string& description, MobKind kind, int count);
// Reach a level in a skill.
QuestStep makeSkillStep(const std::string& description, int skill, int level);
// Hold `count` of an item within `seconds` of the step starting.
QuestStep makeTimedCollectStep(const std::string& description, int item, int count, float seconds);
// Meet the NPC whose display name is `thingToFind`.
QuestStep makeFindStep(const std::string& description, const std::string& thingToFind, glm::vec3 position,
                       const std::string& targetName);
