#include "app/world_session.h"

#include "guilds/home_data.h"
#include "input/use/use_state.h"
#include "items/player_counters.h"
#include "items/player_inventory.h"
#include "world/easter_eggs.h"

void clearPreviousWorld() {
    PlayerInventory::geReset();
    resetRunningGameCounters();
    g_homes.clear();
    EasterEggManager::get().clear();
    resetFishingLine();
}
