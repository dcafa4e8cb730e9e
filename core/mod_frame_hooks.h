#pragma once
#include <functional>

// The mods' per-frame hooks, filled by the mod loader: each calls every
// loaded mod's hook in load order. Empty slots are skipped.
struct ModFrameHooks {
    std::function<void(float dt)> modsFrame;       // every frame
    std::function<void(float dt)> modsServerTick;  // every frame while hosting
};
extern ModFrameHooks g_modFrameHooks;
