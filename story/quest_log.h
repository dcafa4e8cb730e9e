#pragma once
#include <string>
#include <unordered_map>

#include "npc/quest_def.h"

struct NPC;

// The player's working copies of the quests NPCs gave, keyed by the giver's
// display name. Progress lives only here; the NPC keeps the quest it offers.
extern std::unordered_map<std::string, QuestDef> g_playerQuestLog;

// The giver's display name, the key of its quest in the log: its title, or
// its kind's name when it has none.
std::string questGiverName(const NPC& giver);

// The log entry of this giver; a giver without one gets an Offered copy of
// its own quest (kill counts from zero, other progress as the NPC holds it).
QuestDef& playerQuest(const NPC& giver);
