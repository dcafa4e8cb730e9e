/*
 * Defines the shared knockback and parry state, starting with no push and no open window.
 */
#include "core/combat_globals.h"

float g_npcHitPushX = 0.0f, g_npcHitPushZ = 0.0f;
bool g_parryActive = false;
float g_parryTimer = 0.0f;
bool g_parryJustTriggered = false;
float g_parryCooldown = 0.0f;
