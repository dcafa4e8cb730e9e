// A second world entered in one run starts clean: nothing the first one's
// play left in the process reaches it.
#include <gtest/gtest.h>

#include "app/world_session.h"
#include "guilds/home_data.h"
#include "input/use/use_state.h"
#include "items/achievements.h"
#include "items/fish_species.h"
#include "items/game_stats.h"
#include "items/kill_counters.h"
#include "items/player_counters.h"
#include "items/player_inventory.h"
#include "story/book_shelf.h"
#include "story/quest_turn_in.h"
#include "world/easter_eggs.h"

// Each row pairs a function that dirties some process-wide state with one that tells whether it is
// clean again. The rows are all played before the single clearPreviousWorld call and checked after
// it, as when a player leaves one world for another. A new row's play must change what its clean
// reads, because the dirty state itself is not checked.
TEST(WorldSession, NothingOfTheWorldPlayedBeforeCarriesOver) {
    struct Row {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing; what they touch
        // is global or static.
        void (*play)();
        bool (*clean)();
    };
    const Row rows[] = {
        {"lifetime counters", [] { g_stats.blocksPlaced = 500; },
         [] { return g_stats.blocksPlaced == 0; }},
        {"kills and fish caught",
         [] {
             g_totalKills = 12;
             g_fishCaught = 3;
         },
         [] { return g_totalKills == 0 && g_fishCaught == 0; }},
        {"achievements", [] { g_achievements[5].unlocked = true; }, [] { return !g_achievements[5].unlocked; }},
        {"counters the player file carried",
         [] { runningGameCarriedCounters()["laterCounter"] = {7}; },
         [] { return runningGameCarriedCounters().empty() && playerCounter("laterCounter") == 0; }},
        {"quests turned in",
         [] {
             // The total, the per-name map and the count of names are separate variables, so each
             // is set and each must be cleared.
             g_sideQuestsCompleted = 4;
             g_questNPCSet["Ann"] = 4;
             g_uniqueQuestNPCs = 1;
         },
         [] { return g_sideQuestsCompleted == 0 && g_questNPCSet.empty() && g_uniqueQuestNPCs == 0; }},
        {"homes", [] { g_homes["Ann"] = HomeData{}; }, [] { return g_homes.empty(); }},
        {"easter eggs",
         [] {
             EasterEggManager::get().triggers.push_back(EggTrigger{1, {3, 60, 3}, false});
             EasterEggManager::get().zones.push_back({});
         },
         [] { return EasterEggManager::get().triggers.empty() && EasterEggManager::get().zones.empty(); }},
        {"the fishing line",
         [] {
             // State, timer and bite flag must be reset together; a bite left over would reach the
             // next world with no line cast.
             g_fishState = 2;
             g_fishTimer = 4.0f;
             g_fishBite = true;
         },
         [] { return g_fishState == 0 && g_fishTimer == 0.0f && !g_fishBite; }},
        {"the fishing contest",
         [] {
             g_fishContest.active = true;
             g_fishContest.caught = 9;
         },
         [] { return !g_fishContest.active && g_fishContest.caught == 0; }},
        {"exchange offers",
         [] {
             PlayerInventory::geOffers.resize(3);
             // The id counter goes back to 1, not 0, so the next world numbers its offers from the
             // start.
             PlayerInventory::geNextOfferId = 40;
         },
         [] { return PlayerInventory::geOffers.empty() && PlayerInventory::geNextOfferId == 1; }},
        // The cache key holds no seed: the same shelf cell in the next world
        // would show this world's book, read flag and model page.
        {"lore books", [] { g_bookCache[bookShelfKey({10, 64, -3})] = generateLoreBook({10, 64, -3}, 1337); },
         [] { return g_bookCache.empty(); }},
    };
    for (const Row& r : rows) r.play();
    clearPreviousWorld();
    // EXPECT lets the loop go on after a leftover, so one run names each row that was not cleared.
    for (const Row& r : rows) EXPECT_TRUE(r.clean()) << r.what;
}
