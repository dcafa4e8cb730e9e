// A hostile NPC's fight with the player: timers, the choice of move, the
// move itself with world collision, blows with parry, counter and
// knockback, bleeding and death. Everyone else just heals here.
#include <algorithm>
#include <cmath>

#include "core/combat_globals.h"
#include "core/health.h"
#include "items/player.h"
#include "items/skills.h"
#include "npc/body/body_sweep.h"
#include "npc/combat/combat_move.h"
#include "npc/npc_manager.h"
#include "npc/npc_names.h"
#include "npc/npc_random.h"

namespace {

void countDown(float& t, float dt) { t = std::max(t - dt, 0.0f); }

// One step of the body along (sx, sz), x first and then z, each stopped
// flush against what it meets.
void stepWithCollision(NPC& n, float sx, float sz, World& w) {
    const MobDesc& d = mobDesc(n.kind);
    sweepAxis(n.pos, 0, sx, d.width * 0.5f, d.height, w);
    sweepAxis(n.pos, 2, sz, d.width * 0.5f, d.height, w);
}

}  // namespace

bool NPCManager::fightsAsHostile(const NPC& npc) {
    if (npc.isCompanion && npc.owner == 0) return false;
    if (npc.disposition == Hostile) return true;
    // A guard or rival its role sent into Fight strikes while it fights and
    // is its own peaceful self again once it stops.
    return npc.kind == MobKind::Human && npc.state == Fight && (npc.role == 3 || npc.role == 23);
}

void NPCManager::updateCombat(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    // 1. Companions of the player and the peaceful only mend.
    if (!fightsAsHostile(npc)) {
        npc.hp = std::min(npc.hp + 0.5f * dt, npc.maxHp);
        return;
    }
    const float* g = npc.genome.genes;

    // 2. Timers and stamina.
    countDown(npc.attackCooldown, dt);
    countDown(npc.decisionTimer, dt);
    countDown(npc.hurtTimer, dt);
    countDown(npc.moveRecovery, dt);
    npc.stamina = std::min(npc.stamina + dt * (0.5f + 1.5f * g[7]), 1.0f);

    // 3. Where the player is.
    const float dx = playerPos.x - npc.pos.x, dz = playerPos.z - npc.pos.z;
    const float d2 = dx * dx + dz * dz;
    const float d = std::sqrt(d2);
    const bool apart = d2 > 0.0001f;
    const float ux = apart ? dx / d : 0.0f, uz = apart ? dz / d : 1.0f;
    const float facing = std::atan2(dx, dz);

    // 4. A new move once the last one has run its course.
    if (npc.decisionTimer <= 0.0f && npc.moveRecovery <= 0.0f) {
        if (npc.stamina < 0.15f) {
            npc.combatMove = Strike;
            npc.moveRecovery = 0.8f;
        } else {
            npc.combatMove = chooseCombatMove(npc, d, frand01());
            npc.moveRecovery = moveRecoveryOf(npc.combatMove);
            if (npc.combatMove == Strafe) {
                const float a = frand01() >= 0.5f ? npc.yaw - 1.5708f : npc.yaw + 1.5708f;
                npc.strafeDir = glm::vec3(std::cos(a), 0.0f, std::sin(a));
            }
            if (npc.combatMove == Spin) npc.spinAngle = 0.0f;
        }
        npc.decisionTimer = 0.3f;
    }

    // 5. The move.
    const MobDesc& desc = mobDesc(npc.kind);
    const float run = desc.runSpeed, boosted = run * (1.0f + g[5]);
    const float stopAt = 2.0f * g[4] + 1.3f;
    const bool enraged = npc.rageTimer > 0.0f;
    const glm::vec3 toward(ux, 0.0f, uz);
    auto advance = [&](float speed) { stepWithCollision(npc, ux * speed * dt, uz * speed * dt, world); };
    switch (npc.combatMove) {
        case Strike:
        case Charge:
            if (npc.combatMove == Charge) npc.stamina -= 0.5f * dt;
            if (d > stopAt) {
                const float base = npc.combatMove == Charge ? boosted : run;
                const float speed = enraged ? 1.35f * base : base;
                advance(speed);
                if (enraged) spawnFootDust(npc.pos, speed);
                npc.yaw = facing;
            }
            break;
        case Lunge:
            npc.stamina -= 0.8f * dt;
            advance(1.5f * boosted);
            spawnLungeTrail(npc.pos, toward);
            npc.yaw = facing;
            break;
        case Strafe: {
            npc.stamina -= 0.3f * dt;
            const float step = 0.8f * run * dt;
            for (int axis : {0, 2}) {
                glm::vec3 next = npc.pos;
                next[axis] += npc.strafeDir[axis] * step;
                // A wall turns the sidestep back along that axis.
                if (collidesWithWorld(next, desc.width * 0.5f, desc.height, world)) npc.strafeDir[axis] = -npc.strafeDir[axis];
                else npc.pos = next;
            }
            const float drift = 0.3f * run * dt;
            if (d > 1.5f + 2.0f * g[4]) npc.pos += toward * drift;
            else if (d < 0.5f + 2.0f * g[4]) npc.pos -= toward * drift;
            npc.yaw = facing;
            break;
        }
        case HopBack:
            if (npc.onGround && npc.moveRecovery > 0.5f) {
                npc.velY = 7.65f;
                advance(-0.8f * run);
            }
            npc.yaw = facing;
            break;
        case Pounce:
            npc.stamina -= 0.6f * dt;
            if (npc.onGround && npc.moveRecovery > 0.6f) npc.velY = 10.2f;
            advance(1.3f * boosted);
            spawnLungeTrail(npc.pos, toward);
            npc.yaw = facing;
            break;
        case Spin:
            npc.stamina -= dt;
            npc.spinAngle += 12.0f * dt;
            npc.yaw = npc.spinAngle;
            if (static_cast<long long>(3.0f * npc.spinAngle) % 2 == 0)
                spawnAttackSwoosh(npc.pos + glm::vec3(0.0f, 0.5f, 0.0f),
                                  glm::vec3(std::cos(npc.spinAngle), 0.0f, std::sin(npc.spinAngle)), npc.tint[0],
                                  npc.tint[1], npc.tint[2]);
            break;
        case Retreat:
            if (d < 2.0f * g[4] + 5.0f) {
                advance(-1.1f * run);
                spawnFootDust(npc.pos, 1.1f * run);
            }
            npc.yaw = facing;
            break;
        case Howl:
            if (npc.moveRecovery > 0.95f) {
                npc.rageTimer = 6.0f;
                spawnHowlRing(npc.pos);
                npc.emote = 4;
                npc.emoteTimer = 1.5f;
            }
            npc.yaw = facing;
            break;
        case Swipe:
        case Jab:
            npc.yaw = facing;
            break;
        default:
            break;
    }

    // 6. The blow.
    if (moveCanHit(npc.combatMove) && std::fabs(playerPos.y - npc.pos.y) <= 2.5f && d <= 1.2f + 2.0f * g[4] &&
        npc.attackCooldown <= 0.0f)
        landBlow(npc, d2, ux, uz);

    // 7. Rage fades; a bleeding NPC loses 2 health a second.
    countDown(npc.rageTimer, dt);
    if (npc.bleedTimer > 0.0f) {
        npc.hp = std::max(npc.hp - 2.0f * dt, 0.0f);
        npc.bleedTimer -= dt;
    }

    // 8. Death in the player's fight; the experience only for a real kill
    // (an immortal gets up again and pays nothing).
    if (npc.hp <= 0.0f && !npc.dead) {
        killNPC(npc, true);
        if (player && npc.dead)
            player->addXP(COMBAT, 2.0f * static_cast<float>(npc.level) + 5.0f + npc.xpBonus);
    }
}

void NPCManager::landBlow(NPC& npc, float d2, float ux, float uz) {
    const float* g = npc.genome.genes;
    const uint8_t move = npc.combatMove;
    float damage = npc.damage;
    if (move == Jab) damage *= 0.6f;  // a quick blow; it costs the attacker nothing
    if (move == Pounce && npc.onGround) damage *= 1.5f;
    const float push = move == Spin ? 10.8f : 6.0f;

    spawnAttackSwoosh(npc.pos + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(ux, 0.0f, uz), npc.tint[0], npc.tint[1],
                      npc.tint[2]);

    if (player) {
        if (g_parryActive) {
            g_parryActive = false;
            g_parryJustTriggered = true;
            g_parryCooldown = 1.5f;
            npc.hurtTimer = 0.4f;
            npc.stagger = std::max(npc.stagger, 1.5f);
            npc.hp = healthAfterHit(npc.hp, 0.5f * damage);
        } else {
            player->takeDamage(damage, {DamageSource::Creature, strikerName(npc)});
            // A Knight's block answers with a counter.
            if (player->guarded && player->branch[COMBAT] == 2 && player->node(COMBAT, 1) && !npc.dead) {
                npc.hp = std::max(npc.hp - 0.5f * damage, 0.0f);
                spawnHitSparks(npc.pos + glm::vec3(0.0f, 0.6f, 0.0f), 1.0f, 0.9f, 0.3f, 4);
            }
        }
    }

    // The player's villager companions come to help.
    auto help = [&](NPC& c) {
        if (&c == &npc || !c.isCompanion || c.owner != 0 || c.onDisk || c.dead || c.kind != MobKind::Human ||
            c.state == Fight)
            return;
        chaseNpc(c, npc);  // at the attacker, not at the player
    };
    if (const NeighbourIndex* idx = neighbours()) {
        for (const uint32_t i : idx->villagers()) help(npcs[i]);
    } else {
        for (NPC& c : npcs) help(c);
    }

    if (d2 <= 0.0001f) {
        g_npcHitPushX += push;
    } else {
        g_npcHitPushX += push * ux;
        g_npcHitPushZ += push * uz;
    }
    npc.genome.fitness += 1.0f;

    float cooldown = 1.2f - 0.5f * g[0];
    if (move == Jab) cooldown *= 0.45f;
    if (move == Spin) cooldown *= 1.3f;
    const float floorTime = npc.cooldownReduction < 0.1f ? 0.2f - npc.cooldownReduction : 0.1f;
    npc.attackCooldown = std::max(cooldown - npc.cooldownReduction, floorTime);
    npc.combatMove = MoveNone;
    npc.decisionTimer = 0.2f;
}
