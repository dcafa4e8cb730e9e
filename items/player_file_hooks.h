#pragma once
#include "items/player_file.h"

// The player file of the running game: the published player, hotbar, bag,
// equipment and homes.
PlayerFileTargets runningGamePlayerFile();

// Makes the save-everything routine write the player file, and returns the
// loader that entering play calls with the save path.
void installPlayerFileHooks();
bool loadRunningGamePlayerFile(const std::string& savePath);
