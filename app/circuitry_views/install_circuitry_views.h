#pragma once

// Fills the frame's, the keys' and the creatures pass's slots of the
// circuitry views: the in-world screens, the placed-camera view and the
// camera drone. Called once at start-up.
void installCircuitryViews();

// Shutdown: a drone still flying stops recording, so its writer thread ends
// once its queue is written.
void stopDroneRecording();
