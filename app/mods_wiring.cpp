#include "app/mods_wiring.h"

#include "circuitry/circuitry_hooks.h"
#include "core/shell_hooks.h"
#include "mods/mod_loader.h"
#include "render/block_opacity.h"

void installMods() {
    // Set before any world is meshed; the registry is closed once loadAll returns.
    g_modBlockIsCube = [](BlockType b) { return ModLoader::get().blockIsOpaque(b); };
    ModLoader::get().loadAll();
    // A Script Terminal's "/on" blocks go into the loader's table, which runs them.
    g_circuitryHooks.scriptSubscriptions = [] { return &ModLoader::get().subscriptions; };
    g_shellHooks.unloadMods = [] { ModLoader::get().unloadAll(); };
}

std::vector<std::string> loadedModNames() {
    std::vector<std::string> names;
    for (const ModLoader::LoadedMod& m : ModLoader::get().mods) names.push_back(m.name);
    return names;
}
