#pragma once
#include <unordered_map>

#include <glm/glm.hpp>

#include "world/ivec3_hash.h"

// Every planted crop cell and its growth time in seconds. Planting adds a
// cell at 0, harvesting removes it; the frame loop grows them.
extern std::unordered_map<glm::ivec3, float, IVec3Hash> g_cropTimers;

// Ripe crops harvested by the local player (kept in the player file).
extern int g_cropHarvests;
