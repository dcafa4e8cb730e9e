#include "app/creatures/caravan_step.h"

#include "core/clock_scale.h"
#include "core/environment_step_hooks.h"
#include "body/camera.h"
#include "net/network.h"
#include "npc/npc_manager.h"

void installCaravanStep(NPCManager& npcs, World& world, Camera& camera) {
    NPCManager* m = &npcs;
    World* w = &world;
    Camera* cam = &camera;
    // End-to-end runs speed the caravans' clocks with DM_CARAVAN_CLOCK_SCALE
    // (a factor from 1 to 1000; anything else leaves it at 1).
    const float scale = clockScaleFromEnv("DM_CARAVAN_CLOCK_SCALE");
    g_societyStepHooks.caravans = [m, w, cam, scale](float dt) -> size_t {
        if (!Network::get().isJoined()) m->tickCaravans(dt * scale, *w, cam->position);
        return m->caravans.size();
    };
}
