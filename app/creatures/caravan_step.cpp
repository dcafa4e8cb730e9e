/*
 * Advances the caravans by the frame time multiplied by a start-up factor, and answers their count
 * even when a joined game has skipped the tick.
 */
#include "app/creatures/caravan_step.h"

#include "core/clock_scale.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {
float s_clockScale = 1.0f;
}  // namespace

void readCaravanClockScale() { s_clockScale = clockScaleFromEnv("DM_CARAVAN_CLOCK_SCALE"); }

size_t caravanStep(float dt) {
    if (!g_npcs || !g_world || !g_camera) return 0;
    if (!Network::get().isJoined()) g_npcs->tickCaravans(dt * s_clockScale, *g_world, g_camera->position);
    return g_npcs->caravans.size();
}
