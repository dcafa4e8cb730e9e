#pragma once
#include <cstddef>

// Reads how fast the caravans' clocks run: end-to-end runs speed them with
// DM_CARAVAN_CLOCK_SCALE (a factor from 1 to 1000; anything else leaves it
// at 1). Read at start-up; until then they run at 1.
void readCaravanClockScale();

// One frame of the merchant caravans around the camera's feet; answers how
// many there are. A game joined to a host runs none (its NPCs are the
// host's); there are none before the game's creatures, world and camera.
size_t caravanStep(float dt);
