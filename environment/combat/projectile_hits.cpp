/*
 * Applies a projectile's hit to one creature. projectileHitCreature first lets the Treant's bark
 * stop the shot, then lowers health, turns a creature that was not hostile against the player,
 * runs the effect of the projectile's type and last checks for a kill. That order matters: the
 * type effect may change the state just set and may deal damage of its own, and both count before
 * the kill is judged. shotKill then hands out experience, counters and credit.
 */
#include "environment/combat/projectile_hits.h"

#include <cmath>
#include <cstdlib>

#include "core/game_globals.h"
#include "core/health.h"
#include "core/notices.h"
#include "core/unit_vector.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/kills.h"
#include "items/achievements.h"
#include "items/kill_counters.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

// Fire and frost bolts cannot hurt the Treant until its bark is stripped.
bool barkAbsorbs(const Projectile& p, size_t index) {
    // Types other than 1 and 5 pass the bark and hurt the Treant whether or not it is stripped.
    if (p.type != 1 && p.type != 5) return false;
    return !g_combatHooks.treantBarkStripped(index);
}

// Air around the creature catches fire, in a ball of radius trunc(1 + p/2).
void setFiresAround(const NPC& npc, float param) {
    WeatherSystem* weather = WeatherSystem::get();
    if (!weather || !g_world) return;
    const int r = static_cast<int>(1.0f + 0.5f * param);
    const int nx = static_cast<int>(npc.pos.x), ny = static_cast<int>(npc.pos.y), nz = static_cast<int>(npc.pos.z);
    // Height starts at 0, so only the upper half of the ball, from the creature's own cell up, can
    // burn.
    for (int i = -r; i <= r; ++i)
        for (int j = 0; j <= r; ++j)
            for (int k = -r; k <= r; ++k) {
                if (i * i + j * j + k * k > r * r + 1) continue;
                const int y = ny + j;
                if (y < 0 || y > 255) continue;
                if (g_world->getBlock(nx + i, y, nz + k) == B_AIR)
                    weather->igniteBlockTimed(nx + i, y, nz + k, g_world, 40.0f);
            }
}

int spread200() { return std::rand() % 200; }

void typeEffect(const Projectile& p, NPC& npc) {
    const glm::vec3 d = unitOr(npc.pos - p.pos, glm::vec3(0.0f));
    const float s = p.param;
    switch (p.type) {
    case 1: setFiresAround(npc, s); break;
    case 2: npc.state = Idle, npc.stateTimer = 2.0f; break;
    case 3: npc.pos += 2.0f * s * d; break;
    case 4: npc.state = Idle, npc.stateTimer = 3.0f; break;
    case 5:
        npc.state = Idle, npc.stateTimer = 1.5f;
        spawnWandMuzzle(npc.pos + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 0.8f, 0.95f, 1.0f, 20, 1.8f);
        break;
    case 6:
        npc.state = Idle, npc.stateTimer = 1.0f;
        // Sideways the push follows the shot's direction, but the lift depends on param alone:
        // with param 2 it is up to 6 blocks sideways and 1.8 up.
        npc.pos += glm::vec3(3.0f * s * d.x, 0.9f * s, 3.0f * s * d.z);
        break;
    case 7: npc.pos += glm::vec3(4.0f * s * d.x, 2.0f * s, 4.0f * s * d.z); break;
    case 10: {
        npc.velY = 18.0f;
        const int rx = spread200(), rz = spread200();
        // The draw of 0 to 199 maps to a knock from -12 to 11.88, so the creature is flung in a
        // random direction, not away from the shot.
        npc.knockX = (rx * 0.01f - 1.0f) * 12.0f;
        npc.knockZ = (rz * 0.01f - 1.0f) * 12.0f;
        // This comes on top of the damage projectileHitCreature has already dealt; type 11 does
        // the same.
        npc.hp = healthAfterHit(npc.hp, p.damage);
        npc.hurtTimer = 0.4f;
        spawnWandMuzzle(npc.pos, glm::vec3(0.0f, 1.0f, 0.0f), 0.15f, 0.65f, 0.2f, 22, 2.0f);
        break;
    }
    case 11: {
        glm::vec3 h(npc.pos.x - p.pos.x, 0.0f, npc.pos.z - p.pos.z);
        const float sq = h.x * h.x + h.z * h.z;
        // Within 0.01 blocks sideways there is no usable direction; h then stays tiny and the push
        // is close to nothing.
        if (sq > 0.0001f) h /= std::sqrt(sq);
        npc.pos.x += 4.0f * h.x;
        npc.pos.z += 4.0f * h.z;
        npc.velY = 4.0f;
        npc.knockX = 6.0f * h.x;
        npc.knockZ = 6.0f * h.z;
        npc.hp = healthAfterHit(npc.hp, p.damage);
        break;
    }
    default: break;  // 0, 8, 9: the damage is all
    }
}

// A shot's kill: the NPC's own death rule, experience, the ranged or magic
// count with its achievement, the kill credit and the quest counter.
void shotKill(NPC& npc, const Projectile& p) {
    if (!g_npcs) return;
    g_npcs->killNPC(npc, true);
    if (!npc.dead) return;  // it got up again
    // Type 0 counts as ranged; a kill by another type goes to magic, for the experience, the
    // counter and the achievement alike.
    const bool arrow = p.type == 0;
    const MobKind kind = npc.kind;
    // A level 5 creature gives 5 + 2 * 5 = 15 experience.
    g_player->addXP(arrow ? RANGED : MAGIC, 5.0f + 2.0f * static_cast<float>(npc.level));
    int32_t& count = arrow ? g_rangedKills : g_magicKills;
    // The count is raised before the test, so the 50th kill is the first to reach
    // unlockAchievement, and later kills call it again.
    if (++count > 49) unlockAchievement(arrow ? 14 : 15);
    creditKill(kind);
    g_combatHooks.questKill(kind);
    tellNarratorAchievements();
}

}  // namespace

void projectileHitCreature(Projectile& p, NPC& npc, size_t index) {
    if (npc.kind == MobKind::AncientTreant && barkAbsorbs(p, index)) {
        notifyFront("Treant's bark absorbs fire! Strip bark first!", 2.0f, 0.4f, 0.9f, 0.3f);
        // Leaving here means an absorbed shot neither hurts nor provokes the Treant.
        return;
    }
    npc.hp = healthAfterHit(npc.hp, p.damage);
    npc.hurtTimer = 0.25f;
    // A creature that is already hostile keeps its state, timer and target.
    if (npc.disposition != Hostile) {
        npc.disposition = Hostile;
        npc.provokedTimer = 30.0f;
        npc.state = Chase;
        if (g_camera) npc.target = g_camera->eye();
    }
    // Must follow the provocation above: types that set Idle would otherwise have their pause
    // overwritten by Chase.
    typeEffect(p, npc);
    // The dead test keeps a second shot into the same body from being credited again, and shotKill
    // uses g_player without a check of its own.
    if (npc.hp <= 0.0f && !npc.dead && g_player) shotKill(npc, p);
}
