/*
 * Creates the one shared set of leaderboard steps, holding the game's own functions.
 */
#include "net/leaderboard_steps.h"

LeaderboardSteps g_leaderboardSteps;
