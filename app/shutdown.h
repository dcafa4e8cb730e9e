#pragma once
#include <functional>
#include <string>

#include "app/autosave.h"

// The orderly end of a running game, in a fixed order. Each slot is one step;
// an empty slot is skipped.
struct ShutdownSteps {
    std::function<void()> deleteMapTextures;    // minimap and full-map textures
    std::function<void()> unloadMods;           // shutdown hooks, close libraries, drop commands, save mod data
    std::function<void()> releaseCircuitryGL;
    std::function<void()> releaseCreatureGL;
    std::function<void()> stopSound;
    std::function<void()> writeReputation;      // only when the server files were loaded here
    std::function<void()> saveBlockClaims;      // likewise
    std::function<void()> putAwayCarried;       // a carried handycam into the bag or the world
    SaveRoutine saveGame;                       // the world and its side files
    std::function<void()> releaseFrameGL;       // the frame's own GL objects, menu, hotbar, overlay
    std::function<void()> stopDetachedWork;     // wait briefly for worker threads, drop late results
    std::function<void()> closeNetwork;         // goodbye to peers while ENet still runs
    std::function<void()> deinitNetworkLibrary; // enet_deinitialize
    std::function<void()> terminateWindowSystem;// glfwTerminate: the GL context ends here
};

// Runs the steps. A failed save is reported (standard error) and the rest
// still runs; false then, so the process can end with a failure status.
bool runShutdown(const ShutdownSteps& s, bool serverFilesLoaded, const std::string& savePath);
