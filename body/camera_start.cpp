// Placing the body at the start of play.
#include <cmath>

#include "body/camera.h"
#include "world/world.h"

bool Camera::standOnGround(World* world) {
    if (!world) return false;
    const float startY = position.y;
    auto settle = [this](float y) {
        position.y = y;
        verticalVelocity = 0.0f;
        momentumX = momentumZ = 0.0f;
        onGround = true;
        return true;
    };
    if (collidesWithWorld(world)) {
        // Inside the ground every move would collide: rise to the first free
        // space above instead.
        for (int y = static_cast<int>(std::floor(startY)) + 1; y <= 256; ++y) {
            position.y = static_cast<float>(y);
            if (!collidesWithWorld(world)) return settle(static_cast<float>(y));
        }
        position.y = startY;
        return false;
    }
    for (int y = static_cast<int>(std::floor(startY)) - 1; y >= 0; --y) {
        position.y = static_cast<float>(y);
        if (collidesWithWorld(world)) return settle(static_cast<float>(y + 1));
    }
    position.y = startY;
    return false;
}
