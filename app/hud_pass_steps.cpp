/*
 * Holds the pass's replaceable steps and hands the minimap the current world.
 */
#include "app/hud_pass_steps.h"

#include "world/world.h"

HudPassSteps g_hudPassSteps;

void drawWorldMinimap(int w, int h, const glm::vec3& feet) { mm_draw(w, h, feet, g_world); }
