/*
 * Holds the shared siege state; at start nothing is manned and both reloads are done.
 */
#include "npc/combat/siege_state.h"

bool g_siegeManned = false;
BlockType g_siegeType = B_AIR;
glm::ivec3 g_siegePos{0};
float g_siegeCooldown = 0.0f;
float g_arrowSlitCooldown = 0.0f;
