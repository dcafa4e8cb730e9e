/*
 * Holds the one table of mod hooks; both slots start empty.
 */
#include "core/mod_frame_hooks.h"

ModFrameHooks g_modFrameHooks;
