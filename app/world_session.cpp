#include "app/world_session.h"

#include <utility>

#include "app/game_objects.h"
#include "app/player_start.h"
#include "circuitry/circuitry.h"
#include "core/chat_log.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms.h"
#include "guilds/guild_registry.h"
#include "guilds/home_data.h"
#include "guilds/permissions.h"
#include "guilds/reputation.h"
#include "guilds/server_files.h"
#include "input/use/use_state.h"
#include "items/items_session.h"
#include "items/player_counters.h"
#include "items/player_inventory.h"
#include "story/book_shelf.h"
#include "story/npc_gossip.h"
#include "story/quest_counts_file.h"
#include "story/quest_log.h"
#include "ui/circuitry/circuitry_screen_state.h"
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

namespace {

// The tables only a host's server files fill; a joined or single-player game
// starts with them empty. The guild code's reaction hooks stay installed.
void forgetServerTables() {
    releaseServerFiles();
    Permissions::get() = Permissions{};
    Reputation::get().entries.clear();
    GuildManager& guilds = GuildManager::get();
    GuildManager fresh;
    fresh.onWarEvent = std::move(guilds.onWarEvent);
    fresh.onGuildLevelUp = std::move(guilds.onGuildLevelUp);
    fresh.random = std::move(guilds.random);
    guilds = std::move(fresh);
    GroupPerms::get() = GroupPerms{};
    BlockPermManager::get().clear();
}

// A new world begins on day 0 in clear weather; a loaded one reads its calendar.
void forgetCalendar(GameObjects& game) {
    SeasonSystem& seasons = *SeasonSystem::get();
    seasons = SeasonSystem{};
    WeatherSystem& weather = *WeatherSystem::get();
    weather.forceWeather(WT_CLEAR);
    weather.weatherTimer = 0.0f;
    game.world.sky = SkyState{};
}

}  // namespace

void forgetPlayedWorld(GameObjects& game) {
    game.player = Player{};
    setStartingPlayer(game.player);
    emptyItems(game.inventory, game.player, game.bag, game.equipment);
    game.hud.heldItem = ItemStack{};
    game.hud.open = false;
    // The way the player looked: a loaded world's player file gives its own.
    game.camera = Camera{};
    game.npcs.forgetWorld();
    game.network.remotePlayers.clear();
    game.network.localId = 0;
    forgetServerTables();
    forgetCalendar(game);
    // A new world has no player file to read a log from: it starts empty.
    g_playerQuestLog.clear();
    // The host's chat and the reasons for leaving belong to the world left;
    // the title screens show the reason themselves.
    g_chatLog.clear();
    g_questNotifs.clear();
    resetGossip();
    // Computers, shops, cameras and portals stand in the world that made them.
    Circuitry::get().forgetWorld();
    forgetTerminalScreenState();
    clearPreviousWorld();
}
