#pragma once
#include <functional>
#include <string>

#include "input/console/console_commands.h"
#include "world/save_all.h"

// What the console window's Enter runs, in a table tests replace: to record
// the lines it hands on, and to answer without the commands behind them. The
// member is the game's own interpreter, and the console calls it as it
// stands; a test puts it back with `g_consoleSteps = ConsoleSteps{};`.
struct ConsoleSteps {
    std::function<void(const std::string& line)> execute = consoleExecute;
    std::function<bool()> save = saveRunningGame;  // what /save runs
};

extern ConsoleSteps g_consoleSteps;
