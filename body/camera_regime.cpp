// Switching the body between walking and free flight.
#include "body/camera.h"
#include "world/world.h"

void Camera::setWalking(bool walk, World* world) {
    if (walk == walking) return;
    const float eyeAboveFeet = bodyHeight - 0.2f;
    if (!walk) {
        position.y += eyeAboveFeet;  // the eye, which flight moves
        walking = false;
        onGround = false;
        return;
    }
    position.y -= eyeAboveFeet;
    walking = true;
    verticalVelocity = 0.0f;
    onGround = false;
    if (world && collidesWithWorld(world)) standOnGround(world);
}
