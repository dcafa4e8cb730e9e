#pragma once
#include "world/world.h"

// Sun, light and sky colours at a time of day t in [0, 1). One day lasts
// 800 s: the sun rises at 0, stands highest at 0.25, sets at 0.5 and is
// lowest at 0.75, the same hours the console and the day's events use.
SkyState skyAtTime(float t);
