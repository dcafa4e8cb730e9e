#pragma once
#include <glm/glm.hpp>

struct DroneView;
struct FrameContext;

// Fills the keys' slots of the circuitry views: the placed-camera view and
// the camera drone. Called once at start-up.
void installCircuitryViews();

// The frame's circuitry views: the in-world screens pass; the drone's
// position while it flies (false when it does not); its flight and view.
void drawScreensPass(FrameContext& f);
bool droneViewpoint(glm::vec3& position);
// The drone as the creatures pass draws it while it flies (false when it does not).
bool flyingDroneView(DroneView& v);
void renderDroneFlight(FrameContext& f);

// Shutdown: a drone still flying stops recording, so its writer thread ends
// once its queue is written.
void stopDroneRecording();
