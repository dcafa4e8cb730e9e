/*
 * Defines the one hook table that the creatures pass shares.
 */
#include "core/creatures_pass_hooks.h"

CreaturesPassHooks g_creaturesPassHooks;
