/*
 * Defines the one hook table that the program shares.
 */
#include "app/shell_hooks.h"

ShellHooks g_shellHooks;
