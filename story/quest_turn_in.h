#pragma once
#include <map>
#include <string>

#include "npc/quest_def.h"

struct NPC;

// Accepting and turning in a quest, as the quest panel's ACCEPT and TURN IN
// do, and the turn-in counters the quest-count achievements go by.

// Quests turned in: the ordinary ones, and per giver's display name.
extern int g_sideQuestsCompleted;
extern std::map<std::string, int> g_questNPCSet;
extern int g_uniqueQuestNPCs;

// The quest whose turn-in ends the story.
inline constexpr const char* SKY_CITADEL_QUEST = "The Sky Citadel";

// Closes the quest panel (as each of ACCEPT, TURN IN and CLOSE does).
void closeQuestPanel();
// ACCEPT and TURN IN on the quest of this giver (the player's copy q).
void acceptQuest(NPC& giver, QuestDef& q);
// False, with nothing paid, when the rewards do not fit in the bag.
bool turnInQuest(NPC* giver, QuestDef& q);
