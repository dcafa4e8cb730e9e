// The console's slots, apart from its command table: the terminal shell asks
// the mods' commands through them without taking the console's commands in.
#include "input/console/console_commands.h"

ConsoleHooks g_consoleHooks;
