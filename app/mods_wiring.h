#pragma once
#include <string>
#include <vector>

// Start-up of the mods: the mesher learns the registered blocks' opacity,
// every mod is loaded (before the title screens) except the workshop's
// packages that wait for the player's consent, which the title screens ask
// about through g_modConsentHooks.
void installMods();

// Every mod hears that play begins, with the player's name.
void modsWorldStart(const std::string& playerName);

// Shutdown: every mod is told and closed, and the mod data file written.
void unloadMods();

// The names of the loaded mods, which a hosted game requires of its players.
std::vector<std::string> loadedModNames();
