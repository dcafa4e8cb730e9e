#pragma once
#include "core/render_hooks.h"

struct FrameContext;

// The placed-camera step of the view choice: renders that view and returns
// true while it is on and its camera exists; a view whose camera is gone is
// switched off (and the cursor mode re-evaluated) and the normal view follows.
bool placedCameraFrame(FrameContext& f);

// Puts the frame's render steps into the frame loop's slots: the frame's
// view, the scene lights, the world pass, the HUD strip and the 2D pass; and
// the release of the render resources into the shutdown; and the graphics
// panel's new shadow map size.
void installRenderPasses();

// The scene-light step of a normal frame: lamp scan, frame list, copied into
// the world's point lights.
void updateSceneLights(float dt);
