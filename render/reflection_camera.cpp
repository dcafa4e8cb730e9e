/*
 * Builds the camera for a water reflection by mirroring the eye and the view direction in the
 * level plane at waterY.
 */
#include "render/reflection_camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

MirrorCamera mirroredCamera(const glm::mat4& view, const glm::vec3& camPos, float waterY) {
    MirrorCamera m;
    // The rows of the view rotation are the camera's axes in world space; glm indexes by column
    // first.
    const glm::vec3 back(view[0][2], view[1][2], view[2][2]);
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 f = -glm::normalize(back);
    const glm::vec3 r = glm::normalize(right);
    m.forward = glm::vec3(f.x, -f.y, f.z);
    glm::vec3 up = glm::cross(r, m.forward);
    const float len = glm::length(up);
    // A rolled camera whose right axis lies along the mirrored view: any up will do.
    up = len > 1e-6f ? up / len : (std::fabs(m.forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    if (up.y < 0.0f) up = -up;
    m.up = up;
    // With water at 62, an eye at 70 is mirrored to 54.
    m.eye = glm::vec3(camPos.x, 2.0f * waterY - camPos.y, camPos.z);
    m.view = glm::lookAt(m.eye, m.eye + m.forward, m.up);
    return m;
}
