#pragma once
#include <cstdint>

#include "core/mob_kind.h"

// The player's lifetime kill counters (kept in the player file): every
// creature killed, per kind for the bestiary, and the arrow and spell kills.
extern int32_t g_totalKills;
extern int32_t g_mobKills[MOB_KIND_COUNT];
extern bool g_mobSeen[MOB_KIND_COUNT];
extern int32_t g_rangedKills;
extern int32_t g_magicKills;

// Back to zero (a new game).
void resetKillCounters();
