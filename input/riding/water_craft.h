#pragma once

struct RideKeys;
class World;

// The surfboard and the rowboat: they float on the water surface, steer and
// thrust while ridden, drift with damping, and are packed up when they run
// aground. Each does nothing while not placed.
void stepSurfboard(float dt, World& world, const RideKeys& keys);
void stepRowboat(float dt, World& world, const RideKeys& keys);
