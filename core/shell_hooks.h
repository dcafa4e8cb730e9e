#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

// The operations entering play calls in other subsystems. An empty slot is
// skipped (a missing loader reads nothing; the NPC loader then counts as not
// having read its file).
struct EnterPlayServices {
    std::function<bool(const std::string& path, glm::vec3* position)> loadWorld;
    std::function<void(const std::string& path)> loadStructures;  // the world's ".structures"
    std::function<void(const std::string& path)> loadGuildBlocks;
    std::function<void(const std::string& path)> loadPanelBlocks;  // gets the world's path
    std::function<bool(const std::string& path)> loadNpcs;        // true when the NPC file was read
    std::function<bool(const std::string& path)> loadPlayerFile;
    std::function<void(const std::string& path)> loadCircuits;    // gets path + ".circuits"
    std::function<void(const std::string& path)> loadPortals;     // gets path + ".portals"
    std::function<void(const std::string& path)> loadShops;       // gets path + ".shops"
    std::function<void(const std::string& path)> loadGeOffers;    // gets path + ".ge"
    std::function<void(const std::string& path)> loadCalendar;    // gets path + ".calendar"
    std::function<std::string()> newWorldSavePath;                // a fresh path for a new world
    std::function<void()> ensureWallet;
    std::function<void(int cx, int cz)> ensureChunkGenerated;
    // The story cast and the main quest; after a save's NPCs were read
    // (npcsLoaded) only the quest givers missing from them are made again.
    std::function<void(bool npcsLoaded)> placeStory;
    std::function<void()> openCompanionPicker;
};

// Seams through which entering play and the shutdown reach the subsystems
// that plug into them (the side-file loaders, the carried handycam, the GL
// of circuitry and creatures). Each slot is set once by the code that owns
// it; an empty slot is skipped. The shell's own steps (server files, mods,
// sound, input, the network handlers, the frame's render resources, the
// reputation and block claim files) are called directly.
struct ShellHooks {
    // Entering play: the loaders, the new-world path, the wallet, the story
    // and the companion picker (the spawn area's generation is the World's own).
    EnterPlayServices enterPlay;

    // Shutdown, in the order they run.
    // What the player holds outside the bag (a carried handycam) is put
    // away before the save, so the files keep it.
    std::function<void()> putAwayCarried;
    std::function<void()> releaseCircuitryGL;
    std::function<void()> releaseCreatureGL;
};

extern ShellHooks g_shellHooks;
