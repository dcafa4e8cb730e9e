/*
 * Holds the one table of renderer start-up steps, all empty at first.
 */
#include "core/render_hooks.h"

RenderResourceHooks g_renderResourceHooks;
