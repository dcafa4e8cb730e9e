/*
 * Holds the one hook table that the key handlers call through.
 */
#include "input/input_hooks.h"

InputHooks g_inputHooks;
