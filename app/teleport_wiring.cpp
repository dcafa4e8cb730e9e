/*
 * Passes the camera, world and walking keys to the teleport scan; after a gateway trip the
 * circuitry is pointed at the main world, if there is one.
 */
#include "app/teleport_wiring.h"

#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "body/held_move_keys.h"
#include "input/teleport_scan.h"
#include "world/world.h"

void portalStep(float) {
    if (!g_camera || !g_world) return;
    // Letters typed into a text line are no walking keys.
    const MoveKeys keys = g_camera->keysTyping ? MoveKeys{} : heldMoveKeys();
    if (teleportScan(*g_camera, *g_world, keys, g_localUsername) == TeleportTrip::Gateway && g_mainWorld)
        Circuitry::get().world = g_mainWorld;
}
