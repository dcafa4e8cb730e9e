#pragma once
// The two natives a Script Terminal's program may call.
#include <vector>

#include "script/value.h"
#include "script/vm.h"

// Native 0: the absolute value (a float stays a float, an integer an
// integer; a string or nothing gives integer 0).
Script::Value terminalNativeAbs(std::vector<Script::Value>& args);
// Native 1: the largest integer not above the value; a string is read as a
// decimal number first.
Script::Value terminalNativeFloor(std::vector<Script::Value>& args);
// Installs both under ids 0 and 1.
void installTerminalNatives(Script::VM& vm);
