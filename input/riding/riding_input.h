#pragma once

// What the riding steps read of the player's keys. Held keys count only while
// the creative screen, the bag and the pause menu are closed; a craft keeps
// drifting either way.
struct RideKeys {
    bool allowed = false;
    bool forward = false, back = false, left = false, right = false;
    bool up = false, down = false;  // Space, Shift
};

RideKeys readRideKeys();

// Rebuilds the camera's front from its yaw and pitch (degrees).
struct Camera;
void rebuildFront(Camera& cam);
