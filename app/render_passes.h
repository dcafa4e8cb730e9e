#pragma once
#include "core/render_hooks.h"

struct FrameContext;

// The placed-camera step of the view choice: renders that view and returns
// true while it is on and its camera exists; a view whose camera is gone is
// switched off (and the cursor mode re-evaluated) and the normal view follows.
bool placedCameraFrame(FrameContext& f);

// The graphics panel's new shadow map size.
void installRenderPasses();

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
