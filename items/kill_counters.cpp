/*
 * Holds the kill tallies as globals, the per-kind ones in arrays sized by MOB_KIND_COUNT, and
 * zeroes them all together.
 */
#include "items/kill_counters.h"

#include <algorithm>
#include <iterator>

int32_t g_totalKills = 0;
int32_t g_mobKills[MOB_KIND_COUNT] = {};
bool g_mobSeen[MOB_KIND_COUNT] = {};
int32_t g_rangedKills = 0;
int32_t g_magicKills = 0;

void resetKillCounters() {
    g_totalKills = g_rangedKills = g_magicKills = 0;
    std::fill(std::begin(g_mobKills), std::end(g_mobKills), 0);
    std::fill(std::begin(g_mobSeen), std::end(g_mobSeen), false);
}
