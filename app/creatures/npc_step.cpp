// The NPC step: the population's tick, dragon fire and NPC portals.
#include "app/creatures/npc_step.h"

#include <cmath>
#include <string>

#include "core/portal_hooks.h"
#include "items/player.h"
#include "npc/bestiary_seen.h"
#include "npc/npc_manager.h"
#include "npc/npc_names.h"
#include "npc/remote_npcs.h"
#include "world/world.h"

void runNpcStep(NPCManager& npcs, World& world, Player* player, glm::vec3 eye, glm::vec3 viewDir, float dt,
                bool joined) {
    if (joined) return;
    // Runs first, so that breath and portals judge the positions it leaves.
    npcs.advance(dt, world, eye, viewDir);
    if (player) dragonBreath(npcs, *player, eye, dt);
    npcPortals(npcs, world);
}

void runFrameNpcStep(NPCManager& npcs, World& world, Player* player, glm::vec3 eye, glm::vec3 viewDir, float dt,
                     bool joined) {
    runNpcStep(npcs, world, player, eye, viewDir, dt, joined);
    // A host creature no longer reported is gone from this machine too.
    if (joined) remoteNpcs().expire(npcs);
    // Outside the joined check, so notices and particles run on a client as well.
    npcs.deliverNotices();
    npcs.stepParticles(dt);
}

void dragonBreath(NPCManager& npcs, Player& player, glm::vec3 eye, float dt) {
    for (NPC& d : npcs.npcs) {
        // Caged dragons and the player's own dragon do not breathe at it.
        if (d.kind != MobKind::Dragon || d.dead || d.captive || (d.isCompanion && d.owner == 0)) continue;
        // Counts down before the range and facing tests, so a dragon recovers even while the
        // player is far off.
        if (d.dragonTimer > 0.0f) {
            d.dragonTimer -= dt;
            continue;
        }
        const glm::vec3 D = eye - d.pos;
        const float d2 = glm::dot(D, D);
        // Squared distances: 144 is 12 blocks, and below 0.1 block the direction means little.
        if (d2 < 0.01f || d2 > 144.0f) continue;
        const float h = std::sqrt(D.x * D.x + D.z * D.z);
        // An eye straight above or below has no level direction to compare with the dragon's
        // heading.
        if (h <= 0.0f) continue;
        // The cosine of the angle between the heading and the eye, height ignored; 0.6 allows
        // about 53 degrees to either side.
        const float facing = (std::cos(d.yaw) * D.x + std::sin(d.yaw) * D.z) / h;
        if (facing < 0.6f) continue;
        // A level 3 dragon deals 15 + 2 * 3 = 21.
        player.takeDamage(15.0f + 2.0f * static_cast<float>(d.level), {DamageSource::Creature, strikerName(d)});
        if (!Player::immune()) player.hurtFlash = 0.3f;
        d.dragonTimer = 4.0f;
    }
}

void npcPortals(NPCManager& npcs, World& world) {
    const PortalHooks& h = g_portalHooks;
    for (NPC& n : npcs.npcs) {
        // floor, not a plain cast, keeps negative coordinates in the right block: -0.5 belongs to
        // block -1, while a cast would give 0.
        const int x = static_cast<int>(std::floor(n.pos.x)), z = static_cast<int>(std::floor(n.pos.z));
        const int y = static_cast<int>(std::floor(n.pos.y));
        // Keyed by the stable id, so the portal's cooldown follows this NPC.
        const std::string key = "npc_" + std::to_string(n.id);
        // Tests the block at the feet, then the one above. The break after a move matters: the
        // column x, z is the old one, and a second portal must not act in the same frame.
        for (int by = y; by <= y + 1; ++by) {
            const BlockType b = world.getBlock(x, by, z);
            glm::vec3 outPos, outVel;
            // The warp portal is given the vertical speed and hands one back, while the portal
            // pair below leaves the NPC with none. When the hook answers false the NPC stays put.
            if ((b == B_WARP_PORTAL_A || b == B_WARP_PORTAL_B) &&
                h.warpPortal({x, by, z}, key, glm::vec3(0.0f, n.velY, 0.0f), outPos, outVel)) {
                n.pos = outPos;
                n.velY = outVel.y;
                break;
            }
            if ((b == B_PORTAL_A || b == B_PORTAL_B) &&
                h.portal({x, by, z}, key, glm::vec3(0.0f), outPos, outVel)) {
                n.pos = outPos;
                n.velY = 0.0f;
                break;
            }
        }
    }
}

void markSightings(const NpcList& npcs, glm::vec3 eye) {
    for (const NPC& n : npcs) {
        const int k = static_cast<int>(n.kind);
        // validMobKind has to come before the lookup, since k indexes the array of seen kinds.
        if (n.dead || !validMobKind(k) || g_mobSeen[k]) continue;
        const glm::vec3 d = n.pos - eye;
        // 400 is 20 blocks squared; only distance counts, so a creature behind a wall is marked
        // too.
        if (glm::dot(d, d) <= 400.0f) g_mobSeen[k] = true;
    }
}
