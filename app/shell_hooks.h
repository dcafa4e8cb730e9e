#pragma once
#include <functional>
#include <string>

#include "app/enter_play.h"

// Seams through which start-up, entering play and the shutdown reach the
// subsystems that plug into them (mods, sound, server files, input, the
// network handlers, the side-file loaders). Each slot is set once by the
// code that owns it; an empty slot is skipped.
struct ShellHooks {
    // Entering play: the loaders, the new-world path, the wallet, the story
    // and the companion picker (the spawn area's generation is the World's own).
    EnterPlayServices enterPlay;

    // Hosting: the server files under the given folder (roles, reputation,
    // guilds, block claims, groups), loaded in that order.
    std::function<void(const std::string& folder)> loadServerFiles;
    // Before the first frame: the packet handlers, the in-game input
    // callbacks (then the cursor mode), every mod's world-start hook.
    std::function<void()> installNetworkHandlers;
    std::function<void()> installGameInput;
    std::function<void(const std::string& playerName)> modsWorldStart;

    // Shutdown, in the order they run.
    std::function<void()> unloadMods;
    std::function<void()> saveModData;
    std::function<void()> releaseCircuitryGL;
    std::function<void()> releaseCreatureGL;
    std::function<void()> stopSound;
    std::function<void()> writeReputation;   // "saves/reputation.json"
    std::function<void()> saveBlockClaims;   // "saves/block_perms.dat"
    std::function<void()> releaseRenderGL;   // the frame's own render resources
};

extern ShellHooks g_shellHooks;
