#pragma once
#include "world/world_config.h"

// Brings every generation setting into the range the create-world screen can
// give it (a value that is not a number takes the default), so settings from
// another machine cannot push generation out of its tables.
void clampToCreateRanges(WorldConfig& c);
