// The movers that stand in for the walk: blobs sliding at the player, a
// horde member far from the player, a captive dragon.
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

// Gravity checked at one cell: the new height holds unless its cell is solid.
// Returns true when it landed.
bool dropOneCell(NPC& n, float dt, World& w) {
    const float y = n.pos.y + n.velY * dt;
    if (w.isSolid(cellOf(n.pos.x), cellOf(y), cellOf(n.pos.z))) {
        n.velY = 0.0f;
        return true;
    }
    n.pos.y = y;
    return false;
}

}  // namespace

void NPCManager::moveBlob(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    if (!npc.blobFrozen) {
        npc.animPhase += 2.0f * dt;
        npc.blobWobble += 3.5f * dt;
        if (npc.blobSquash > 0.0f) npc.blobSquash -= dt;
        const glm::vec3 d = playerPos - npc.pos;
        const float dist2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        if (dist2 > 2.25f && dist2 < 900.0f && flat > 0.0f) {
            const float step = mobDesc(npc.kind).walkSpeed * dt;
            npc.pos.x += d.x / flat * step;
            npc.pos.z += d.z / flat * step;
            npc.yaw = std::atan2(d.x, d.z);
        }
    }
    applyPhysics(npc, dt, world);
}

bool NPCManager::moveFarHordeMember(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    if (!npc.hordeMember || (npc.kind != MobKind::Goblin && npc.kind != MobKind::Skeleton)) return false;
    const glm::vec3 d = playerPos - npc.pos;
    if (!(d.x * d.x + d.y * d.y + d.z * d.z > 1600.0f)) return false;
    if (!npc.jumpHeld && !(npc.noGravityTimer > 0.0f)) npc.velY -= 22.0f * dt;
    dropOneCell(npc, dt, world);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat > 0.5f) {
        const float step = 0.7f * mobDesc(npc.kind).walkSpeed * dt;
        npc.pos.x += d.x / flat * step;
        npc.pos.z += d.z / flat * step;
        npc.yaw = std::atan2(d.x / flat, d.z / flat);
        npc.state = Chase;
        npc.chaseTarget = NO_NPC;
        npc.animPhase += 4.0f * dt;
    }
    return true;
}

bool NPCManager::moveCaptiveDragon(NPC& npc, float dt, World& world) {
    if (npc.kind != MobKind::Dragon) return false;
    // The player's own dragon is never a captive; its flame clock runs down.
    if (npc.isCompanion && npc.owner == 0) {
        npc.dragonTimer = npc.dragonTimer > dt ? npc.dragonTimer - dt : 0.0f;
        return false;
    }
    if (!npc.captive) return false;
    if (!(npc.noGravityTimer > 0.0f)) npc.velY -= 22.0f * dt;
    npc.onGround = dropOneCell(npc, dt, world);
    return true;
}
