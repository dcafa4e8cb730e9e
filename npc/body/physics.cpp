// Gravity, water, hovering, swimming and knockback, once per NPC update.
#include <algorithm>
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/body/body_sweep.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

constexpr float GRAVITY = 22.0f;

bool isWaterCell(World& w, const glm::vec3& p, float y) {
    return w.getBlock(cellOf(p.x), cellOf(y), cellOf(p.z)) == B_WATER;
}

// The blob kinds melt back into their own liquid.
bool blobMerges(MobKind kind, BlockType feet) {
    if (kind == MobKind::WaterBlob) return feet == B_WATER || feet == B_SWAMP_WATER;
    return feet == B_LAVA_ROCK || feet == B_LAVA;
}

void blobPhysics(NPC& n, float dt, World& w) {
    n.blobWobble += 3.5f * dt;
    if (n.blobFrozen) return;
    if (!(n.noGravityTimer > 0.0f)) n.velY -= GRAVITY * dt;
    const float oldY = n.pos.y;
    n.pos += glm::vec3(n.knockX, n.velY, n.knockZ) * dt;
    const float decay = std::exp(-5.108256f * dt);
    n.knockX *= decay;
    n.knockZ *= decay;
    const int x = cellOf(n.pos.x), z = cellOf(n.pos.z);
    if (n.velY < 0.0f) {
        // It lands on the highest solid cell it passed through this step, so a
        // slow tick does not sink it into the ground a block at a time.
        // Cells below 0 are never solid, nor above the world.
        const int from = std::min(cellOf(oldY) - 1, CHUNK_H - 1), to = std::max(cellOf(n.pos.y) - 1, -1);
        for (int y = from; y >= to; --y) {
            if (!w.isSolid(x, y, z)) continue;
            n.onGround = true;
            n.velY = 0.0f;
            n.pos.y = static_cast<float>(y + 1) + 0.05f;
            if (!(n.blobSquash > 0.0f)) n.blobSquash = 0.6f;
            break;
        }
    }
    // Lava, Lava Rock and Swamp Water are solid: a blob lands on them rather
    // than in them, so what it stands on counts as well as its feet cell.
    const int feet = cellOf(n.pos.y);
    if (blobMerges(n.kind, w.getBlock(x, feet, z)) || (n.onGround && blobMerges(n.kind, w.getBlock(x, feet - 1, z)))) {
        n.dead = true;
        return;
    }
    if (n.blobSquash > 0.0f) n.blobSquash -= dt;
}

void hover(NPC& n, float dt, World& w) {
    const int x = cellOf(n.pos.x), z = cellOf(n.pos.z), top = cellOf(n.pos.y);
    bool found = false;
    int ground = 0;
    for (int y = top; y >= std::max(top - 20, 0); --y) {
        const BlockType b = w.getBlock(x, y, z);
        if (b == B_AIR || b == B_WATER || b == B_LEAVES || b == B_SPRUCE_LEAVES) continue;
        ground = y;
        found = true;
        break;
    }
    // With no ground in reach (deep water, a chasm) it holds its height
    // rather than climbing after a target that rises with it.
    if (found) {
        const float target = static_cast<float>(ground) + 3.5f + 0.4f * std::sin(0.5f * n.animPhase);
        n.pos.y += (target - n.pos.y) * std::min(3.0f * dt, 1.0f);
    }
    n.velY = 0.0f;
    n.onGround = false;
}

// Gravity and the vertical move with collision; a body stopped on the way
// down stands on what stopped it.
void fall(NPC& n, float dt, World& w, const MobDesc& d, bool gravity) {
    if (gravity) n.velY -= GRAVITY * dt;
    n.onGround = false;
    const float move = n.velY * dt;
    if (sweepAxis(n.pos, 1, move, d.width * 0.5f, d.height, w)) {
        if (move < 0.0f) n.onGround = true;
        n.velY = 0.0f;
    }
}

void swim(NPC& n, float dt, World& w, float mid) {
    const int x = cellOf(n.pos.x), z = cellOf(n.pos.z), y0 = cellOf(mid);
    int top = y0;
    for (int y = y0 + 1; y <= y0 + 19 && w.getBlock(x, y, z) == B_WATER; ++y) top = y;
    const float target = static_cast<float>(top) - 0.5f + 0.3f * std::sin(n.walkPhase);
    n.pos.y += (target - n.pos.y) * std::min(2.0f * dt, 1.0f);
    n.velY = 0.0f;
    n.onGround = false;
}

void wade(NPC& n, float dt, World& w, const MobDesc& d) {
    n.onGround = false;
    n.velY = std::clamp((n.velY - 16.0f * dt) * std::exp(-9.751134f * dt), -3.0f, 3.0f);
    // The box test keeps a sinking body out of the pond's floor.
    const float move = n.velY * dt;
    if (sweepAxis(n.pos, 1, move, d.width * 0.5f, d.height, w)) {
        if (move < 0.0f) n.onGround = true;
        n.velY = 0.0f;
    }
    if (!isWaterCell(w, n.pos, n.pos.y + d.height * 0.5f)) n.velY = 0.0f;
}

void knockback(NPC& n, float dt, World& w, const MobDesc& d) {
    if (n.knockX == 0.0f && n.knockZ == 0.0f) return;
    const float f = std::exp(-2.9957323f * dt);
    const float hw = d.width * 0.5f;
    const glm::vec3 start = n.pos;
    // The whole way is tested: blows landed in one slow frame add up, and a
    // long tick would otherwise carry the body through a wall.
    if (blockedAlong(start, 0, n.knockX * dt, hw, d.height, w)) n.knockX = 0.0f;
    else n.pos.x += n.knockX * dt;
    if (blockedAlong(start, 2, n.knockZ * dt, hw, d.height, w)) {
        n.knockZ = 0.0f;
        n.knockX *= f;
    } else {
        n.pos.z += n.knockZ * dt;
        n.knockX *= f;
        n.knockZ *= f;
    }
    if (std::fabs(n.knockX) < 0.05f) n.knockX = 0.0f;
    if (std::fabs(n.knockZ) < 0.05f) n.knockZ = 0.0f;
}

}  // namespace

void NPCManager::applyPhysics(NPC& npc, float dt, World& world) {
    const BodyPlan plan = bodyPlan(npc.kind);
    if (plan == BodyPlan::Blob) {
        blobPhysics(npc, dt, world);
        return;
    }
    const MobDesc& d = mobDesc(npc.kind);
    const float mid = npc.pos.y + d.height * 0.5f;
    npc.inWater = isWaterCell(world, npc.pos, mid);
    const bool lift = npc.noGravityTimer > 0.0f;
    switch (plan) {
        case BodyPlan::Flyer:
            hover(npc, dt, world);
            return;
        case BodyPlan::Swimmer:
            if (npc.inWater) swim(npc, dt, world, mid);
            else fall(npc, dt, world, d, !lift);
            return;
        default:
            if (npc.inWater) {
                wade(npc, dt, world, d);
                return;
            }
            // A held jump carries the walker without gravity.
            fall(npc, dt, world, d, !npc.jumpHeld && !lift);
            knockback(npc, dt, world, d);
            return;
    }
}
