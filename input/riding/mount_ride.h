#pragma once

struct RideKeys;
class World;

// Moves the ridden creature (g_mount) and seats the rider on it. The ride
// ends when the creature is gone, dead or unsaddled.
void stepMountRide(float dt, World& world, const RideKeys& keys);
