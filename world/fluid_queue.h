#pragma once
#include <span>

#include <glm/glm.hpp>

class World;

// Queues fluid cells for the fluid thread in the order given, under one lock,
// and wakes the thread once: a single block write queues up to a few hundred
// cells, and a wake-up for each cost the writing thread a system call apiece.
void queueFluidCells(World& w, bool lava, std::span<const glm::ivec3> cells);
