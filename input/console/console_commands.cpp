/*
 * Finds and runs the handler for a console line, whether typed here or sent by a joined player.
 * consoleExecute splits the line, echoes it, looks it up in one table and checks its gate before
 * the handler runs; words not in the table go to the mods. In a joined game runHostOwned sends
 * certain lines to the host, where runRemoteLine puts them through the same table and gates and
 * returns the answers. The lottery, leaderboard and tournament handlers are here too.
 */
#include "input/console/console_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "input/privileges.h"
#include "net/leaderboard.h"
#include "net/network.h"

namespace {
// Moderator and Admin both ask for the line's privileged flag; they differ in which refusal is
// logged.
enum class Gate { None, Moderator, Admin };

// One table row: up to three spellings that share a gate and a handler. A handler serving several
// commands tells them apart by CommandLine::command.
struct Command {
    const char* words[3];  // unused entries are null
    Gate gate;
    void (*run)(const CommandLine&);
};

// First match wins, in this order.
const Command COMMANDS[] = {
    {{"help"}, Gate::None, cmdHelp},
    {{"pos", "whereami"}, Gate::None, cmdPos},
    {{"speed"}, Gate::Moderator, cmdSpeed},
    {{"fly"}, Gate::Moderator, cmdFly},
    {{"gm", "gamemode"}, Gate::Moderator, cmdGameMode},
    {{"tp"}, Gate::None, cmdTp},  // its forms have gates of their own
    {{"tphere"}, Gate::Admin, cmdModeration},
    {{"tpto"}, Gate::Admin, cmdModeration},
    {{"time"}, Gate::Moderator, cmdTime},
    {{"heal"}, Gate::None, cmdHeal},
    {{"kill"}, Gate::None, cmdKill},
    {{"give"}, Gate::Moderator, cmdGive},
    {{"clear"}, Gate::Moderator, cmdClear},
    {{"lottery"}, Gate::None, cmdLottery},
    {{"role"}, Gate::None, cmdRole},
    {{"list"}, Gate::Admin, cmdModeration},
    {{"kick"}, Gate::Admin, cmdModeration},
    {{"ban"}, Gate::Admin, cmdModeration},
    {{"unban"}, Gate::Admin, cmdModeration},
    {{"promote", "demote"}, Gate::Admin, cmdModeration},
    {{"broadcast"}, Gate::Admin, cmdModeration},
    {{"market"}, Gate::None, cmdMarket},
    {{"party"}, Gate::None, cmdParty},
    {{"colony"}, Gate::None, cmdColony},
    {{"war"}, Gate::None, cmdWar},
    {{"trade"}, Gate::None, cmdTrade},
    {{"weather"}, Gate::Moderator, cmdWeather},
    {{"side"}, Gate::None, cmdSide},
    {{"season"}, Gate::None, cmdSeason},
    {{"skipday"}, Gate::Moderator, cmdSkipDay},
    {{"magicwand"}, Gate::None, cmdMagicWand},
    {{"say"}, Gate::None, cmdSay},
    {{"e", "emote"}, Gate::None, cmdEmote},
    {{"shout", "s"}, Gate::None, cmdShout},
    {{"local", "l"}, Gate::None, cmdLocal},
    {{"whisper", "w", "tell"}, Gate::None, cmdWhisper},
    {{"guild", "gc"}, Gate::None, cmdGuildChat},
    {{"playerhelp"}, Gate::None, cmdPlayerHelp},
    {{"perm"}, Gate::Moderator, cmdPerm},
    {{"home"}, Gate::None, cmdHome},
    {{"levelup", "setlevel"}, Gate::Moderator, cmdLevelUp},
    {{"territory", "tc"}, Gate::None, cmdTerritory},
    {{"leaderboard", "lb"}, Gate::None, cmdLeaderboard},
    {{"tournament"}, Gate::None, cmdTournament},
    {{"save"}, Gate::None, cmdSave},
};

// Compares exactly, relying on splitCommandLine having lower-cased the word and dropped its slash.
// The pointer leads into the constant table and stays valid; null means no built-in command has
// that word.
const Command* findCommand(const std::string& word) {
    for (const Command& c : COMMANDS)
        for (const char* w : c.words)
            if (w && word == w) return &c;
    return nullptr;
}

// The forms a joined player hands to the host (runHostOwned's callers);
// anything else would act on the host's own player or world.
bool hostOwned(const CommandLine& c) {
    const std::string& w = c.command;
    // The count includes the command word, so these are the forms with one argument and with four.
    // Other forms of tp are not run for a joined player.
    if (w == "tp") return c.count() == 2 || c.count() == 5;
    // A joined player's home is held by the host: every home line runs there.
    if (w == "home") return true;
    // Has to match the commands whose handlers call runHostOwned: one left out here would be sent
    // by the client and then turned down by the host.
    for (const char* owned : {"tphere", "tpto", "list", "kick", "ban", "unban", "promote", "demote", "broadcast", "perm"})
        if (w == owned) return true;
    return false;
}

bool gatePasses(const Command& cmd, const CommandLine& c) {
    if (cmd.gate == Gate::None || c.privileged) return true;
    consoleLog(cmd.gate == Gate::Moderator ? DENIED : DENIED_SHORT);
    return false;
}
}  // namespace

// Hosting or playing alone, the local player acts as the server itself; in a joined game, as a
// player with the local role.
AdminActor localActor() {
    if (!Network::get().isJoined()) return AdminActor::server(g_localUsername);
    // The role is a plain number, so it is clamped to the known range before the cast to
    // PlayerRole.
    const int role = std::clamp(localRole(), 0, static_cast<int>(PlayerRole::OWNER));
    return AdminActor::player(g_localUsername, static_cast<PlayerRole>(role));
}

// Runs on the host for a joined player. While g_consoleCapture points at answers, the handler's
// lines are gathered for the caller to return to that player. The privileged flag comes from the
// actor's rank, not from the local player's.
std::vector<std::string> runRemoteLine(const std::string& line, const AdminActor& actor,
                                       std::optional<glm::vec3> actorEye) {
    std::vector<std::string> answers;
    // Kept so that a capture already under way goes on afterwards.
    std::vector<std::string>* outer = g_consoleCapture;
    g_consoleCapture = &answers;
    // The same gate a client's own console applies: above MEMBER.
    CommandLine c = splitCommandLine(line, actor.rank() > ROLE_MEMBER);
    c.actor = actor;
    c.remote = true;
    c.actorEye = actorEye;
    // A blank line has no words and ends in the refusal below, like an unknown command.
    const Command* cmd = c.words.empty() ? nullptr : findCommand(c.command);
    if (!cmd || !hostOwned(c))
        consoleLog("Not a command the host runs: '" + c.command + "'");
    else if (gatePasses(*cmd, c))
        cmd->run(c);
    // Has to happen before the return, since answers is a local and the global pointer would
    // otherwise outlive it.
    g_consoleCapture = outer;
    return answers;
}

// Takes one of three ways: run here when not joined, send to the host when joined, or refuse when
// no hook is set. On the host isJoined() is false, so a line that arrives there and reaches this
// call again runs at once and is not sent on.
void runHostOwned(const CommandLine& c, void (*local)(const CommandLine&)) {
    if (!Network::get().isJoined()) {
        local(c);
        return;
    }
    // The client's copies are not the host's: the host carries these out.
    if (g_consoleHooks.sendToHost) {
        // The cleaned line goes out whole, and the host splits it again. Success logs nothing
        // here; only a failed send does.
        if (!g_consoleHooks.sendToHost(c.line)) consoleLog("Not sent: the host cannot be reached.");
        return;
    }
    consoleLog(NOT_AVAILABLE);
}

void consoleExecute(const std::string& typed) {
    CommandLine c = splitCommandLine(typed, privileged());
    c.actor = localActor();
    // Echoed before the check for words, so an empty line still leaves its prompt in the history.
    consoleLog("> " + c.line);
    if (c.words.empty()) return;

    // A built-in command ends here even when its gate refuses it, so mods are asked only about
    // words the table does not have.
    if (const Command* cmd = findCommand(c.command)) {
        if (gatePasses(*cmd, c)) cmd->run(c);
        return;
    }
    // Mods see the words after the command word, as the terminal passes them.
    const std::string answer = g_consoleHooks.modCommand(c.command, c.rest(1));
    // An empty answer counts as no mod having taken the word, so a mod command has to answer
    // something to avoid the unknown-command line.
    if (!answer.empty())
        consoleLog(answer);
    else
        consoleLog("Unknown command '" + c.command + "'. Type 'help'.");
}

void installConsoleCommands() {
    // Every chat line also goes into the console's history.
    g_chatLogEcho = [](const std::string& line) { consoleLog(line); };
}

// ---- Commands whose systems have not come yet ----

void cmdNotAvailable(const CommandLine&) { consoleLog(NOT_AVAILABLE); }

void cmdLottery(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Usage: lottery list|create|buy|info");
        return;
    }
    if (!g_consoleHooks.lottery) {
        consoleLog(NOT_AVAILABLE);
        return;
    }
    std::vector<std::string> words = c.words;
    // The hook gets the bare command: "/Lottery buy" arrives as "lottery", "buy". The other words
    // stay as typed.
    words[0] = c.command;
    const std::string answer = g_consoleHooks.lottery(words);
    // One history line per line of the answer; a closing newline ends the
    // last line and starts no empty one.
    size_t start = 0;
    // With "a", newline, "b", newline the size is 4 and start goes 0, 2, 4, which stops the loop.
    // Without a closing newline, end is the size and start passes it.
    while (start < answer.size()) {
        const size_t nl = answer.find('\n', start);
        const size_t end = nl == std::string::npos ? answer.size() : nl;
        consoleLog("  " + answer.substr(start, end - start));
        start = end + 1;
    }
}

// Ranks are just positions in g_leaderboard, counted from 1; nothing is sorted here, so the lists
// must already be in order.
void cmdLeaderboard(const CommandLine&) {
    consoleLog("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80 Leaderboard "
               "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
               "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
               "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
               "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
               "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80");
    consoleLog("Top Fish (by size):");
    if (g_leaderboard.fish.empty()) consoleLog("  (none yet)");
    for (size_t i = 0; i < g_leaderboard.fish.size(); ++i) {
        const FishCatch& f = g_leaderboard.fish[i];
        consoleLog(formatLine("  %d. %s \xE2\x80\x94 %.1f cm %s", static_cast<int>(i + 1), f.player.c_str(),
                             static_cast<double>(f.size), f.species.c_str()));
    }
    consoleLog("Farthest Explorer:");
    if (g_leaderboard.explorers.empty()) consoleLog("  (none yet)");
    for (size_t i = 0; i < g_leaderboard.explorers.size(); ++i) {
        const ExplorerRecord& e = g_leaderboard.explorers[i];
        consoleLog(formatLine("  %d. %s \xE2\x80\x94 %.0f blocks from spawn", static_cast<int>(i + 1), e.player.c_str(),
                             static_cast<double>(e.distance)));
    }
}

// The table lets everyone in so that status is open to all; start and stop therefore check the
// privilege themselves. The subcommand is compared as typed, and "Start" gets the usage line.
void cmdTournament(const CommandLine& c) {
    const std::string& sub = c.word(1);
    const char* usage = "Usage: /tournament start [seconds] | stop | status";
    FishingTournament& t = g_tournament;
    if (sub == "start" || sub == "stop") {
        if (!c.privileged) {
            consoleLog(DENIED);
            return;
        }
        if (sub == "stop") {
            // Stopping leaves the catches and winner fields alone; the next start clears them.
            t.active = false;
            t.secondsLeft = 0.0f;
            consoleLog("Tournament stopped.");
            return;
        }
        // Five minutes when no duration is given.
        double seconds = 300.0;
        if (c.count() >= 3) {
            // Checked before any tournament field changes, so a refused start leaves a running
            // contest as it was. "1e3" gives 1000 seconds, while "0", "-5" and "2e7" get the usage
            // line.
            const std::optional<double> n = parseNumber(c.word(2));
            // A contest that never ends or is over before it starts is no contest.
            if (!n || !std::isfinite(*n) || *n <= 0.0 || *n > 1e7) {
                consoleLog(usage);
                return;
            }
            seconds = *n;
        }
        // Starting does not ask whether a contest is already running: it sets a new duration and
        // drops the earlier catches and winner, so no old result counts in the new one.
        t.active = true;
        t.secondsLeft = static_cast<float>(seconds);
        t.catches.clear();
        t.winnerName.clear();
        t.winnerSpecies.clear();
        t.winnerSize = 0.0f;
        // Built once so that the console and the notice show the same text.
        const std::string line = formatLine("Fishing Tournament started! Duration: %.0f seconds.", seconds);
        consoleLog(line);
        notifyFront(line, 6.0f, 0.2f, 0.8f, 1.0f);
    } else if (sub == "status") {
        if (!t.active) {
            consoleLog("No tournament active.");
            return;
        }
        consoleLog(formatLine("Tournament active \xE2\x80\x94 %.0f seconds remaining.", static_cast<double>(t.secondsLeft)));
        for (const auto& [name, catchRecord] : t.catches)
            consoleLog(formatLine("  %s: %.1f cm %s", name.c_str(), static_cast<double>(catchRecord.size),
                                 catchRecord.species.c_str()));
    } else {
        consoleLog(usage);
    }
}
