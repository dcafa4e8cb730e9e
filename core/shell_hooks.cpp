/*
 * Defines the one shared shell hook table, whose slots all start empty.
 */
#include "core/shell_hooks.h"

ShellHooks g_shellHooks;
