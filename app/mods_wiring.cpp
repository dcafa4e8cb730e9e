#include "app/mods_wiring.h"

#include <cstdint>

#include "circuitry/circuitry_hooks.h"
#include "npc/combat/combat_state.h"
#include "input/console/console_commands.h"
#include "edit/interact_hooks.h"
#include "npc/combat/player_death.h"
#include "items/skills.h"
#include "mods/mod_loader.h"
#include "npc/npc_hooks.h"
#include "world/mesh/block_opacity.h"
#include "ui/frontend/mod_consent_hooks.h"

namespace {

ModLoader& loader() { return ModLoader::get(); }

}  // namespace

bool modScriptEventWanted(const std::string& event) { return loader().hasScriptSubscriber(event); }

void fireModScriptEvent(const std::string& event, const ModLoader::ScriptVars& vars) {
    loader().fireScriptEvent(event, vars);
}

void modsWeatherChange(int weather) {
    const int32_t w = weather;
    loader().dispatch(&ModAPI::onWeatherChange, &w);
}

void modsSeasonChange(int season) { loader().dispatch(&ModAPI::onSeasonChange, int32_t{season}); }

namespace {

// Every place in the game that tells the mods of an event reaches them
// through these slots; each slot is the loader's one dispatch walk.
void installModHooks() {

    g_lifeHooks.onPlayerDeath = [] { loader().dispatch(&ModAPI::onPlayerDeath); };
    g_lifeHooks.onPlayerRespawn = [] { loader().dispatch(&ModAPI::onPlayerRespawn); };
    g_lifeHooks.scriptEvent = [](const std::string& event, const std::map<std::string, std::string>& args) {
        if (!modScriptEventWanted(event)) return;
        fireModScriptEvent(event, ModLoader::ScriptVars(args.begin(), args.end()));
    };

    g_npcHooks.modSpawned = [](const NpcNotice& n) {
        loader().fireNPCSpawned(n.index, n.x, n.y, n.z, n.kind, n.hp, n.maxHp);
    };
    g_npcHooks.modKilled = [](const NpcNotice& n) {
        loader().fireNPCKilled(n.index, n.x, n.y, n.z, n.kind, n.hp, n.maxHp);
    };
    g_npcHooks.scriptEvent = fireModScriptEvent;
    g_npcHooks.scriptEventWanted = modScriptEventWanted;

    g_levelUpHooks.modLevelHook = [](int skill, int level) { loader().fireLevelUp(skill, level); };
    g_levelUpHooks.scriptLevelUp = [](int skill, int level) {
        if (!modScriptEventWanted("levelUp")) return;
        fireModScriptEvent("levelUp", {{"ev_skill", std::to_string(skill)}, {"ev_level", std::to_string(level)}});
    };

    InteractHooks& h = g_interactHooks;
    h.modBlockPlaced = [](int x, int y, int z, uint16_t b) { loader().fireBlockPlaced(x, y, z, b); };
    h.modBlockBroken = [](int x, int y, int z, uint16_t b) { loader().fireBlockBroken(x, y, z, b); };
    h.modCropHarvest = [](int x, int y, int z, uint16_t b) { loader().fireCropHarvest(x, y, z, b); };
    h.modItemUsed = [](uint16_t item, int x, int y, int z) { loader().fireItemUsed(item, x, y, z); };
    h.modFishCaught = [](float x, float y, float z, uint16_t item) { loader().fireFishCaught(x, y, z, item); };

    g_combatHooks.modNpcDamage = [](int index, float* hp) { loader().fireNPCDamage(index, hp); };

    // The console and the computer terminal both ask here after their own words.
    g_consoleHooks.modCommand = [](const std::string& word, const std::string& args) {
        return loader().dispatchCommand(word, args);
    };
}

}  // namespace

void modsWorldStart(const std::string& playerName) {
    loader().dispatch(&ModAPI::onWorldStart, playerName.c_str());
}

void unloadMods() { ModLoader::get().unloadAll(); }

void installMods() {
    // Set before any world is meshed; the registry is closed once loadAll returns.
    g_modBlockIsCube = [](BlockType b) { return ModLoader::get().blockIsOpaque(b); };
    ModLoader::get().loadAll();
    installModHooks();
    // A Script Terminal's "/on" blocks go into the loader's table, which runs them.
    g_circuitryHooks.scriptSubscriptions = [] { return &ModLoader::get().subscriptions; };
    // The title screens ask the player about each workshop package the loader
    // left waiting; a LOAD loads it there, before any world is meshed.
    g_modConsentHooks.waiting = [] {
        std::vector<WaitingModPackage> out;
        for (const ModLoader::WaitingPackage& p : ModLoader::get().awaitingConsent) out.push_back({p.name, p.path});
        return out;
    };
    g_modConsentHooks.answer = [](const std::string& path, bool load) {
        if (load)
            ModLoader::get().consentToPackage(path);
        else
            ModLoader::get().skipPackage(path);
    };
}

void modsFrame(float dt) { loader().dispatch(&ModAPI::onFrame, dt); }
void modsServerTick(float dt) { loader().dispatch(&ModAPI::onServerTick, dt); }

void modsChunkEnter(int cx, int cz) { loader().dispatch(&ModAPI::onChunkEnter, int32_t{cx}, int32_t{cz}); }
void modsPlayerTick(const float* feet) { loader().dispatch(&ModAPI::onPlayerTick, feet); }

std::vector<std::string> loadedModNames() {
    std::vector<std::string> names;
    for (const ModLoader::LoadedMod& m : ModLoader::get().mods) names.push_back(m.name);
    return names;
}
