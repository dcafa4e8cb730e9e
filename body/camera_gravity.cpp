// The vertical step of a walking body: water, ladders, wall climbs, surf
// ramps, hover blocks, gravity with its special cases, landing with fall
// damage and the bunny-hop window.
#include <cmath>

#include <glm/glm.hpp>

#include "core/block_cell.h"
#include "body/camera.h"
#include "world/world.h"

namespace {

constexpr int GEM_DIAMOND = 101;

// Whether the chunk under the body has been generated. Until it has, its
// cells read as air and the body would fall out of the world.
bool groundReady(World& world, const glm::vec3& p) {
    int cx, cz, lx, lz;
    worldToChunk(blockCell(p.x), blockCell(p.z), cx, cz, lx, lz);
    std::lock_guard<std::mutex> lk(world.chunkMutex);
    const Chunk* c = world.findChunkLocked(cx, cz);
    return c && c->genDone.load(std::memory_order_acquire);
}

}  // namespace

bool Camera::liftOutOfBlocks(World* world) {
    if (!world || !collidesWithWorld(world)) return false;
    const float startY = position.y;
    for (int up = 1; up <= MAX_LIFT_CELLS; ++up) {
        position.y = std::floor(startY) + static_cast<float>(up);
        if (!collidesWithWorld(world)) {
            verticalVelocity = 0.0f;
            onGround = true;
            return true;
        }
    }
    position.y = startY;  // buried deep: no short way out
    return false;
}

void Camera::applyGravityAndCollision(float dt, World* world) {
    if (!walking || !world) return;
    if (!groundReady(*world, position)) {
        verticalVelocity = 0.0f;  // wait in place for the ground to arrive
        return;
    }
    // 0. Every move is tested, but blocks also move into the body: sand that
    // slides off a bank, a chunk that arrives under a body that walked ahead
    // of it. Left there, every later move collides and the eye sits inside
    // the block; rise to the first free place a short way up instead.
    liftOutOfBlocks(world);

    const float hw = bodyWidth * 0.5f;
    const int x0 = blockCell(position.x - hw), x1 = blockCell(position.x + hw);
    const int z0 = blockCell(position.z - hw), z1 = blockCell(position.z + hw);

    // 1. Water or Swamp Water in the lower half of the box.
    inWater = false;
    for (int x = x0; x <= x1 && !inWater; ++x)
        for (int y = blockCell(position.y); y <= blockCell(position.y + bodyHeight * 0.5f) && !inWater; ++y) {
            if (y < 0 || y > 255) continue;
            for (int z = z0; z <= z1; ++z) {
                const BlockType b = world->getBlock(x, y, z);
                if (b == B_WATER || b == B_SWAMP_WATER) {
                    inWater = true;
                    break;
                }
            }
        }

    // 2. A ladder holds the body; processKeyboard moved it already.
    onLadder = playerOnLadder(position, bodyWidth, bodyHeight, world);
    if (onLadder) {
        verticalVelocity = std::clamp(verticalVelocity, -4.0f, 0.0f);
        onGround = false;
        return;
    }

    // 3. Wall climb: straight up, stopped by a ceiling.
    if (climbing) {
        if (moveAxis(1, verticalVelocity * dt, world)) verticalVelocity = 0.0f;
        onGround = false;
        return;
    }

    // 4. Surf ramp: the velocity slides along the ramp's slope.
    {
        bool found = false;
        int cx = 0, cz = 0;
        for (int x = x0; x <= x1 && !found; ++x)
            for (int y = blockCell(position.y); y <= blockCell(position.y + bodyHeight - 0.001f) && !found; ++y)
                for (int z = z0; z <= z1; ++z)
                    if (world->getBlock(x, y, z) == B_SURF_RAMP) {
                        found = true;
                        cx = x;
                        cz = z;
                        break;
                    }
        if (found) {
            surfing = true;
            const glm::vec2 o(position.x - 0.5f - static_cast<float>(cx), position.z - 0.5f - static_cast<float>(cz));
            glm::vec3 n(0.0f, 1.0f, 0.0f);
            if (glm::dot(o, o) > 0.0001f) {
                const glm::vec2 hd = o / glm::length(o);
                n = glm::vec3(hd.x, 1.0f, hd.y) / std::sqrt(2.0f);
            }
            glm::vec3 v(momentumX, verticalVelocity, momentumZ);
            const float vn = glm::dot(v, n);
            if (vn < 0.0f) v -= vn * n;
            v.x += 20.0f * n.y * n.x * dt;
            v.y += (20.0f * n.y * n.y - 20.0f) * dt;
            v.z += 20.0f * n.y * n.z * dt;
            // The ramp move is tested like any other, so a slide cannot carry
            // the box into the ground or a wall.
            if (moveAxis(0, v.x * dt, world)) v.x = 0.0f;
            if (moveAxis(1, v.y * dt, world)) v.y = 0.0f;
            if (moveAxis(2, v.z * dt, world)) v.z = 0.0f;
            momentumX = v.x;
            verticalVelocity = v.y;
            momentumZ = v.z;
            surfSpeed = std::sqrt(v.x * v.x + v.z * v.z);
            onGround = false;
            if (powerHat) {
                hatPhase += 3.0f * dt;
                if (hatPhase > 6.28f) hatPhase -= 6.28f;
            }
            return;
        }
    }

    // 5. No ramp; a Hover Block underfoot launches the body.
    surfing = false;
    surfSpeed = 0.0f;
    if (onGround && world->getBlock(blockCell(position.x), blockCell(position.y) - 1, blockCell(position.z)) == B_HOVER_BLOCK) {
        onGround = false;
        verticalVelocity = 14.0f;
    }

    // 6. Vertical speed.
    float& v = verticalVelocity;
    if (inWater) {
        swimPhase += 4.0f * dt;
        v = std::max((v - 4.0f * dt) * (1.0f - 3.5f * dt), -2.0f);
    } else if (runnerHat && !onGround) {
        v = std::max(v - 8.0f * dt, -5.0f);
    } else if (powerHat && powerGem == GEM_DIAMOND && !onGround) {
        v = std::max(v - 10.0f * dt, -6.0f);
    } else if (hasWings && flapping) {
        const float g = glideSpeed > 13.999999f ? 1.0f : 6.0f - glideSpeed * 5.0f / 14.0f;
        v = std::max(v - g * dt, -6.0f);
    } else if (hasWings && onGround) {
        v -= 20.0f * dt;
    } else if (hasWings) {
        const float g = glideSpeed > 13.999999f ? 4.0f : 14.0f - glideSpeed * 10.0f / 14.0f;
        v = std::max(v - g * dt, -8.0f);
    } else {
        v -= 20.0f * dt;
    }
    v = std::max(v, -TERMINAL_FALL_SPEED);

    // 7. Move, find the contact, land or hit the head.
    const float dy = v * dt;
    onGround = false;
    bool landed = false;
    if (moveAxis(1, dy, world)) {
        if (dy < 0.0f) {
            landed = true;
            onGround = true;
            if (v < -15.0f && !inWater) pendingFallDamage = (-15.0f - v) * 2.0f / 3.0f;
            if (hasWings) glideSpeed = 0.0f;
            v = 0.0f;
            hopWindow = 0.35f - dt;
            if (hopWindow <= 0.0f) {
                hopCount = 0;
                hopWindow = 0.0f;
            }
        } else {
            v = 0.0f;
        }
    }

    // 8. The hop window runs out in the air.
    if (!landed && hopWindow > 0.0f) {
        hopWindow -= dt;
        if (hopWindow <= 0.0f) {
            hopCount = 0;
            hopWindow = 0.0f;
        }
    }

    // 9.
    if (powerHat) {
        hatPhase += 3.0f * dt;
        if (hatPhase > 6.28f) hatPhase -= 6.28f;
    }

    // 10. Buoyancy.
    if (inWater && v > -0.5f && !onGround) v += 2.0f * dt;
}
