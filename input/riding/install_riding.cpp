#include "input/riding/install_riding.h"

#include "core/frame_hooks.h"
#include "core/game_globals.h"
#include "world/world.h"
#include "core/player_step_hooks.h"
#include "input/riding/balloon.h"
#include "input/riding/hover_blocks.h"
#include "input/riding/mine_cart.h"
#include "input/riding/mount_ride.h"
#include "input/riding/riding_input.h"
#include "input/riding/water_craft.h"
#include "input/vehicles.h"

void installRiding() {
    g_frameHooks.ridingStep = [](float dt) {
        if (!g_world) return;
        const RideKeys keys = readRideKeys();
        stepSurfboard(dt, *g_world, keys);
        stepMountRide(dt, *g_world, keys);
        stepRowboat(dt, *g_world, keys);
    };
    g_frameHooks.cartsAndBlobs = [](float dt) {
        if (!g_world) return;
        const RideKeys keys = readRideKeys();
        stepMineCart(dt, *g_world, keys);
        stepBalloon(dt, *g_world, keys);
        stepHoverBlocks(dt, *g_world);
        stepCarriedBlobs(dt);
    };
    g_playerStepHooks.riding = [] {
        return g_surf.riding || g_mount.riding || g_rowboat.riding || g_cart.riding || g_balloon.riding;
    };
}
