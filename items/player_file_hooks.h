#pragma once
#include "items/player_file.h"

// The player file of the running game: the published player, hotbar, bag,
// equipment and homes.
PlayerFileTargets runningGamePlayerFile();

// Makes the save-everything routine write the player file and entering play
// read it (with the save path; ".player" is appended).
void installPlayerFileHooks();
bool loadRunningGamePlayerFile(const std::string& savePath);
