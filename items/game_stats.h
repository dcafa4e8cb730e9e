#pragma once
#include <cstdint>

// Lifetime counters of the local player (kept in the player file).
struct GameStats {
    int64_t stepsTaken = 0;       // whole blocks walked
    int64_t blocksPlaced = 0;
    int64_t blocksBroken = 0;
    int64_t chunksTraversed = 0;
    int32_t oreCounts[7] = {};    // Coal, Iron, Gold, Diamond, Mithril, Adamantite, Runite
    int lastChunkX = 0, lastChunkZ = 0;
    float stepFraction = 0.0f;    // part of a block walked and not yet counted
};

extern GameStats g_stats;

// The seven ores of oreCounts, in its order.
extern const char* const ORE_NAMES[7];
