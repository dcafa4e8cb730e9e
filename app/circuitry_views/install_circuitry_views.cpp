/*
 * Ties the drone, the placed cameras and the in-world screens to the input hooks and the frame.
 * The hook lambdas look up g_cineCam, Circuitry and the other globals when called, so they can be
 * installed before a player camera or world exists. In flight, the drone is moved first and then
 * drawn from its new position.
 */
#include "app/circuitry_views/install_circuitry_views.h"

#include "app/circuitry_views/drone_flights.h"
#include "app/circuitry_views/drone_view.h"
#include "app/circuitry_views/in_world_screens.h"
#include "app/circuitry_views/placed_camera_view.h"
#include "app/frame_view.h"
#include "circuitry/cinema_clips.h"
#include "circuitry/circuitry.h"
#include "app/creatures/creatures_pass_views.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "body/camera.h"
#include "body/held_move_keys.h"
#include "input/use/use_hooks.h"
#include "render/creatures/creature_renderer.h"
#include "render/world_renderer.h"
#include "world/world.h"

namespace {

void installPlacedCamera() {
    g_inputHooks.placedCameraView = [] { return Circuitry::get().cameraViewOpen; };
    g_inputHooks.closePlacedCameraView = [] { Circuitry::get().cameraViewOpen = false; };
}

void installDrone() {
    g_useHooks.droneActive = [] { return g_cineCam.active; };
    g_useHooks.launchDrone = [](glm::ivec3 cell) {
        launchDrone(g_cineCam, Circuitry::get(), cell, g_camera ? g_camera->yaw : 0.0f);
    };
    g_inputHooks.droneFlying = [] { return g_cineCam.active; };
    // Hands out pointers into g_cineCam, so the caller can turn the drone by writing through them.
    // They are not set when the result is false, so test it first.
    g_inputHooks.droneAngles = [](float*& yaw, float*& pitch) {
        if (!g_cineCam.active) return false;
        yaw = &g_cineCam.yaw;
        pitch = &g_cineCam.pitch;
        return true;
    };
    g_inputHooks.landDrone = [] { landDrone(g_cineCam, Circuitry::get(), g_world); };
}

}  // namespace

void drawScreensPass(FrameContext& f) {
    // Lives only for this call, so the drawing code must not keep the pointer it is given.
    const Circuitry::PreviewRender feeds = previewWithAvatar(g_world, g_worldRenderer, g_creatureRenderer, g_camera);
    drawInWorldScreens(Circuitry::get(), g_frameView.proj * g_frameView.view, g_frameView.eye, f.width, f.height,
                       g_gameTime, &feeds);
}

bool flyingDroneView(DroneView& v) {
    if (!g_cineCam.active) return false;
    // The same 0.15 drop as in drawDroneView, so both views put the drone's body in the same
    // place.
    v.pos = g_cineCam.position - glm::vec3(0.0f, 0.15f, 0.0f);
    v.yaw = g_cineCam.yaw;
    v.rotor = g_cineCam.rotorAngle;
    return true;
}

bool droneViewpoint(glm::vec3& position) {
    if (!g_cineCam.active) return false;
    position = g_cineCam.position;
    return true;
}

void renderDroneFlight(FrameContext& f) {
    // Without a player camera the drone's own height stands in for the feet, so the flight floor
    // moves along 30 blocks beneath it.
    droneFlightStep(g_cineCam, heldMoveKeys(), f.dt, g_camera ? g_camera->position.y : g_cineCam.position.y);
    drawDroneView(g_cineCam, f.width, f.height, f.dt);
}

void installCircuitryViews() {
    installPlacedCamera();
    installDrone();
}

void stopDroneRecording() {
    g_cineCam.recording = false;
    // The writer is null before the first launch and after a landing, hence the test.
    if (g_cineCam.writer) g_cineCam.writer->close();
    g_cineCam.writer.reset();
}
