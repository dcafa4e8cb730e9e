#pragma once
#include <string>
#include <vector>

// Start-up of the mods: the mesher learns the registered blocks' opacity,
// every mod is loaded (before the title screens), and the shutdown is given
// the loader's unload, which also writes the mod data file.
void installMods();

// The names of the loaded mods, which a hosted game requires of its players.
std::vector<std::string> loadedModNames();
