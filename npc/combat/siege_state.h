#pragma once
#include <glm/glm.hpp>

#include "world/block_type.h"

// The siege engine the player mans (set and cleared by the interact key) and
// the reloads of its shots and of arrow-slit shots; the frame counts the
// reloads down.
extern bool g_siegeManned;
extern BlockType g_siegeType;  // B_CANNON or B_CATAPULT
extern glm::ivec3 g_siegePos;
extern float g_siegeCooldown;
extern float g_arrowSlitCooldown;
