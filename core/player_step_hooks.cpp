/*
 * Holds the one player step table; its slots start empty, so test before calling.
 */
#include "core/player_step_hooks.h"

PlayerStepHooks g_playerStepHooks;
