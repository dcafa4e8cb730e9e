// Goblins and Skeletons burn in the open by day.
#include <algorithm>

#include "core/health.h"
#include "npc/body/body_plan.h"
#include "npc/npc_manager.h"
#include "world/world.h"

bool NPCManager::burnInDaylight(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    // A horde member far from the player marches on unharmed.
    const glm::vec3 d = playerPos - npc.pos;
    if (npc.hordeMember && d.x * d.x + d.y * d.y + d.z * d.z > 1600.0f) return false;
    const float t = world.sky.timeOfDay;
    if (!(t > 0.1f && t < 0.4f)) return false;
    const int x = cellOf(npc.pos.x), y = cellOf(npc.pos.y), z = cellOf(npc.pos.z);
    for (int up = 1; up <= 8; ++up)
        if (world.isSolid(x, y + up, z)) return false;
    npc.hurtTimer = 0.1f;
    npc.hp = healthAfterHit(npc.hp, 2.0f * dt * std::min(1.0f, (t - 0.1f) * 6.6666665f));
    if (npc.hp > 0.0f || npc.dead) return false;
    killNPC(npc, false);
    return npc.dead;
}
