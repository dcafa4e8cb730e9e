// The player's view for the three view modes.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "body/camera.h"

glm::mat4 Camera::viewMatrix() const {
    const glm::vec3 e = eye();
    if (viewMode == 1) {
        // Third person: behind and a little above the eye, looking the same way.
        glm::vec3 camUp(0.0f, 1.0f, 0.0f);
        if (std::fabs(pitch) > 80.0f) {
            // Near straight up or down the world up is almost parallel to the
            // view; the backward horizontal keeps the basis well defined.
            const float a = glm::radians(yaw + 180.0f);
            camUp = glm::vec3(std::cos(a), 0.0f, std::sin(a));
        }
        const glm::vec3 at = e - 4.5f * front + glm::vec3(0.0f, 0.5f, 0.0f);
        return glm::lookAtRH(at, at + front, camUp);
    }
    if (viewMode == 2) return glm::lookAtRH(glm::vec3(e.x, e.y + 20.0f, e.z), e, glm::vec3(0.0f, 0.0f, -1.0f));
    return glm::lookAtRH(e, e + front, up);
}

void Camera::setLook(float yawDeg, float pitchDeg) {
    if (std::isfinite(yawDeg)) yaw = yawDeg;
    if (std::isfinite(pitchDeg)) pitch = std::clamp(pitchDeg, -89.0f, 89.0f);
    const float yr = yaw * 3.14159265f / 180.0f, pr = pitch * 3.14159265f / 180.0f;
    front = glm::normalize(glm::vec3(std::cos(yr) * std::cos(pr), std::sin(pr), std::sin(yr) * std::cos(pr)));
}
