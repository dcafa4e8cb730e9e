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
