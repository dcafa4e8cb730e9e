#include "core/render_hooks.h"

PlacedCameraHooks g_placedCameraHooks;
RenderResourceHooks g_renderResourceHooks;
