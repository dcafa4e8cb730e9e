/*
 * Turns a framebuffer size, a camera and a world into the values one frame's views share, and
 * decides which view draws. The calculation builds up in steps: aspect, projection, view, their
 * product, then the block at the eye. The functions here return their results and leave
 * g_frameView alone, so storing a result there is the caller's job.
 */
#include "app/frame_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "body/camera.h"
#include "world/world.h"

FrameView g_frameView;

float frameAspect(int width, int height) {
    // The cast comes before the division: 1280 by 720 gives 1.78, where whole numbers would give
    // 1.
    return height < 1 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
}

glm::mat4 frameProjection(float aspect) {
    return glm::perspective(glm::radians(FRAME_FOV_DEGREES), aspect, FRAME_NEAR, FRAME_FAR);
}

FrameView computeFrameView(int width, int height, const Camera* camera, World* world) {
    FrameView f;
    f.width = width;
    f.height = height;
    f.aspect = frameAspect(width, height);
    f.proj = frameProjection(f.aspect);
    if (camera) {
        f.view = camera->viewMatrix();
        f.eye = camera->eye();
    }
    f.viewProj = f.proj * f.view;
    if (world) {
        // Floor, not a bare cast, which rounds towards zero: an eye at x = -0.5 is in block -1,
        // and a cast would look in block 0.
        f.eyeBlock = world->getBlock(static_cast<int>(std::floor(f.eye.x)), static_cast<int>(std::floor(f.eye.y)),
                                     static_cast<int>(std::floor(f.eye.z)));
    }
    f.underwater = f.eyeBlock == B_WATER || f.eyeBlock == B_SWAMP_WATER;
    return f;
}

ViewChoice chooseViewPath(bool droneFlying, bool placedCameraOn, bool placedCameraFound) {
    ViewChoice c;
    if (droneFlying) {
        c.path = ViewPath::Drone;
    } else if (placedCameraOn && placedCameraFound) {
        c.path = ViewPath::PlacedCamera;
    } else {
        // Reached only with the drone down, so a placed camera that vanishes during a drone flight
        // is not reported until the flight ends.
        c.dropPlacedCamera = placedCameraOn;
    }
    return c;
}
