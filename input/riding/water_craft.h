#pragma once
#include <glm/glm.hpp>

#include "world/item_type.h"

struct RideKeys;
class World;

// The surfboard and the rowboat: they float on the water surface, steer and
// thrust while ridden, drift with damping, and are packed up when they run
// aground. Each does nothing while not placed.
void stepSurfboard(float dt, World& world, const RideKeys& keys);
void stepRowboat(float dt, World& world, const RideKeys& keys);

// Puts the rider off a craft (landLift above it) and packs it up into the
// hotbar or the bag; with no room there it stays placed.
void packUpCraft(bool& placed, bool& riding, glm::vec3 pos, float landLift, ItemType item);
