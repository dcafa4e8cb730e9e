#pragma once

struct RideKeys;
class World;

// Lifts, sinks and drifts the hot-air balloon. It keeps 2 blocks above the
// ground within 30 below it and never climbs above 236.
void stepBalloon(float dt, World& world, const RideKeys& keys);
