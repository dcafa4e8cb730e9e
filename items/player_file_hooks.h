#pragma once
#include "items/player_file.h"

// The player file of the running game: the published player, hotbar, bag,
// equipment and homes, and the running game's counter table with the values
// it carries for counters no code keeps yet.
PlayerFileTargets runningGamePlayerFile();

// Makes the save-everything routine write the player file and entering play
// read it (with the save path; ".player" is appended).
void installPlayerFileHooks();
bool loadRunningGamePlayerFile(const std::string& savePath);
