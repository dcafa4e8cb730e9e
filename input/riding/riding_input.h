#pragma once
#include "body/held_move_keys.h"

// What the riding steps read of the player's keys. Held keys count only while
// the creative screen, the bag, the pause menu and every typed line are
// closed; a craft keeps drifting either way.
struct RideKeys : MoveKeys {
    bool allowed = false;
};

RideKeys readRideKeys();

// Rebuilds the camera's front from its yaw and pitch (degrees).
struct Camera;
void rebuildFront(Camera& cam);
