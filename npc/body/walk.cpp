// The walk toward the AI's target: collision per axis, step-ups, held jumps
// over what blocks the way, and the way-clearer when nothing else helps.
#include <algorithm>
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

constexpr float JUMP = 8.5f;

void startHeldJump(NPC& n, float dt) {
    n.jumpHeld = true;
    n.jumpHoldTimer = 0.15f;
    n.jumpEnergy = std::max(0.0f, n.jumpEnergy - 0.35f * dt);
    n.velY = JUMP;
}

// A body pressing against something it cannot step onto keeps jumping while
// it has energy and headroom, so it can climb a wall a block at a time.
void climb(NPC& n, float dt, World& w, glm::vec2 dir) {
    const int px = cellOf(n.pos.x + 0.55f * dir.x), pz = cellOf(n.pos.z + 0.55f * dir.y), y = cellOf(n.pos.y);
    const bool blocked = w.isSolid(px, y, pz) || w.isSolid(px, y + 1, pz);
    const bool headroom = !w.isSolid(px, y + 2, pz) && !w.isSolid(px, y + 3, pz);
    if (n.jumpHeld) {
        n.jumpHoldTimer -= dt;
        if (blocked) {
            n.jumpHoldTimer = 0.15f;
            if (n.onGround) n.jumpHeld = false;
            else if (headroom && n.jumpEnergy > 0.05f) startHeldJump(n, dt);
        } else if (n.jumpHoldTimer <= 0.0f) {
            n.jumpHeld = false;
        } else if (!n.onGround) {
            if (n.jumpEnergy > 0.0f) {
                n.velY = headroom ? JUMP : 3.0f;
                n.jumpEnergy = std::max(0.0f, n.jumpEnergy - 0.35f * dt);
            } else {
                n.jumpHeld = false;
            }
        }
    } else if (!n.onGround && blocked && headroom && n.jumpEnergy > 0.05f) {
        startHeldJump(n, dt);
    }
}

}  // namespace

float NPCManager::moveSpeed(const NPC& npc) {
    const MobDesc& d = mobDesc(npc.kind);
    float v = npc.state == Flee || npc.state == Chase ? d.runSpeed : d.walkSpeed;
    if (npc.speedScale != 1.0f) v *= npc.speedScale;
    return v;
}

NPCManager::WalkStep NPCManager::walkToward(NPC& npc, float speed, float dt, World& world) {
    WalkStep out;
    const float dx = npc.target.x - npc.pos.x, dz = npc.target.z - npc.pos.z;
    const float dist2 = dx * dx + dz * dz;
    if (!(dist2 > 0.16f)) {  // also a broken (NaN) target: nowhere to go
        out.arrived = true;
        return out;
    }
    const float len = std::sqrt(dist2);
    const glm::vec2 n(dx / len, dz / len);
    npc.yaw = std::atan2(n.x, n.y);
    const MobDesc& d = mobDesc(npc.kind);
    const float hw = d.width * 0.5f, h = d.height;
    const glm::vec3 start = npc.pos;
    const glm::vec3 dir3(n.x, 0.0f, n.y);
    const float nx = start.x + n.x * speed * dt, nz = start.z + n.y * speed * dt;
    float x = start.x, z = start.z;
    // A swimmer in water keeps to it: a step that would take its middle out
    // of the water is a blocked way (no hop ashore, no digging), so a
    // wanderer picks another target instead of flopping about on the beach.
    const bool keepToWater = bodyPlan(npc.kind) == BodyPlan::Swimmer && npc.inWater;
    const int midY = cellOf(start.y + h * 0.5f);
    auto free = [&](float px, float pz) {
        if (collidesWithWorld({px, start.y, pz}, hw, h, world)) return false;
        return !keepToWater || world.getBlock(cellOf(px), midY, cellOf(pz)) == B_WATER;
    };
    // Something in the way of one axis: step up onto it, or clear it.
    auto blockedAxis = [&] {
        if (keepToWater) out.failed = true;
        else if (npc.onGround && canStepUp(start, dir3, world)) npc.velY = JUMP;
        else if (!clearWay(npc, n.x, n.y, world)) out.failed = true;
    };
    if (free(nx, start.z)) {
        x = nx;
        if (free(nx, nz)) z = nz;
        else blockedAxis();
    } else {
        blockedAxis();
        if (free(start.x, nz)) z = nz;
        else blockedAxis();
    }
    npc.pos.x = x;
    npc.pos.z = z;

    const int y = cellOf(npc.pos.y);
    if (npc.onGround && npc.velY == 0.0f) {
        const int ax = cellOf(x + 0.7f * n.x), az = cellOf(z + 0.7f * n.y);
        if (world.isSolid(ax, y + 1, az) && !world.isSolid(ax, y + 2, az)) npc.velY = JUMP;
    }
    if (npc.onGround) {
        npc.jumpHeld = false;
        npc.jumpHoldTimer = 0.0f;
        npc.jumpEnergy = std::min(1.0f, npc.jumpEnergy + 1.5f * dt);
    }
    if (!keepToWater) climb(npc, dt, world, n);
    return out;
}

NPCManager::WalkStep NPCManager::moveBody(NPC& npc, float speed, float dt, World& world, const glm::vec3& playerPos) {
    npc.idleClock += dt;
    npc.tailPhase += 2.5f * dt;
    const bool walking = (npc.state == Wander || npc.state == Flee || npc.state == Chase) && !npc.sleeping;
    WalkStep out;
    if (walking) out = walkToward(npc, speed, dt, world);
    if (walking && !out.arrived) gaitMoving(npc, dt, playerPos);
    else gaitIdle(npc, dt, playerPos);
    const float rate = mobDesc(npc.kind).animRate;
    npc.walkPhase += 3.0f * dt;
    for (float& leg : npc.legPhase) leg += rate * dt;
    applyPhysics(npc, dt, world);
    return out;
}
