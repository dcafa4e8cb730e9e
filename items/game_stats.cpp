#include "items/game_stats.h"

GameStats g_stats;
