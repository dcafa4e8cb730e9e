/*
 * Prints the console's two help screens, one consoleLog call per line. The general screen is a
 * fixed table and reads the same for everyone. The player screen prints a shorter fixed table and
 * then the permission groups of the local player, looked up at that moment. The texts are plain
 * strings with no tie to the code that runs the commands, so a command that changes needs its line
 * here changed by hand.
 */
#include "input/console/commands.h"

#include "guilds/group_perms.h"
#include "core/game_globals.h"
#include "input/console.h"

// The console font draws ASCII only: rules are '-' and '='.
const char* const CONSOLE_HELP[CONSOLE_HELP_LINES] = {
    "--- Player commands [all] ------------------",
    "  /pos                     Show your coordinates",
    "  /heal                    Restore full HP",
    "  /kill                    Kill yourself",
    "  /lottery list|buy|info   Lottery system",
    "  /leaderboard (or /lb)    Show fishing & explorer leaderboard",
    "  /territory   (or /tc)    Show captured obelisks & guild territory",
    "  /tournament start [sec]  Start a fishing tournament",
    "  /tournament stop|status  Stop or check tournament",
    "--- Moderator+ commands --------------------",
    "  /speed <value>           Set movement speed",
    "  /fly                     Toggle fly mode",
    "  /gm <c|s> [player]       Set gamemode (c=creative, s=survival)",
    "  /tp <x> <y> <z>          Teleport yourself",
    "  /time <day|night|value>  Set time of day",
    "  /weather <clear|rain|..> Set weather",
    "  /give <block> [count]    Give yourself a block/item",
    "  /clear                   Clear your hotbar",
    "--- Admin+ commands ------------------------",
    "  /tphere <name>           Teleport player to you",
    "  /tpto <name>             Teleport you to player",
    "  /tp <name> <x> <y> <z>  Teleport specific player",
    "  /role <name>             Show a player's role",
    "  /promote <name> <role>   Promote player",
    "  /demote  <name> <role>   Demote player",
    "  /kick <name> [reason]    Kick player",
    "  /ban <name>              Ban player",
    "  /unban <name>            Unban player",
    "  /list                    Connected players",
    "  /broadcast <msg>         Send server message",
    "  /levelup <skill|all> [lvl]  Set skill level (admin)",
    "--- Permission levels ----------------------",
    "  Banned < Player < Member < Moderator < Admin < Owner",
    "--- Group / cuboid commands ----------------",
    "  /perm create <group>             Create permission group",
    "  /perm del <group>                Delete permission group",
    "  /perm <player> group add <group> Add player to group",
    "  /perm <player> group del <group> Remove player from group",
    "  /perm region set <group> [label] Assign F6/F7 cuboid to group",
    "  /perm region list                List all cuboid regions",
    "  (F6 = corner A, F7 = corner B of cuboid selection)",
    "--- Player quick-help ----------------------",
    "  /playerhelp                      Show player command list",
};

namespace {
// The array takes its length from its strings, so a line can be added or dropped without touching
// a count, unlike CONSOLE_HELP with its declared length.
const char* const PLAYER_HELP[] = {
    "=== Player Commands =======================",
    "  /pos              Show your coordinates",
    "  /heal             Restore full HP",
    "  /kill             Kill yourself",
    "  /lottery list     List active lotteries",
    "  /lottery buy      Buy a lottery ticket",
    "  /lottery info     Lottery jackpot info",
    "  /say <text>       Send chat message",
    "  /playerhelp       Show this help",
    "--- Navigation -----------------------------",
    "  F6                Set cuboid corner A (your position)",
    "  F7                Set cuboid corner B (your position)",
    "--- Social ---------------------------------",
    "  Press ESC -> Social Arena to download mods",
};
}  // namespace

// The loop walks CONSOLE_HELP_LINES entries, not just the strings written. Too many strings fail
// to compile, but too few compile and leave null pointers at the end, which would go to consoleLog
// here. Change the constant together with the table.
void cmdHelp(const CommandLine&) {
    for (const char* l : CONSOLE_HELP) consoleLog(l);
}

void cmdPlayerHelp(const CommandLine&) {
    for (const char* l : PLAYER_HELP) consoleLog(l);
    // Asked again on every call under the local player's name; no list is kept here between calls.
    const std::vector<std::string> groups = GroupPerms::get().playerGroups(g_localUsername);
    // Without groups a single rule line carries the answer, and the return keeps the second
    // heading from appearing over an empty list.
    if (groups.empty()) {
        consoleLog("--- Your Groups: (none) --------------------");
        return;
    }
    consoleLog("--- Your Groups ----------------------------");
    // One line per group in the order GroupPerms gives them: a group "masons" prints as "
    // [masons]".
    for (const std::string& g : groups) consoleLog("  [" + g + "]");
}
