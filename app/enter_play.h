#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/quest_wiring.h"
#include "app/weather_wiring.h"
#include "items/player_file_hooks.h"
#include "ui/panels/companion_picker_click.h"
#include "world/world_config.h"

class World;
struct Camera;

// The game's own loaders and steps of entering play, on the running game's
// objects (g_mainWorld, g_npcs, the circuitry, the menu's world name).
bool loadMainWorld(const std::string& path, glm::vec3* position);
void loadMainWorldStructures(const std::string& path);
void loadMainWorldGuildBlocks(const std::string& path);
void loadMainWorldPanelBlocks(const std::string& path);
bool loadGameNpcFile(const std::string& path);
void loadSaveCircuits(const std::string& file);
void loadSavePortals(const std::string& file);
void loadSaveShops(const std::string& file);
void loadSaveGeOffers(const std::string& file);
std::string freshWorldSavePath();  // from the world name picked on the menu
void ensureGameWallet();
void ensureMainWorldChunk(int cx, int cz);

// The loaders and steps entering play calls, in the order it calls them, the
// game's own by default. Tests put their own here to watch the order and to
// enter play without the whole game, and restore them with
// `g_enterPlayServices = EnterPlayServices{};`.
struct EnterPlayServices {
    std::function<bool(const std::string& path, glm::vec3* position)> loadWorld = loadMainWorld;
    std::function<void(const std::string& path)> loadStructures = loadMainWorldStructures;  // the world's ".structures"
    std::function<void(const std::string& path)> loadGuildBlocks = loadMainWorldGuildBlocks;
    std::function<void(const std::string& path)> loadPanelBlocks = loadMainWorldPanelBlocks;  // gets the world's path
    std::function<bool(const std::string& path)> loadNpcs = loadGameNpcFile;  // true when the NPC file was read
    std::function<bool(const std::string& path)> loadPlayerFile = loadRunningGamePlayerFile;
    std::function<void(const std::string& path)> loadCircuits = loadSaveCircuits;  // gets path + ".circuits"
    std::function<void(const std::string& path)> loadPortals = loadSavePortals;    // gets path + ".portals"
    std::function<void(const std::string& path)> loadShops = loadSaveShops;        // gets path + ".shops"
    std::function<void(const std::string& path)> loadGeOffers = loadSaveGeOffers;  // gets path + ".ge"
    std::function<void(const std::string& path)> loadCalendar = loadWorldCalendar;  // gets path + ".calendar"
    std::function<std::string()> newWorldSavePath = freshWorldSavePath;            // a fresh path for a new world
    std::function<void()> ensureWallet = ensureGameWallet;
    std::function<void(int cx, int cz)> ensureChunkGenerated = ensureMainWorldChunk;
    // The story cast and the main quest; after a save's NPCs were read
    // (npcsLoaded) only the quest givers missing from them are made again.
    std::function<void(bool npcsLoaded)> placeStory = placeStoryCast;
    std::function<void()> openCompanionPicker = ::openCompanionPicker;
};
extern EnterPlayServices g_enterPlayServices;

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
    bool placedBySave = false;    // the camera stands where the loaded save left the player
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
EnterPlayResult enterPlay(const PlayChoice& choice, World& world, Camera& camera, std::string& savePath);
