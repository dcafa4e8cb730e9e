#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "guilds/permissions.h"

// The console's command interpreter: about sixty built-in words, then the
// mods' command table. Main thread only.

// Slots that later subsystems fill. The mods' table answers nothing until the
// mods fill it; an empty host link or lottery slot answers "not available".
struct ConsoleHooks {
    // The mods' command table: the answer of the mod that registered `word`,
    // given the words after it joined by blanks; empty when no mod answers.
    std::function<std::string(const std::string& word, const std::string& args)> modCommand =
        [](auto&&...) { return std::string(); };
    // In a joined game, hands a line that the host owns (moderation, the
    // online list, permission groups, home guests and locks) to the host.
    // False when it could not be sent.
    std::function<bool(const std::string& line)> sendToHost;
    // The currency's lotteries: the answer to the words of a lottery line
    // (word 0 "lottery"), possibly of several lines.
    std::function<std::string(const std::vector<std::string>& words)> lottery;
};
extern ConsoleHooks g_consoleHooks;

// Runs one typed line: echoes it, then the first matching command.
void consoleExecute(const std::string& line);

// The host's run of a line a joined player typed: only the words the host
// owns (moderation and the online list, "/perm", home guests and locks, "tp"
// with a name), gated by the sender's role and acting for the sender's name.
// The answers are returned, not logged; no echo.
std::vector<std::string> runRemoteLine(const std::string& line, const AdminActor& actor,
                                       std::optional<glm::vec3> actorEye);

// The actor of a line typed here: the server when this game hosts or plays
// alone, else the local player with its role from the host.
AdminActor localActor();

// Makes every chat line echo into the console's history.
void installConsoleCommands();
