/*
 * Defines the shared clocks and map state; the map starts out dirty.
 */
#include "core/frame_state.h"

float g_gameTime = 0.0f;
float g_runClock = 0.0f;

ScreenFlag g_mapOpen{ScreenId::FullMap};
bool g_mapDirty = true;
float g_mapZoom = 4.0f;
float g_mapRebuildTimer = 0.0f;
