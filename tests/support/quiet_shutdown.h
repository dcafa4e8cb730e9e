#pragma once
#include "app/shutdown.h"

// The end as tests without a window, sound or network need it: every step
// does nothing and the save succeeds. A test sets the steps it watches (or
// the one step of the game's it runs) afterwards, and restores the game's
// own with `g_shutdownSteps = ShutdownSteps{};`.
inline void quietShutdown() {
    ShutdownSteps& s = g_shutdownSteps;
    const auto none = [] {};
    s.deleteMapTextures = none;
    s.unloadMods = none;
    s.releaseCircuitryGL = none;
    s.releaseCreatureGL = none;
    s.stopSound = none;
    s.writeReputation = none;
    s.saveBlockClaims = none;
    s.putAwayCarried = none;
    s.saveGame = [] { return true; };
    s.releaseFrameGL = none;
    s.stopDetachedWork = none;
    s.closeNetwork = none;
    s.deinitNetworkLibrary = none;
    s.terminateWindowSystem = none;
}
