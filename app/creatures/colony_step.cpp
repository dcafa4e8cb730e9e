/*
 * Hands the frame time to the colony spawner unless the game is joined or an object is missing.
 */
#include "app/creatures/colony_step.h"

#include "core/game_globals.h"
#include "body/camera.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "world/world.h"

void colonyStep(float dt) {
    if (!g_npcs || !g_world || !g_camera) return;
    if (Network::get().isJoined()) return;
    g_npcs->tickColonySpawns(dt, *g_world, g_camera->position);
}
