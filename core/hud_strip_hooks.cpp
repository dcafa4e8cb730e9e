/*
 * Holds the one HUD strip table, whose slots all start empty.
 */
#include "core/hud_strip_hooks.h"

HudStripHooks g_hudStripHooks;
