/*
 * Defines g_stats, the one GameStats object, alive for the whole program.
 */
#include "app/game_stats.h"

GameStats g_stats;
