#pragma once
#include <glm/glm.hpp>

#include "world/block_type.h"

struct Camera;
class World;

// What every view and pass of one frame shares, computed once at the start of
// the frame's render: the framebuffer, the matrices and the eye.
struct FrameView {
    int width = 0, height = 0;  // framebuffer size
    float aspect = 1.0f;
    glm::mat4 proj{1.0f}, view{1.0f}, viewProj{1.0f};
    glm::vec3 eye{0.0f};
    BlockType eyeBlock = B_AIR;
    bool underwater = false;  // the eye is in Water or Swamp Water
};

// The frame's view, valid from the start of the render to the swap.
extern FrameView g_frameView;

constexpr float FRAME_FOV_DEGREES = 80.0f;
constexpr float FRAME_NEAR = 0.1f;
constexpr float FRAME_FAR = 1200.0f;

// width / height, or 1 when the window has no height (minimised).
float frameAspect(int width, int height);
// Right-handed perspective, clip depth -1..1.
glm::mat4 frameProjection(float aspect);
// Matrices, eye and eye block for a framebuffer; the camera and world may be
// null (identity view, eye at the origin, Air at the eye).
FrameView computeFrameView(int width, int height, const Camera* camera, World* world);

// Which of the three views renders a frame.
enum class ViewPath { Drone, PlacedCamera, Normal };
struct ViewChoice {
    ViewPath path = ViewPath::Normal;
    bool dropPlacedCamera = false;  // the placed-camera view was on but its camera is gone
};
ViewChoice chooseViewPath(bool droneFlying, bool placedCameraOn, bool placedCameraFound);
