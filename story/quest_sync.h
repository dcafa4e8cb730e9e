#pragma once
#include <string>

// Tells the other players where the player's quest of this giver stands (the
// quest-sync message): to the host when joined; a host announces its own
// changes to every client with its id 0. Nothing without a log entry of that
// name or in a single-player game.
void syncQuestState(const std::string& giver);
