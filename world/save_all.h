#pragma once
// The save-everything routine: the world file and every file beside it, in a
// fixed order, and the naming of a new world's save path.
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

class World;

// A writer's answer before its subsystem installed it: nothing to write, so
// nothing failed.
inline bool nothingToWrite(const std::string&) { return true; }

// Writers of the files that later subsystems own, installed by each once it
// exists. Each returns false when its file could not be written (the previous
// file is then left in place); until installed, a writer writes nothing.
struct SaveAllHooks {
    // The player's feet, or nothing before the camera exists.
    std::function<std::optional<glm::vec3>()> playerPosition = [] { return std::optional<glm::vec3>(); };
    std::function<bool(const std::string& file)> saveNPCs = nothingToWrite;       // save path + ".npcs"
    std::function<bool(const std::string& file)> savePlayer = nothingToWrite;     // save path + ".player"
    std::function<bool(const std::string& dir)> saveGuilds = nothingToWrite;      // "saves"
    std::function<bool(const std::string& dir)> saveReputation = nothingToWrite;  // "saves"
    std::function<bool(const std::string& dir)> saveClaims = nothingToWrite;      // "saves"
    std::function<bool(const std::string& dir)> saveGroups = nothingToWrite;      // "saves"
    std::function<bool(const std::string& file)> saveShops = nothingToWrite;      // save path + ".shops"
    std::function<bool(const std::string& file)> saveCircuits = nothingToWrite;   // save path + ".circuits"
    std::function<bool(const std::string& file)> savePortals = nothingToWrite;    // save path + ".portals"
    std::function<bool(const std::string& file)> saveGEOffers = nothingToWrite;   // save path + ".ge"
    std::function<bool(const std::string& file)> saveCalendar = nothingToWrite;   // save path + ".calendar"
    // Tells the player that one side file was not written (a notice, where one
    // exists). A failed world file is the routine's result, which its callers report.
    std::function<void(const std::string& savePath, const char* what)> reportFailure =
        [](auto&&...) {};
};
extern SaveAllHooks g_saveHooks;

// Set by the code that loads the server files under "saves" (guilds, groups,
// regions, claims, reputation). Only a process that loaded them writes them,
// so a single-player game never replaces a host's tables with empty ones.
extern bool g_serverFilesLoaded;

// Writes everything under savePath (nothing at all when it is empty), going on
// past any file that fails. True when the world file itself was written.
bool saveEverything(const std::string& savePath, World& world, glm::vec3 fallbackPos);

// The running game's save: everything under g_savePath (read at each call)
// from the main world, the player where g_saveHooks.playerPosition says. False
// when no world is being played, or when its world file was not written. The
// autosave, the save after block edits, the pause menu, the console's /save
// and the shutdown run it, and tell the player when it failed.
bool saveRunningGame();

// The world-file path of a newly created world named `worldName`: spaces become
// "_", characters other than A-Z a-z 0-9 - _ are dropped; a taken name gets the
// local time "_%Y%m%d_%H%M%S", an empty one is "world_" + that time; and while
// the candidate is still taken, "_2", "_3", ... follow. Creates `dir`.
std::string newWorldSavePath(const std::string& worldName, std::time_t now = std::time(nullptr),
                             const std::string& dir = "saves");
