#pragma once
#include "world/world.h"

// Sun, light and sky colours at a time of day t in [0, 1). One day lasts
// 800 s: the sun is up for the first three quarters, down for the last.
SkyState skyAtTime(float t);
