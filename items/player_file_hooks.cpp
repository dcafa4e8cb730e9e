// The player file wired to the running game's objects and counters.
#include "items/player_file_hooks.h"

#include "core/game_globals.h"
#include "items/held_item.h"
#include "world/save_all.h"

// Reads the globals afresh on each call, so the result goes stale once one of them is repointed.
PlayerFileTargets runningGamePlayerFile() {
    PlayerFileTargets t;
    t.player = g_player;
    t.hotbar = g_inventory;
    t.bag = g_playerInv;
    t.equipment = g_equipment;
    t.hand = g_characterHand;
    t.homes = &g_homes;
    t.counters = &runningGameCounters();
    t.carried = &runningGameCarriedCounters();
    // The quest hooks are copied, so they must be filled before this runs; an empty writeQuests
    // leaves its section out.
    t.writeQuests = g_playerFileHooks.writeQuests;
    t.readQuests = g_playerFileHooks.readQuests;
    t.writeQuestCounts = g_playerFileHooks.writeQuestCounts;
    t.readQuestCounts = g_playerFileHooks.readQuestCounts;
    t.view = g_camera;
    return t;
}

void installPlayerFileHooks() {
    // Targets are gathered when a save runs, not at installation, so objects published later are
    // still saved.
    g_saveHooks.savePlayer = [](const std::string& file) { return savePlayerFile(file, runningGamePlayerFile()); };
}

bool loadRunningGamePlayerFile(const std::string& savePath) {
    return loadPlayerFile(savePath, runningGamePlayerFile());
}
