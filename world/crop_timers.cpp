/*
 * Holds the single definitions of the crop timer map and harvest counter.
 */
#include "world/crop_timers.h"

std::unordered_map<glm::ivec3, float, IVec3Hash> g_cropTimers;
int g_cropHarvests = 0;
