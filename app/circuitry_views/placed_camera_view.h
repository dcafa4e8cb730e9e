#pragma once
#include <string>

#include <glm/glm.hpp>

#include "circuitry/circuitry.h"

struct FrameContext;

// A placed Camera seen full screen from a peripheral screen's viewer.
struct PlacedCameraMatrices {
    glm::mat4 proj{1.0f}, view{1.0f}, viewProj{1.0f};
    glm::vec3 eye{0.0f};
};
// Looks from the camera's eye along its look direction; the camera's field
// of view vertically, the window's aspect, near 0.1, far 1200.
PlacedCameraMatrices placedCameraMatrices(const CameraData& cam, float aspect);

// The camera the view watches, or null when its name or record is gone.
const CameraData* watchedCamera(const Circuitry& c);

// The world, its sky and the creatures from the camera, then the green
// frame and the label (ui/circuitry/placed_camera_frame.h builds them; GL
// context current).
void drawPlacedCameraView(const Circuitry& c, int width, int height);

// The view as the frame sees it: whether the player switched it on, whether
// its camera still exists, switching it off, and drawing it.
bool placedCameraViewOn();
bool placedCameraViewFound();
void switchOffPlacedCameraView();
void drawPlacedCameraViewOfFrame(FrameContext& f);
