#pragma once
// What the circuitry views' wiring tests share: the wiring as start-up
// installs it on a small world, a cursor seam that only keeps the captured
// flag, and the undoing of what installCircuitry and installCircuitryViews
// filled, so that the next test starts from nothing.
#include "app/circuitry_views/camera_drone.h"
#include "app/circuitry_views/install_circuitry_views.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "app/render_passes.h"
#include "body/input_seam.h"
#include "edit/interact_hooks.h"
#include "world/world.h"
#include "edit/world_edit.h"
#include "input/use/use_hooks.h"
#include "support/world_fixture.h"

// Air over a Stone floor at height 60, from -16 to 32 on x and z, and the
// circuitry and its views installed on that world as start-up does.
inline void wireCircuitryViews(Scene& s, World& w) {
    s.load(-16, -16, 32, 32);
    s.ground(-16, -16, 32, 32, 60);
    installCircuitry();
    installCircuitryViews();
    setCircuitryWorld(w);
    g_world = &w;
}

// The cursor as a flag: no window behind it, the pointer always at 0, 0.
inline void fakeCursorSeam(bool& captured) {
    inputSeam().setCursorCaptured = [&captured](bool on) { captured = on; };
    inputSeam().cursorCaptured = [&captured] { return captured; };
    inputSeam().cursorPos = [](double& x, double& y) { x = y = 0.0; };
    inputSeam().setCursorPos = [](double, double) {};
}

// The circuitry state, the drone, the globals the wiring reads and every
// hook table the two installs fill, back as at start.
inline void unwireCircuitryViews(Circuitry& c) {
    c.cameras.clear();
    c.cameraNames.clear();
    c.blockTypes.clear();
    c.networkIds.clear();
    c.networkMembers.clear();
    c.computers.clear();
    c.nextCameraId = 1;
    c.cameraViewOpen = false;
    c.cameraViewName.clear();
    c.world = c.readWorld = nullptr;
    g_cineCam = CineCamData{};
    g_world = nullptr;
    g_window = nullptr;
    g_inventory = nullptr;
    g_camera = nullptr;
    resetInputSeam();
    g_frameSteps = FrameStepTable{};
    g_placedCameraCalls = PlacedCameraCalls{};
    g_circuitryHooks = CircuitryHooks{};
    g_useHooks = UseHooks{};
    g_inputHooks = InputHooks{};
    g_interactHooks = InteractHooks{};
    g_blockEditHooks = BlockEditHooks{};
}
