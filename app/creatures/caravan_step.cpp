#include "app/creatures/caravan_step.h"

#include "core/environment_step_hooks.h"
#include "input/camera.h"
#include "net/network.h"
#include "npc/npc_manager.h"

void installCaravanStep(NPCManager& npcs, World& world, Camera& camera) {
    NPCManager* m = &npcs;
    World* w = &world;
    Camera* cam = &camera;
    g_societyStepHooks.caravans = [m, w, cam](float dt) -> size_t {
        if (!Network::get().isJoined()) m->tickCaravans(dt, *w, cam->position);
        return m->caravans.size();
    };
}
