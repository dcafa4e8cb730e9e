#include "app/panel_targets.h"

uint32_t g_nbtTarget = 0;

float g_vcX = 0.0f, g_vcY = 0.0f;
