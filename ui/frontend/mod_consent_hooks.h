#pragma once
#include <functional>
#include <string>
#include <vector>

// A mod package fetched from the workshop that waits for the player's word
// before its code first runs.
struct WaitingModPackage {
    std::string name;  // the package's folder name, as the player sees it
    std::string path;  // its folder: the key of the answer
};

// The title screens' road to the mod loader, which sits above them; filled by
// the game's start-up wiring (app/mods_wiring.cpp).
struct ModConsentHooks {
    // The packages waiting now, in the order the loader met them.
    std::function<std::vector<WaitingModPackage>()> waiting = [] { return std::vector<WaitingModPackage>(); };
    // The player's answer for one package: LOAD (true) loads it now and for
    // good; SKIP (false) leaves it unloaded, to be asked about at the next start.
    std::function<void(const std::string& path, bool load)> answer = [](auto&&...) {};
};
extern ModConsentHooks g_modConsentHooks;
