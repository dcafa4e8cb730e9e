#pragma once

// The frame's portal step: the body's teleport scan, with the main world made
// current for the circuitry too after a gateway trip.
void portalStep(float dt);
