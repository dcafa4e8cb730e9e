#pragma once

struct RideKeys;
class World;

// Moves the mine cart along its rails: bends and straight rails set its
// direction, powered rails and slopes change its speed, W pushes and S
// brakes. A cart with no rail under it is taken off.
void stepMineCart(float dt, World& world, const RideKeys& keys);

// Whether the straight rail at the cell runs along x (its meta byte set).
bool railRunsAlongX(World& world, int x, int y, int z);
