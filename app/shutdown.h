#pragma once
#include <functional>
#include <string>

#include "app/autosave.h"
#include "app/claims_wiring.h"
#include "app/economy_wiring.h"
#include "app/map_textures.h"
#include "app/mods_wiring.h"
#include "app/sound_start.h"
#include "circuitry/install_circuitry.h"

// The game's own steps of the end, each named for what it lets go of.
void releaseCircuitryGL();
void releaseCreatureGL();
bool saveGameAtExit();          // the running game's save; true when no world was entered
void releaseFrameGL();
void stopDetachedWork();
void closeNetwork();
void deinitNetworkLibrary();
void terminateWindowSystem();

// The orderly end of a running game, in a fixed order, the game's own steps
// by default. Tests put their own here to watch the order (or to run one
// step of the game's alone), and restore them with
// `g_shutdownSteps = ShutdownSteps{};`.
struct ShutdownSteps {
    std::function<void()> deleteMapTextures = ::deleteMapTextures;    // minimap and full-map textures
    std::function<void()> unloadMods = ::unloadMods;  // shutdown hooks, close libraries, drop commands, save mod data
    std::function<void()> releaseCircuitryGL = ::releaseCircuitryGL;
    std::function<void()> releaseCreatureGL = ::releaseCreatureGL;
    std::function<void()> stopSound = ::stopSound;
    std::function<void()> writeReputation = ::writeReputation;  // only when the server files were loaded here
    std::function<void()> saveBlockClaims = ::saveBlockClaims;  // likewise
    std::function<void()> putAwayCarried = putAwayCarriedHandycam;  // a carried handycam into the bag or the world
    SaveRoutine saveGame = saveGameAtExit;                      // the world and its side files
    std::function<void()> releaseFrameGL = ::releaseFrameGL;    // the frame's own GL objects, menu, hotbar, overlay, fonts
    std::function<void()> stopDetachedWork = ::stopDetachedWork;  // wait briefly for worker threads, drop late results
    std::function<void()> closeNetwork = ::closeNetwork;          // goodbye to peers while ENet still runs
    std::function<void()> deinitNetworkLibrary = ::deinitNetworkLibrary;  // enet_deinitialize
    std::function<void()> terminateWindowSystem = ::terminateWindowSystem;  // glfwTerminate: the GL context ends here
};
extern ShutdownSteps g_shutdownSteps;

// Runs the steps. A failed save is reported (standard error) and the rest
// still runs; false then, so the process can end with a failure status.
bool runShutdown(bool serverFilesLoaded, const std::string& savePath);
