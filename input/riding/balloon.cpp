/*
 * Moves the placed balloon by one time step. Rider input and sinking change the velocity first,
 * then drag and limits shape it, and only then does the position move. The ground and ceiling
 * corrections come after the move, and the rider's camera is set last so that it takes the
 * corrected position.
 */
#include "input/riding/balloon.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/game_globals.h"
#include "body/camera.h"
#include "input/riding/riding_input.h"
#include "input/vehicles.h"
#include "world/world.h"

void stepBalloon(float dt, World& world, const RideKeys& keys) {
    BalloonState& b = g_balloon;
    if (!b.placed) return;
    b.flamePhase += 0.8f * dt;
    if (b.riding && keys.allowed && g_camera) {
        Camera& cam = *g_camera;
        if (keys.left || keys.right) {
            if (keys.left) cam.yaw -= 60.0f * dt;
            if (keys.right) cam.yaw += 60.0f * dt;
            b.heading = glm::radians(cam.yaw);
        }
        rebuildFront(cam);
        glm::vec3 dir(cam.front.x, 0.0f, cam.front.z);
        const float len = glm::length(dir);
        // A view straight up or down has almost no horizontal part; the zero vector avoids
        // dividing by that length and simply gives no push.
        dir = len > 1e-6f ? dir / len : glm::vec3(0.0f);
        if (keys.forward) b.velocity += 4.0f * dt * dir;
        if (keys.back) b.velocity -= 4.0f * dt * dir;
        if (keys.up)
            b.velocity.y += 6.0f * dt;
        else if (keys.down)
            b.velocity.y -= 4.5f * dt;
        else
            b.velocity.y -= 1.2f * dt;
    } else {
        b.velocity.y -= 0.9f * dt;
    }
    // Raising the drag to a power of dt makes it independent of frame rate: one second leaves
    // 0.82^10, about 14% of the sideways speed.
    const float damp = std::pow(0.82f, 10.0f * dt);
    b.velocity.x *= damp;
    b.velocity.z *= damp;
    b.velocity.y = std::clamp(b.velocity.y, -12.0f, 10.0f);
    b.position += b.velocity * dt;

    // Clearance: 2 above the first ground within 30 below; water and deeper
    // drops do not hold it up.
    const int x = static_cast<int>(std::floor(b.position.x)), z = static_cast<int>(std::floor(b.position.z));
    const int y1 = static_cast<int>(std::floor(b.position.y));
    for (int y = y1; y >= y1 - 30; --y) {
        const BlockType t = world.getBlock(x, y, z);
        if (t == B_AIR || t == B_WATER) continue;
        const float ground = static_cast<float>(y + 1);
        // With the highest ground block at y = 63, its top is 64 and the balloon is lifted to at
        // least 66. Only sinking speed is cancelled, so a climb that has begun carries on.
        if (ground + 2.0f > b.position.y) {
            b.position.y = ground + 2.0f;
            b.velocity.y = std::max(0.0f, b.velocity.y);
        }
        break;
    }
    if (b.position.y > 236.0f) {
        b.position.y = 236.0f;
        b.velocity.y = std::min(0.0f, b.velocity.y);
    }
    if (b.riding && g_camera) {
        g_camera->position = b.position + glm::vec3(0.0f, 0.6f, 0.0f);
        g_camera->verticalVelocity = 0.0f;
        g_camera->onGround = false;
    }
}
