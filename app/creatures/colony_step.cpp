#include "app/creatures/colony_step.h"

#include "core/environment_step_hooks.h"
#include "body/camera.h"
#include "net/network.h"
#include "npc/npc_manager.h"

void installColonyStep(NPCManager& npcs, World& world, Camera& camera) {
    NPCManager* m = &npcs;
    World* w = &world;
    Camera* cam = &camera;
    g_societyStepHooks.colonySpawns = [m, w, cam](float dt) {
        if (Network::get().isJoined()) return;
        m->tickColonySpawns(dt, *w, cam->position);
    };
}
