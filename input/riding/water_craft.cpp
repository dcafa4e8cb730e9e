#include "input/riding/water_craft.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/block_cell.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/riding/riding_input.h"
#include "input/use/ride.h"
#include "input/vehicles.h"
#include "world/world.h"

namespace {

bool isWater(BlockType b) { return b == B_WATER || b == B_SWAMP_WATER; }

// The height a craft floats at: one above the first water cell with air over
// it, near the craft's own height; its own height when there is none.
float waterSurface(World& world, glm::vec3 p) {
    const int x = blockCell(p.x), z = blockCell(p.z);
    for (int dy = 2; dy >= -2; --dy) {
        const int y0 = blockCell(p.y) + dy;
        if (isWater(world.getBlock(x, y0, z)) && world.getBlock(x, y0 + 1, z) == B_AIR)
            return static_cast<float>(y0 + 1);
    }
    return p.y;
}

bool aground(World& world, glm::vec3 p) {
    const int x = blockCell(p.x), y = blockCell(p.y), z = blockCell(p.z);
    return !isWater(world.getBlock(x, y - 1, z)) && !isWater(world.getBlock(x, y, z));
}

}  // namespace

// The item is never lost: with no room in the hotbar or the bag the craft
// stays where it lies, and packing up is tried again next frame.
void packUpCraft(bool& placed, bool& riding, glm::vec3 pos, float landLift, ItemType item) {
    const bool wasRiding = riding;
    if (riding) {
        riding = false;
        if (g_camera) {
            g_camera->position = pos + glm::vec3(0.0f, landLift, 0.0f);
            g_camera->verticalVelocity = 0.0f;
        }
        updateCursorMode();
    }
    if (returnCraftItem(item)) {
        placed = false;
    } else if (wasRiding) {
        noRoomForCraftNotice(item);
    }
}

namespace {

// A and D turn the view; the pitch stays near level; returns the flat
// direction of travel.
glm::vec3 steer(Camera& cam, float& heading, float dt, float degPerSecond, const RideKeys& keys) {
    if (keys.left) cam.yaw -= degPerSecond * dt;
    if (keys.right) cam.yaw += degPerSecond * dt;
    cam.pitch = std::clamp(cam.pitch, -20.0f, 20.0f);
    heading = glm::radians(cam.yaw);
    rebuildFront(cam);
    const glm::vec3 flat(cam.front.x, 0.0f, cam.front.z);
    const float len = glm::length(flat);
    return len > 1e-6f ? flat / len : glm::vec3(0.0f);
}

float thrustFrom(const RideKeys& keys, float forward, float back) {
    if (keys.back) return back;  // S wins over W
    return keys.forward ? forward : 0.0f;
}

void seat(Camera& cam, glm::vec3 pos, float lift) {
    cam.onGround = true;
    cam.verticalVelocity = 0.0f;
    cam.position = pos + glm::vec3(0.0f, lift, 0.0f);
}

// Damps the flat velocity by base per 1/60 s and moves the craft by it.
void drift(glm::vec3& pos, glm::vec3& vel, float base, float dt) {
    const float damp = std::pow(base, 60.0f * dt);
    vel.x *= damp;
    vel.z *= damp;
    vel.y = 0.0f;
    pos.x += vel.x * dt;
    pos.z += vel.z * dt;
}

// Eases the craft toward the water surface at `rate` per second; false when
// it ran aground instead and was packed up.
bool keepAfloat(World& world, bool& placed, bool& riding, glm::vec3& pos, float landLift, ItemType item, float rate,
                float dt) {
    const float target = waterSurface(world, pos);
    if (aground(world, pos)) {
        packUpCraft(placed, riding, pos, landLift, item);
        return false;
    }
    pos.y += (target - pos.y) * (dt < 1.0f / rate ? rate * dt : 1.0f);
    return true;
}

}  // namespace

void stepSurfboard(float dt, World& world, const RideKeys& keys) {
    SurfboardState& s = g_surf;
    if (!s.placed || !keepAfloat(world, s.placed, s.riding, s.position, 1.5f, IT_AUTO_SURFBOARD, 8.0f, dt)) return;
    const bool driving = s.riding && keys.allowed && g_camera;
    if (driving) {
        const glm::vec3 dir = steer(*g_camera, s.heading, dt, 90.0f, keys);
        if (s.stamina > 0.0f) {
            const float t = thrustFrom(keys, 14.0f, -6.0f);
            if (t != 0.0f) {
                s.velocity.x += t * dir.x * dt;
                s.velocity.z += t * dir.z * dt;
                s.stamina = std::max(s.stamina - 0.04f * dt, 0.0f);
            }
        }
    }
    drift(s.position, s.velocity, s.riding ? 0.85f : 0.92f, dt);
    s.bobPhase += 1.4f * dt;
    // Holding W or S never refills, even when empty: refilling under a held
    // key would feed the thrust every other frame, so an empty board would
    // never just coast.
    const bool pushing = driving && (keys.forward || keys.back);
    if (!pushing) s.stamina = std::min(s.stamina + 0.01f * dt, 1.0f);
    if (s.riding && g_camera) seat(*g_camera, s.position, 0.3f);
}

void stepRowboat(float dt, World& world, const RideKeys& keys) {
    RowboatState& b = g_rowboat;
    if (!b.placed || !keepAfloat(world, b.placed, b.riding, b.position, 1.3f, IT_ROWBOAT, 6.0f, dt)) return;
    if (b.riding && keys.allowed && g_camera) {
        const glm::vec3 dir = steer(*g_camera, b.heading, dt, 70.0f, keys);
        const float t = thrustFrom(keys, 5.0f, -3.0f);
        b.velocity.x += t * dir.x * dt;
        b.velocity.z += t * dir.z * dt;
    }
    drift(b.position, b.velocity, 0.8f, dt);
    b.bobPhase += 0.9f * dt;
    if (b.riding && g_camera) seat(*g_camera, b.position, 0.5f);
}
