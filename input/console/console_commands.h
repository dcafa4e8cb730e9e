#pragma once
#include <functional>
#include <string>
#include <vector>

// The console's command interpreter: about sixty built-in words, then the
// mods' command table. Main thread only.

// Slots that later subsystems fill; an empty slot is skipped.
struct ConsoleHooks {
    // The mods' command table: the answer of the mod that registered `word`,
    // given the words after it joined by blanks; empty when no mod answers.
    std::function<std::string(const std::string& word, const std::string& args)> modCommand;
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

// Points the console window's Enter at consoleExecute.
void installConsoleCommands();
