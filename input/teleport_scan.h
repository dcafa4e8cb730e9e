#pragma once
#include <string>

#include "body/held_move_keys.h"

class World;
struct Camera;

// What the body's teleport scan did this frame.
enum class TeleportTrip { None, Portal, Gateway };

// The teleport blocks around the body, once a frame: the 5 x 3 x 5 cells
// about the body's cell, by column from the lowest x, each column from the
// lowest row, each row from the lowest z. A gateway counts within 1.5
// blocks of its centre (horizontally), a portal or warp portal within 0.8;
// the first block that moves the body ends the scan. A portal carries the
// frame's momentum (and the Space launch near its centre) through to its
// partner; a gateway takes the traveller to a private zone and back, and
// leaves the main world current. `keys` are the keys held this frame.
TeleportTrip teleportScan(Camera& cam, World& world, const MoveKeys& keys, const std::string& traveller);
