/*
 * Holds the one table for drawing the quest panel; its slot starts empty.
 */
#include "core/hud_pass_hooks.h"

HudPassHooks g_hudPassHooks;
