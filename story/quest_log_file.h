#pragma once
#include <string>
#include <unordered_map>

#include "npc/quest_def.h"

// The quest log as it is kept in the player file: one line of JSON with
// every entry, its giver's name, status, step and every step's progress.
std::string questLogText(const std::unordered_map<std::string, QuestDef>& log);

// Reads that line into `log`, replacing what it held. A line that is not
// whole and in range is refused as a whole: false, and `log` is left empty.
// "" (no section) gives an empty log and true.
bool readQuestLogText(const std::string& text, std::unordered_map<std::string, QuestDef>& log);
