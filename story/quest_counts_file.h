#pragma once
#include <string>

// The quest turn-in counters as the player file keeps them, so the
// quest-count achievements count across runs of the game: one line of JSON
// with the side quests turned in and the turn-ins per giver's name.
std::string questCountsText();

// Reads that line into g_sideQuestsCompleted, g_questNPCSet and
// g_uniqueQuestNPCs, replacing what they held. "" (no section), or a line
// that is not whole and in range, leaves them at zero and empty; false for
// the damaged line.
bool readQuestCountsText(const std::string& line);

// No quest turned in: a world entered after another starts from its own file.
void clearQuestCounts();
