/*
 * Defines the program's one shared save routine, default-constructed at start.
 */
#include "app/save_game.h"

SaveRoutine g_saveGame;
