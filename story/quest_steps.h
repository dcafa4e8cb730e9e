#pragma once
#include <string>

#include <glm/glm.hpp>

#include "npc/quest_def.h"

// Builders of single quest steps, used by the High Sage's chain and by the
// quests the NPC menu hands out. A step starts from QuestStep's defaults and
// each builder sets only what its kind needs.
QuestStep makeGoToStep(const std::string& description, glm::vec3 pos, const std::string& targetName, float r,
                       float g, float b);
QuestStep makeCollectStep(const std::string& description, int item, int count, glm::vec3 pos,
                          const std::string& targetName, float r, float g, float b);
QuestStep makeDeliverStep(const std::string& description, int item, int count, glm::vec3 pos,
                          const std::string& targetName);
QuestStep makeKillStep(const std::string& description, int mobKind, int count);
QuestStep makeSkillStep(const std::string& description, int skill, int level);
QuestStep makeTimedCollectStep(const std::string& description, int item, int count, float seconds);
QuestStep makeFindStep(const std::string& description, const std::string& findName, glm::vec3 pos,
                       const std::string& targetName);
