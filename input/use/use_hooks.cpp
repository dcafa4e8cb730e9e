/*
 * Holds the one hook table, its slots starting at their defaults.
 */
#include "input/use/use_hooks.h"

UseHooks g_useHooks;
