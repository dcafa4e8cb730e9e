#pragma once
#include <functional>

#include "app/circuitry_views/placed_camera_view.h"

struct FrameContext;

// The placed-camera view (a circuitry camera seen full screen) as the frame
// reaches it, the game's own by default. Tests put their own here to switch
// the view on and off without a circuitry and to count its drawing without a
// GL context, and restore them with PlacedCameraCalls{}.
struct PlacedCameraCalls {
    std::function<bool()> on = placedCameraViewOn;          // the player switched the view on
    std::function<bool()> found = placedCameraViewFound;    // its camera still exists
    std::function<void()> switchOff = switchOffPlacedCameraView;  // clears the view's flag
    std::function<void(FrameContext&)> render = drawPlacedCameraViewOfFrame;
};
extern PlacedCameraCalls g_placedCameraCalls;

// The placed-camera step of the view choice: renders that view and returns
// true while it is on and its camera exists; a view whose camera is gone is
// switched off (and the cursor mode re-evaluated) and the normal view follows.
bool placedCameraFrame(FrameContext& f);

// Shutdown: the frame's own render resources (the normal view's target and
// the passes' resources).
void releaseRenderGL();

// The frame's view: projection, view, eye and the block at the eye, for the
// passes and for what projects labels to the screen.
void computeFrameMatrices(FrameContext& f);
// The world pass: reflection, sky, world, weather, underwater overlay.
void drawWorldPassOfFrame(FrameContext& f);

// The scene-light step of a normal frame: lamp scan, frame list, copied into
// the world's point lights.
void updateSceneLights(float dt);
