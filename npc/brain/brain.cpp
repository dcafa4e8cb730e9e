// One NPC's update, block by block in a fixed order: status, age,
// perception, the kind's own movers, villager life, reactions, following,
// decisions, combat and the body.
#include <algorithm>
#include <cmath>

#include "core/distance.h"
#include "items/player.h"
#include "items/skills.h"
#include "npc/body/body_plan.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/npc_tick_steps.h"
#include "npc/npc_weather_hooks.h"
#include "world/world.h"

NpcWeatherHooks g_npcWeatherHooks;

namespace {

bool chasingPlayer(const NPC& n) { return n.state == Chase && n.chaseTarget == NO_NPC; }

}  // namespace

void NPCManager::chasePlayer(NPC& npc, const glm::vec3& playerPos) {
    npc.state = Chase;
    npc.target = playerPos;
    npc.chaseTarget = NO_NPC;
}

void NPCManager::chaseNpc(NPC& npc, const NPC& quarry) {
    npc.state = Chase;
    npc.target = quarry.pos;
    npc.chaseTarget = quarry.id;
}

void NPCManager::updateNPC(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    // 1. A companion kept on disk is not in the world.
    if (npc.onDisk) return;
    // Where the ground is not there yet (a caravan or a colony spawned far out)
    // there is nothing to stand on: the NPC waits where it is until it is.
    if (!world.isColumnReady(cellOf(npc.pos.x), cellOf(npc.pos.z))) return;

    // 2. Status; whatever brought the health to 0 (fire, spells, shots) ends it here.
    updateStatus(npc, dt, world);
    if (!npc.dead && npc.hp <= 0.0f) killNPC(npc, false);

    // 3. A year a minute. A tier given from outside (a captain's) is never lowered.
    npc.ageClock += dt;
    while (npc.ageClock >= 60.0f) {
        npc.ageClock -= 60.0f;
        ++npc.age;
    }
    npc.tier = std::max(npc.tier, std::min(npc.level / 5 + 1, 4));

    const bool human = npc.kind == MobKind::Human;
    // 4. Income and hunting.
    if (human && !npc.dead) g_npcTickSteps.incomeAndHunting(*this, npc, dt, world, playerPos);

    // 5. Perception: a Knight close by is seen from 20 % farther.
    float d = std::sqrt(distanceSquared(npc.pos, playerPos));
    if (player && player->branch[COMBAT] == 2 && player->node(COMBAT, 1) && npc.disposition == Hostile &&
        d * d < 99.99999f)
        d *= 1.2f;

    // 6. The dead do nothing more.
    if (npc.dead) return;

    // 7. Undead by day and the far horde; a captive dragon only falls.
    if (npc.kind == MobKind::Goblin || npc.kind == MobKind::Skeleton) {
        if (burnInDaylight(npc, dt, world, playerPos)) return;
        if (moveFarHordeMember(npc, dt, world, playerPos)) return;
    }
    if (moveCaptiveDragon(npc, dt, world)) return;
    // A statue holds its post: it neither wanders, keeps a schedule nor
    // gives chase, and only settles onto the ground.
    if (npc.statue) {
        npc.state = Idle;
        npc.target = npc.pos;
        applyPhysics(npc, dt, world);
        return;
    }

    // 8, 9. Villager life and skill practice.
    if (human) g_npcTickSteps.schedule(*this, npc, dt, world, playerPos);
    if (human || npc.kind == MobKind::Goblin || npc.kind == MobKind::Skeleton || npc.kind == MobKind::Pirate)
        g_npcTickSteps.skillPractice(*this, npc, dt, world, playerPos);

    // 10, 11. Provocation; fear of an outlaw player.
    updateProvocation(npc, dt, playerPos);
    if (human && npc.role != 3 && npc.role != 4) fearOutlaw(npc, playerPos);

    if (human) {
        // 13, 14. The companion animal; a construction job takes the whole update.
        g_npcTickSteps.animalCare(*this, npc, dt, world, playerPos);
        if (npc.buildTask.phase != 0) {
            runConstruction(*this, npc, dt, world, playerPos);
            applyPhysics(npc, dt, world);
            return;
        }
    } else if (npc.kind == MobKind::WaterBlob || npc.kind == MobKind::LavaBlob) {
        // 12. Blobs slide at the player instead of thinking.
        moveBlob(npc, dt, world, playerPos);
        return;
    }

    // 15. Followers.
    if (npc.state == Follow) {
        updateFollower(npc, dt, world, playerPos);
        return;
    }

    // 16, 17. Roles, guild gathering and herds.
    g_npcTickSteps.roles(*this, npc, dt, world, playerPos);
    g_npcTickSteps.gatheringAndHerds(*this, npc, dt, world, playerPos);

    // 18. Perception events, the switch to Fight, combat.
    const MobDesc& desc = mobDesc(npc.kind);
    const float sight = desc.sight;
    if (d < sight + npc.sightBonus && npc.state != Flee && npc.state != Chase && npc.state != Fight)
        handleEvent(npc, NPCEvent::PlayerSeen, world, playerPos);
    const bool npcChase = npc.state == Chase && npc.chaseTarget != NO_NPC;
    if (npcChase) {
        // A chase of another NPC ends when the quarry is dead, gone or out of
        // sight; a companion then goes back to its owner, and a defender also
        // hands over once guard duty reaches the quarry.
        const NPC* q = find(npc.chaseTarget);
        const float q2 = q ? distanceSquared(npc.pos, q->pos) : 0.0f;
        // A raptor hunter keeps a raptor as far off as it picks one out.
        const float keep = npc.role == 2 ? std::max(1.5f * sight, 25.0f) : 1.5f * sight;
        const bool lost = !q || q->dead || q2 >= keep * keep;
        if (lost || (npc.isCompanion && q2 < 144.0f)) {
            if (npc.isCompanion) {
                npc.state = Follow;
                npc.chaseTarget = NO_NPC;
                npc.followTimer = 0.0f;
            } else {
                handleEvent(npc, NPCEvent::PlayerLost, world, playerPos);
            }
        }
    }
    if (d < 8.0f && npc.headShakeTimer <= 0.0f) {
        npc.headShakeTimer = 1.5f + static_cast<float>(npcRand() % 200) * 0.01f;
    } else if (!npcChase && d >= 1.5f * sight && (npc.state == Flee || npc.state == Chase || npc.state == Fight)) {
        handleEvent(npc, NPCEvent::PlayerLost, world, playerPos);
    }
    const bool hostile = npc.disposition == Hostile;
    const bool playersOwn = npc.isCompanion && npc.owner == 0;
    if (hostile && !playersOwn && chasingPlayer(npc) && d < sight) npc.state = Fight;
    if (npc.state == Fight || (hostile && chasingPlayer(npc))) {
        updateCombat(npc, dt, world, playerPos);
        if (npc.dead) return;
    } else {
        npc.hurtTimer = std::max(0.0f, npc.hurtTimer - dt);
        if (!hostile) npc.hp = std::min(npc.maxHp, npc.hp + 0.5f * dt);
    }

    // 19. The colonist's leash, chase and flight targets, the state timer.
    if (npc.persistent && npc.colonist && npc.state == Wander) {
        const float hx = npc.pos.x - npc.home.x, hz = npc.pos.z - npc.home.z;
        if (hx * hx + hz * hz > 64.00001f) {
            const float tx = npc.home.x - 2.0f + static_cast<float>(npcRand() % 5);
            const float tz = npc.home.z - 2.0f + static_cast<float>(npcRand() % 5);
            npc.target = glm::vec3(tx, npc.home.y, tz);
            npc.stateTimer = 4.0f;
        }
    }
    if (npc.state == Chase) {
        if (npc.chaseTarget == NO_NPC) npc.target = playerPos;
        else if (const NPC* q = find(npc.chaseTarget)) npc.target = q->pos;
    }
    if (npc.state == Flee) {
        npc.fleeTimer -= dt;
        if (npc.fleeTimer <= 0.0f) {
            handleEvent(npc, NPCEvent::PlayerLost, world, playerPos);
        } else {
            glm::vec3 away(npc.pos.x - playerPos.x, 0.0f, npc.pos.z - playerPos.z);
            const float len = std::sqrt(away.x * away.x + away.z * away.z);
            if (len > 0.01f) away /= len;
            npc.target = glm::vec3(npc.pos.x + 6.0f * away.x, npc.pos.y, npc.pos.z + 6.0f * away.z);
        }
    }
    npc.stateTimer -= dt;
    if (npc.stateTimer <= 0.0f) handleEvent(npc, NPCEvent::TimerExpired, world, playerPos);

    // 20. Weather, the walk, gaits and physics; a wanderer that arrived or
    // is stuck decides again.
    float speed = moveSpeed(npc);
    g_npcWeatherHooks.weather(npc, dt, speed);
    const bool wandering = npc.state == Wander;
    const WalkStep step = moveBody(npc, speed, dt, world, playerPos);
    if (wandering && npc.state == Wander) {
        if (step.arrived) handleEvent(npc, NPCEvent::TimerExpired, world, playerPos);
        else if (step.failed) handleEvent(npc, NPCEvent::PathBlocked, world, playerPos);
    }
}
