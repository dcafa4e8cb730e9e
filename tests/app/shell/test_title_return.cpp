// The way back to the title screens after a kick: the host's world must not
// reach the world the player starts next, and that world's own player file
// must read into the same state a fresh start reads it into.
#include <gtest/gtest.h>

#include "app/game_objects.h"
#include "app/player_start.h"
#include "app/world_session.h"
#include "circuitry/circuitry.h"
#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "guilds/group_perms.h"
#include "guilds/guild_registry.h"
#include "items/items_session.h"
#include "items/player_file.h"
#include "story/quest_log.h"
#include "story/quest_log_file.h"
#include "ui/circuitry/circuitry_screen_state.h"
#include "world/save_all.h"

// Uses the text of the player file as a fingerprint: taken at a fresh start, it must differ after
// play and match again after forgetPlayedWorld. That one comparison covers what the file carries.
// State kept elsewhere, such as chat, circuits, network players, NPCs, guilds and weather, is
// dirtied and then checked piece by piece.
TEST(TitleReturn, LeavingForTheTitleScreensForgetsTheWorldsObjects) {
    GameObjects game;
    startItems(game.inventory, game.player, game.bag, game.equipment);
    setStartingPlayer(game.player);
    // Start-up's hooks into the bag.
    game.bag.walletActive = [] { return true; };
    game.bag.walletPay = [](double) { return true; };
    // Holds pointers to the live objects, so each formatPlayerFile call below reads their state at
    // that moment; the quest log is read through the callback in the same way.
    PlayerFileTargets file;
    file.player = &game.player;
    file.hotbar = &game.inventory;
    file.bag = &game.bag;
    file.equipment = &game.equipment;
    file.hand = &game.hud.heldItem;
    file.view = &game.camera;
    file.writeQuests = [] { return questLogText(g_playerQuestLog); };
    // Must be taken after the starting items and player are set and before anything is played,
    // since it is the reference for the reset.
    const std::string freshFile = formatPlayerFile(file);

    // The host's world, played for a while.
    ASSERT_EQ(game.bag.addBlock(B_STONE, 20), 0);
    ASSERT_EQ(game.inventory.addBlock(B_STONE, 5), 0);
    game.equipment.slots[0].item = IT_IRON_HELMET;
    game.equipment.slots[0].count = 1;
    game.hud.heldItem.block = B_STONE;
    game.hud.heldItem.count = 2;
    game.bag.cursor.block = B_STONE;
    game.bag.cursor.count = 3;
    game.player.hp = 3.0f;
    game.player.xp[0] = 400.0f;
    game.player.level[0] = 9;
    game.camera.yaw = 75.0f;
    QuestDef quest;
    quest.title = "The host's errand";
    g_playerQuestLog["Ann"] = quest;
    chatLog("<Host> welcome", 1.0f, 1.0f, 1.0f);
    g_questNotifs.push_back({"Quest taken", 5.0f});
    // Circuitry, groups, guilds, season and weather are reached through get() and do not belong to
    // the GameObjects above, so making a new GameObjects would not clear them.
    Circuitry& circuits = Circuitry::get();
    circuits.triggerCommands[{4, 60, 4}] = "say hi";
    circuits.leverStates[{5, 60, 5}] = true;
    circuits.cameraNames["gate"] = {6, 60, 6};
    circuits.balances["host-wallet"] = 12.5;
    circuits.terminalOpen = true;
    // The screen's scroll positions and view flag live in a global of their own, apart from the
    // circuits, and need their own reset.
    g_circuitryScreenState.terminalScroll = 7;
    g_circuitryScreenState.terminalListScroll = 3;
    g_circuitryScreenState.terminalViewFlag = true;
    game.network.remotePlayers[7].id = 7;
    game.network.localId = 3;
    NPC villager;
    villager.pos = {1.0f, 60.0f, 1.0f};
    // admit can turn an NPC away with NO_NPC; the assert makes sure there is a villager to forget.
    ASSERT_NE(game.npcs.admit(villager), NO_NPC);
    game.npcs.storedCompanions.emplace_back();
    GroupPerms::get().groups["builders"] = {};
    ASSERT_EQ(GuildManager::get().createGuild("Ann", "Hosts", glm::vec3(1.0f)), "");
    SeasonSystem::get()->day = 40;
    WeatherSystem::get()->forceWeather(WT_STORMY);
    // Guards the comparison after the reset: had play left the text unchanged, equal texts would
    // prove nothing.
    ASSERT_NE(formatPlayerFile(file), freshFile);

    forgetPlayedWorld(game);

    EXPECT_EQ(formatPlayerFile(file), freshFile) << "the bag, hotbar, equipment, hand, player record or quest log";
    EXPECT_TRUE(game.bag.cursor.empty());
    // The player file's text cannot show pointers or callbacks. A reset that simply assigned a new
    // bag could match the text and still lose these links and the wallet hooks, so they are
    // checked apart.
    EXPECT_EQ(game.bag.hotbar, &game.inventory) << "the links start-up made";
    EXPECT_EQ(game.inventory.bag, &game.bag);
    EXPECT_EQ(game.inventory.equipment, &game.equipment);
    EXPECT_TRUE(game.bag.walletActive && game.bag.walletPay) << "the hooks start-up made";
    EXPECT_TRUE(g_playerQuestLog.empty());
    EXPECT_TRUE(g_chatLog.empty());
    EXPECT_TRUE(g_questNotifs.empty());
    EXPECT_TRUE(circuits.triggerCommands.empty());
    EXPECT_TRUE(circuits.leverStates.empty());
    EXPECT_TRUE(circuits.cameraNames.empty());
    EXPECT_TRUE(circuits.balances.empty());
    EXPECT_FALSE(circuits.terminalOpen);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0) << "the terminal window starts at its newest lines";
    EXPECT_EQ(g_circuitryScreenState.terminalListScroll, 0);
    EXPECT_FALSE(g_circuitryScreenState.terminalViewFlag) << "and on the inbox list";
    EXPECT_TRUE(game.network.remotePlayers.empty());
    EXPECT_EQ(game.network.localId, 0u);
    EXPECT_EQ(game.npcs.npcs.size(), 0u);
    EXPECT_TRUE(game.npcs.storedCompanions.empty());
    EXPECT_TRUE(GroupPerms::get().groups.empty());
    EXPECT_TRUE(GuildManager::get().guilds.empty());
    // Day 40 goes back to 0, and the forced storm below to clear weather, so the next world does
    // not inherit the host's season or sky.
    EXPECT_EQ(SeasonSystem::get()->day, 0);
    EXPECT_EQ(WeatherSystem::get()->targetType, WT_CLEAR);

    // The next world's own player file reads as at a fresh start.
    PlayerInventory savedBag;
    savedBag.addBlock(B_STONE, 7);
    PlayerFileTargets saved;
    saved.bag = &savedBag;
    // The text comes from a separate bag holding seven stone and is parsed into the game's own
    // objects. Seven in slot 0 and nothing in slot 1 shows that the file was neither added to the
    // host's twenty stone nor placed behind them.
    parsePlayerFile(formatPlayerFile(saved), file);
    EXPECT_EQ(game.bag.bag[0].block, B_STONE);
    EXPECT_EQ(game.bag.bag[0].count, 7);
    EXPECT_TRUE(game.bag.bag[1].empty());

    // The game's objects end with this test: nothing of the binary's other
    // tests may reach them through the globals and the save routine.
    g_player = nullptr;
    g_playerInv = nullptr;
    g_equipment = nullptr;
    g_saveHooks = SaveAllHooks{};
}
