/*
 * Holds the save routine, empty until set; calling it before then throws std::bad_function_call.
 */
#include "core/save_hooks.h"

SaveRoutine g_saveGame;
