/*
 * Defines the shared world pass table; its slots start empty, so test each before calling.
 */
#include "core/world_pass_hooks.h"

WorldPassHooks g_worldPassHooks;
