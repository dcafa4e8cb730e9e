#include "app/player_feet.h"

#include "body/camera.h"

namespace {
// How far the eye stands above the feet, as the camera itself reckons it
// (the same in either mode, so one place keeps the body's proportions).
glm::vec3 eyeAboveFeetOf(const Camera& cam) { return cam.eye() - cam.feet(); }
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
