#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "world/block_type.h"

struct RaycastHit;
class World;

// The right press before placement: another player in reach opens the
// player action menu; hover blocks, smart blocks, stations and devices at
// the hit cell take the press. Each returns true when it took it; false lets
// the held block or item act on the face.
bool rightPressPlayers(glm::vec3 eye, glm::vec3 dir);
bool rightPressBlock(const RaycastHit& hit, BlockType block);

// The floor of the dungeon trap nearest the lever's centre, however far;
// none when the world holds no trap.
std::optional<int> nearestTrapFloor(World& world, glm::ivec3 lever);
