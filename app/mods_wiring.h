#pragma once
#include <string>
#include <unordered_map>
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

// The mods' per-frame hooks, each every loaded mod's hook in load order.
void modsFrame(float dt);       // every frame
void modsServerTick(float dt);  // every frame while hosting
// The player entered chunk (cx, cz); the player's feet (x, y, z) every 0.5 s.
void modsChunkEnter(int cx, int cz);
void modsPlayerTick(const float* feet);
// The weather or the season changed: every loaded mod's hook, in load order.
void modsWeatherChange(int weatherType);
void modsSeasonChange(int season);

// Whether any mod script listens to the event (the caller builds the
// variables only then), and the event fired to those scripts with its
// variables.
bool modScriptEventWanted(const std::string& event);
void fireModScriptEvent(const std::string& event, const std::unordered_map<std::string, std::string>& vars);
