/*
 * Moves loose hover blocks and carried blobs each frame. A held block eases toward a point in
 * front of the eye, while a free one gets drag, gravity, bounces and a push away from the player.
 * Held blocks skip the collision tests entirely. Both followers blend by a share of the remaining
 * distance that grows with dt and is capped at 1, so a slow frame lands on the target instead of
 * overshooting it.
 */
#include "input/riding/hover_blocks.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/block_cell.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/use/use_state.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

// Bounces off a wall along one axis (0 x, 2 z).
void wallBounce(World& world, HoverPhysBlock& h, int axis, float dt) {
    // Positions are block centres, so the wall test looks half a block ahead on the side the block
    // is moving toward.
    glm::vec3 probe = h.position;
    probe[axis] += h.velocity[axis] > 0.0f ? 0.5f : -0.5f;
    if (!world.isSolid(blockCell(probe.x), blockCell(h.position.y), blockCell(probe.z))) return;
    h.velocity[axis] = -0.55f * h.velocity[axis];
    h.position[axis] -= h.velocity[axis] * 2.0f * dt;
}

// Each axis is moved and tested before the next one moves, so a hit on one axis reverses only that
// axis's speed.
void freeBlock(World& world, HoverPhysBlock& h, const Camera* cam, float dt) {
    const float e = std::pow(0.985f, 60.0f * dt);
    h.velocity.x *= e;
    h.position.x += h.velocity.x * dt;
    h.velocity.y -= 3.2f * dt;
    h.velocity.z *= e;
    wallBounce(world, h, 0, dt);

    h.position.y += h.velocity.y * dt;
    const int x = blockCell(h.position.x), z = blockCell(h.position.z);
    if (h.velocity.y < 0.0f) {
        const int below = blockCell(h.position.y - 0.5f);
        if (world.isSolid(x, below, z)) {
            h.velocity.y = -0.55f * h.velocity.y;
            // The centre rests half a block above the surface: landing on the block at y = 63,
            // whose top is 64, puts it at 64.5.
            h.position.y = below + 1.5f;
            // Without this cut-off gravity would keep a resting block hopping. A landing at 0.8
            // rebounds at 0.44 and is stopped.
            if (std::abs(h.velocity.y) < 0.5f) h.velocity.y = 0.0f;  // settled
        }
    } else {
        const int above = blockCell(h.position.y + 0.5f);
        if (world.isSolid(x, above, z)) {
            h.position.y = above - 0.5f;
            h.velocity.y = -0.55f * h.velocity.y;
        }
    }
    h.position.z += h.velocity.z * dt;
    wallBounce(world, h, 2, dt);

    if (cam) {
        const glm::vec2 d(h.position.x - cam->position.x, h.position.z - cam->position.z);
        const float d2 = glm::dot(d, d);
        // Pushes within 1.8 blocks (3.24 is its square), measured horizontally only. The lower
        // bound avoids dividing by zero when the player is exactly above or below.
        if (d2 > 0.0001f && d2 < 3.24f) {
            const glm::vec2 away = d / std::sqrt(d2);
            h.velocity.x += 8.0f * dt * away.x;
            h.velocity.z += 8.0f * dt * away.y;
        }
    }
    h.spin += 40.0f * dt * glm::length(h.velocity);
}

}  // namespace

void stepHoverBlocks(float dt, World& world) {
    const Camera* cam = g_camera;
    for (HoverPhysBlock& h : g_hoverBlocks) {
        if (!h.alive) continue;
        if (h.held) {
            if (!cam) continue;
            const glm::vec3 eye = cam->eye();
            const glm::vec3 target = eye + 2.2f * cam->front + glm::vec3(0.0f, -0.3f, 0.0f);
            // At 60 frames a second k is 0.2, so a fifth of the gap closes each frame.
            const float k = dt >= 1.0f / 12.0f ? 1.0f : 12.0f * dt;
            h.position = h.position * (1.0f - k) + target * k;
            h.spin += 90.0f * dt;
        } else {
            freeBlock(world, h, cam, dt);
        }
    }
}

void stepCarriedBlobs(float dt) {
    if (!g_npcs || !g_camera) return;
    const glm::vec3 target = g_camera->eye() + 2.0f * g_camera->front + glm::vec3(0.0f, -0.5f, 0.0f);
    const float k = dt >= 1.0f / 14.0f ? 1.0f : 14.0f * dt;
    for (NPC& n : g_npcs->npcs) {
        if ((n.kind != MobKind::WaterBlob && n.kind != MobKind::LavaBlob) || !n.blobFrozen) continue;
        n.pos = n.pos * (1.0f - k) + target * k;
    }
}
