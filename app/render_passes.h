#pragma once

// Puts the frame's render steps into the frame loop's slots: the frame's
// view, the scene lights, the world pass, the HUD strip and the 2D pass; and
// the release of the render resources into the shutdown.
void installRenderPasses();

// The scene-light step of a normal frame: lamp scan, frame list, copied into
// the world's point lights.
void updateSceneLights(float dt);
