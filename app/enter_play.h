#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "world/world_config.h"

class World;
struct Camera;

// The loaders and steps entering play calls, in the order it calls them. The
// running game fills every one with its own function (the shell's play
// session); tests give their own to watch the order and to enter play without
// the whole game. An empty one is skipped (a missing loader reads nothing; the
// NPC loader then counts as not having read its file).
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

// What the front end asked for, read once when its loop ends.
struct PlayChoice {
    bool loadSave = false;
    bool join = false;
    bool host = false;
    bool construct = false;
    std::string loadPath;      // picked on the load screen
    std::string hostPath;      // picked on the host screen; empty for a new world
    std::string hostText = "127.0.0.1";
    std::string portText = "25565";
    WorldConfig worldConfig;   // the creation screen's settings
};

enum class PlayKind { LoadSave, Join, Host, Construct, NewWorld };

// The first set flag wins, in the order load, join, host, construct.
PlayKind playKindOf(const PlayChoice& c);

struct EnterPlayResult {
    PlayKind kind = PlayKind::NewWorld;
    bool loaded = false;          // a save and its NPC file were read
    bool loadFailed = false;      // the picked save could not be loaded
    bool spawnAreaBuilt = false;  // the 16 chunks around the origin and the story
    bool pickerOpened = false;
};

constexpr const char* CONSTRUCT_SAVE_PATH = "saves/construct_temp.vxl";

// Turns the front end's choice into a running world: sets the save path,
// loads the save or configures a fresh world, places the camera, makes sure
// of a wallet, generates the spawn area and the story when the world is new,
// and opens the companion picker for a fresh single-player or hosted game.
//
// A save that fails to load is never written over: the fresh world that
// replaces it gets a new save path, and the player is told where it goes.
EnterPlayResult enterPlay(const PlayChoice& choice, World& world, Camera& camera, std::string& savePath,
                          const EnterPlayServices& services);
