/*
 * Defines the shared lifetime counters and the ore display names.
 */
#include "items/game_stats.h"

GameStats g_stats;

const char* const ORE_NAMES[7] = {"Coal", "Iron", "Gold", "Diamond", "Mithril", "Adamantite", "Runite"};
