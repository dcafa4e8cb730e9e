#include "core/frame_state.h"

float g_gameTime = 0.0f;
float g_runClock = 0.0f;

bool g_mapOpen = false;
bool g_mapDirty = true;
float g_mapZoom = 4.0f;
float g_mapRebuildTimer = 0.0f;
