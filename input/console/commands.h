#pragma once
// The built-in console commands, one handler each, grouped by concern in
// the files of this folder. Each handler logs its whole answer; a refused
// command logs one line and changes nothing.
#include "input/console/command_line.h"

constexpr int CONSOLE_HELP_LINES = 43;
extern const char* const CONSOLE_HELP[CONSOLE_HELP_LINES];

// Runs `local` here, or in a joined game hands the line to the host (whose
// copies of roles, groups and homes count); without a way to the host the
// line is refused.
void runHostOwned(const CommandLine& c, void (*local)(const CommandLine&));

// help_text.cpp
void cmdHelp(const CommandLine& c);
void cmdPlayerHelp(const CommandLine& c);

// cmd_body.cpp: where the player is and how it moves.
void cmdPos(const CommandLine& c);
void cmdSpeed(const CommandLine& c);
void cmdFly(const CommandLine& c);
void cmdGameMode(const CommandLine& c);
void cmdTp(const CommandLine& c);
void cmdHeal(const CommandLine& c);
void cmdKill(const CommandLine& c);

// cmd_items.cpp: blocks, the hotbar, skill levels and saving.
void cmdGive(const CommandLine& c);
void cmdClear(const CommandLine& c);
void cmdLevelUp(const CommandLine& c);
void cmdSave(const CommandLine& c);

// cmd_world.cpp: time, weather, the calendar, the wand text, obelisks.
void cmdTime(const CommandLine& c);
void cmdWeather(const CommandLine& c);
void cmdSeason(const CommandLine& c);
void cmdSkipDay(const CommandLine& c);
void cmdMagicWand(const CommandLine& c);
void cmdTerritory(const CommandLine& c);

// cmd_social.cpp: chat, roles and moderation.
void cmdSay(const CommandLine& c);
void cmdEmote(const CommandLine& c);
// cmd_party.cpp: the party roster.
void cmdParty(const CommandLine& c);
void cmdShout(const CommandLine& c);
void cmdLocal(const CommandLine& c);
void cmdWhisper(const CommandLine& c);
void cmdGuildChat(const CommandLine& c);
void cmdRole(const CommandLine& c);
void cmdModeration(const CommandLine& c);  // tphere, tpto, list, kick, ban, unban, promote, demote, broadcast

// cmd_claims.cpp: permission groups and regions, homes.
void cmdPerm(const CommandLine& c);
void cmdHome(const CommandLine& c);

// cmd_economy.cpp: market prices, guild colonies, guild wars and the war
// side, trade routes.
void cmdMarket(const CommandLine& c);
void cmdColony(const CommandLine& c);
void cmdSide(const CommandLine& c);
void cmdWar(const CommandLine& c);
void cmdTrade(const CommandLine& c);

// Commands whose systems the game does not have yet: usage lines, then
// "Not available yet."
void cmdLottery(const CommandLine& c);
void cmdTournament(const CommandLine& c);
void cmdLeaderboard(const CommandLine& c);
void cmdNotAvailable(const CommandLine& c);
