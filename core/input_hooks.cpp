/*
 * Holds the one input table; calling a slot that has no default before it is filled throws
 * std::bad_function_call.
 */
#include "core/input_hooks.h"

InputHooks g_inputHooks;
