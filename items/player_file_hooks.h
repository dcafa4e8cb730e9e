#pragma once
#include "items/player_file.h"

// The player file of the running game: the published player, hotbar, bag,
// equipment and homes, and the running game's counter table with the values
// it carries for counters no code keeps yet.
PlayerFileTargets runningGamePlayerFile();

// Makes the save-everything routine write the player file.
void installPlayerFileHooks();
// Reads the player file of a save into the running game (entering play
// calls it with the save path; ".player" is appended).
bool loadRunningGamePlayerFile(const std::string& savePath);
