/*
 * Runs the riding steps in two groups, each in a fixed order and each doing nothing without a
 * world. A group reads the keys once and hands that one sample to the steps that take input, so
 * they agree on what is pressed.
 */
#include "input/riding/install_riding.h"

#include "core/game_globals.h"
#include "world/world.h"
#include "input/riding/balloon.h"
#include "input/riding/hover_blocks.h"
#include "input/riding/mine_cart.h"
#include "input/riding/mount_ride.h"
#include "input/riding/riding_input.h"
#include "input/riding/water_craft.h"
#include "input/vehicles.h"

void rideStep(float dt) {
    if (!g_world) return;
    const RideKeys keys = readRideKeys();
    stepSurfboard(dt, *g_world, keys);
    stepMountRide(dt, *g_world, keys);
    stepRowboat(dt, *g_world, keys);
}

void cartsAndBlobsStep(float dt) {
    if (!g_world) return;
    const RideKeys keys = readRideKeys();
    stepMineCart(dt, *g_world, keys);
    stepBalloon(dt, *g_world, keys);
    stepHoverBlocks(dt, *g_world);
    stepCarriedBlobs(dt);
}

bool ridingAnything() {
    return g_surf.riding || g_mount.riding || g_rowboat.riding || g_cart.riding || g_balloon.riding;
}
