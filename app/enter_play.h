#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/shell_hooks.h"
#include "world/world_config.h"

class World;
struct Camera;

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
