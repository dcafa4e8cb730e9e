/*
 * Holds the single definition of the seen flags, all false at start.
 */
#include "npc/bestiary_seen.h"

bool g_mobSeen[MOB_KIND_COUNT] = {};
