#include "app/world_session.h"

#include "guilds/home_data.h"
#include "input/use/use_state.h"
#include "items/player_counters.h"
#include "items/player_inventory.h"
#include "story/book_shelf.h"
#include "story/quest_counts_file.h"
#include "world/easter_eggs.h"

void clearPreviousWorld() {
    PlayerInventory::geReset();
    // The cache key holds no seed: another world's shelf would show this world's book.
    clearBookCache();
    resetRunningGameCounters();
    clearQuestCounts();
    g_homes.clear();
    EasterEggManager::get().clear();
    resetFishingLine();
}
