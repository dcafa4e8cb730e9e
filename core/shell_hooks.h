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

// Seams through which start-up, entering play and the shutdown reach the
// subsystems that plug into them (mods, sound, server files, input, the
// network handlers, the side-file loaders). Each slot is set once by the
// code that owns it; an empty slot is skipped.
struct ShellHooks {
    // Entering play: the loaders, the new-world path, the wallet, the story
    // and the companion picker (the spawn area's generation is the World's own).
    EnterPlayServices enterPlay;

    // Hosting: takes the server folder's lock and loads its files (roles,
    // identities, reputation, guilds, block claims, groups and regions, in
    // that order); true when this process holds them from now on.
    std::function<bool(const std::string& folder)> loadServerFiles;
    // Before the first frame: the packet handlers, the in-game input
    // callbacks (then the cursor mode), every mod's world-start hook.
    std::function<void()> installNetworkHandlers;
    std::function<void()> installGameInput;
    std::function<void(const std::string& playerName)> modsWorldStart;

    // Shutdown, in the order they run.
    std::function<void()> unloadMods;  // also writes the mod data file
    // What the player holds outside the bag (a carried handycam) is put
    // away before the save, so the files keep it.
    std::function<void()> putAwayCarried;
    std::function<void()> releaseCircuitryGL;
    std::function<void()> releaseCreatureGL;
    std::function<void()> stopSound;
    std::function<void()> writeReputation;   // "saves/reputation.json"
    std::function<void()> saveBlockClaims;   // "saves/block_perms.dat"
    std::function<void()> releaseRenderGL;   // the frame's own render resources
};

extern ShellHooks g_shellHooks;
