/*
 * Drives the saddled creature the player rides. Input moves and turns it first, then gravity and
 * the ground check settle its height, and the camera is placed on its back at the end. g_mount
 * keeps the creature's id rather than a pointer, so each step looks it up again and ends the ride
 * if it is gone, dead or unsaddled.
 */
#include "input/riding/mount_ride.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/block_cell.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/riding/riding_input.h"
#include "input/vehicles.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

// One above the first solid block at or below `fromY` in the column; `none`
// when the column is open down to 0.
int mountGroundBelow(World& world, int x, int fromY, int z, int none) {
    for (int y = fromY; y >= 0; --y)
        if (world.isSolid(x, y, z)) return y + 1;
    return none;
}

void walk(NPC& n, const MobDesc& desc, World& world, const RideKeys& keys, float dt) {
    Camera& cam = *g_camera;
    if (keys.left) cam.yaw -= 100.0f * dt;
    if (keys.right) cam.yaw += 100.0f * dt;
    rebuildFront(cam);
    glm::vec3 dir(cam.front.x, 0.0f, cam.front.z);
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f);

    const float walkSpeed = 1.8f * desc.walkSpeed;
    const float s = keys.back ? -0.5f * walkSpeed : keys.forward ? walkSpeed : 0.0f;  // S wins
    if (s != 0.0f) {
        const float cx = n.pos.x + s * dir.x * dt, cz = n.pos.z + s * dir.z * dt;
        const int feet = blockCell(n.pos.y);
        // The scan starts two above the feet so that a wall is seen as too high instead of being
        // entered. With feet at 64, solid blocks at 64 and 65 give a top of 66, a difference of 2,
        // and the step is refused.
        const int top = mountGroundBelow(world, blockCell(cx), feet + 2, blockCell(cz), feet);
        // One block up or down at most: higher steps and deeper drops refuse.
        if (top - feet >= -1 && top - feet <= 1) {
            n.pos.x = cx;
            n.pos.z = cz;
            n.pos.y = static_cast<float>(top);
        }
        // Facing and leg animation change even when the step was refused, so the creature still
        // turns and treads against a wall.
        n.yaw = std::atan2(dir.x, dir.z);
        n.animPhase += 1.8f * desc.animRate * dt;
    }
    // onGround is the result of the previous ride step, as gravity runs after this. From a
    // standstill in the open, 10.2 against a gravity of 20 peaks near 2.6 blocks.
    if (keys.up && n.onGround) n.velY = 10.2f;
}

}  // namespace

void stepMountRide(float dt, World& world, const RideKeys& keys) {
    if (!g_mount.riding) return;
    NPC* n = g_npcs ? g_npcs->find(g_mount.npc) : nullptr;
    if (!n || n->dead || !n->saddled) {
        g_mount.riding = false;
        g_mount.npc = NO_NPC;
        updateCursorMode();
        return;
    }
    const MobDesc& desc = mobDesc(n->kind);
    if (keys.allowed && g_camera) walk(*n, desc, world, keys, dt);

    // Gravity also while the keys are not the rider's.
    n->velY -= 20.0f * dt;
    n->pos.y += n->velY * dt;
    const float ground =
        static_cast<float>(mountGroundBelow(world, blockCell(n->pos.x), blockCell(n->pos.y) + 1, blockCell(n->pos.z), 0));
    // Gravity pulls even a resting creature slightly under the surface, and this lifts it back: at
    // 63.8 over a block whose top is 64 it returns to 64. A column with no solid block gives
    // ground at 0.
    if (ground >= n->pos.y) {
        n->velY = 0.0f;
        n->pos.y = ground;
        n->onGround = true;
    } else {
        n->onGround = false;
    }
    if (g_camera) {
        g_camera->onGround = true;
        g_camera->verticalVelocity = 0.0f;
        g_camera->position = n->pos + glm::vec3(0.0f, 0.3f + desc.height * desc.scale, 0.0f);
    }
}
