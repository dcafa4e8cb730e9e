#pragma once
#include <glm/glm.hpp>

// The camera below the water plane that the water's mirror image is drawn from.
struct MirrorCamera {
    glm::vec3 eye;      // the eye mirrored in the plane
    glm::vec3 forward;  // the view direction with its height flipped
    glm::vec3 up;       // never pointing down
    glm::mat4 view;     // look-at from eye along forward
};
MirrorCamera mirroredCamera(const glm::mat4& view, const glm::vec3& camPos, float waterY);

// When the frame runs the reflection pass: every frame while the camera moves
// (more than 0.1 block since the last pass), at most 30 times a second while
// it stands still, never while the eye is in water, reflections are off or
// the cheap water is on.
struct ReflectionGate {
    float accum = 0.0f;  // seconds since the last pass
    glm::vec3 lastEye{1e9f};
    bool step(const glm::vec3& eye, float dt, bool eyeInWater, bool reflEnabled, bool lessWaves);
};
