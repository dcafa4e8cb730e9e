/*
 * Gives two global floats their definition, both starting at zero.
 */
#include "app/panel_targets.h"

float g_vcX = 0.0f, g_vcY = 0.0f;
