#pragma once
#include "app/frame_step_table.h"
#include "core/frame_state.h"

// The frame's render steps as tests without the game's GL resources need
// them: every view step set to draw nothing, the drone grounded and the
// placed camera off, as the frame ran before anything was wired. A test sets
// the steps it watches afterwards.
inline void quietFrameViews() {
    FrameStepTable& h = g_frameSteps;
    const FrameStepTable::View none = [](FrameContext&) {};
    h.frameMatrices = none;
    h.droneViewer = [](glm::vec3&) { return false; };
    h.droneView = none;
    h.placedCameraView = [](FrameContext&) { return false; };
    h.sceneLights = none;
    h.worldPass = none;
    h.creaturesPass = none;
    h.screensPass = none;
    h.hudStrip = none;
    h.hudPass = none;
}
