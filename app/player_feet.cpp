#include "app/player_feet.h"

#include "body/camera.h"

namespace {
glm::vec3 eyeAboveFeetOf(const Camera& cam) { return glm::vec3(0.0f, cam.bodyHeight - 0.2f, 0.0f); }
}  // namespace

glm::vec3 playerFeetToSave(const Camera& cam, bool naviMode, const glm::vec3& naviBodyEye) {
    if (naviMode) return naviBodyEye - eyeAboveFeetOf(cam);
    return cam.feet();
}

void placeLoadedFeet(Camera& cam, const glm::vec3& feet, bool startsWalking, bool naviMode, glm::vec3& naviBodyEye) {
    if (startsWalking) {
        cam.position = feet;
        return;
    }
    cam.walking = false;
    cam.position = feet + eyeAboveFeetOf(cam);
    if (naviMode) naviBodyEye = cam.position;
}
