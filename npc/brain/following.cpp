// A follower: keeps near its owner (the local player, a remote player or
// another NPC), jumps back to it when left far behind, and guards it
// against hostile creatures nearby.
#include <algorithm>
#include <cmath>

#include "core/health.h"
#include "npc/body/body_plan.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace {

constexpr float FOLLOW_JUMP = 8.5f;

// One step along the unit direction (ux, uz), each axis alone against the
// world; with `jumps` a blocked axis or a one-block rise ahead is jumped.
void axisStep(NPC& n, float ux, float uz, float step, World& w, bool jumps) {
    const MobDesc& d = mobDesc(n.kind);
    const float hw = 0.5f * d.width;
    const glm::vec3 dir(ux, 0.0f, uz), start = n.pos;
    bool blocked = false;
    const glm::vec3 nx(n.pos.x + ux * step, n.pos.y, n.pos.z);
    if (!NPCManager::collidesWithWorld(nx, hw, d.height, w)) n.pos.x = nx.x;
    else blocked = true;
    const glm::vec3 nz(n.pos.x, n.pos.y, n.pos.z + uz * step);
    if (!NPCManager::collidesWithWorld(nz, hw, d.height, w)) n.pos.z = nz.z;
    else blocked = true;
    if (!jumps || !n.onGround) return;
    if (blocked) {
        if (NPCManager::canStepUp(start, dir, w)) n.velY = FOLLOW_JUMP;
        return;
    }
    if (n.velY != 0.0f) return;
    const int y = cellOf(n.pos.y);
    const int ax = cellOf(n.pos.x + 0.7f * ux), az = cellOf(n.pos.z + 0.7f * uz);
    if (w.isSolid(ax, y + 1, az) && !w.isSolid(ax, y + 2, az)) n.velY = FOLLOW_JUMP;
}

}  // namespace

void NPCManager::updateFollower(NPC& npc, float dt, World& world, const glm::vec3& playerPos) {
    // 1. The owner: another NPC, a remote player or the local player.
    glm::vec3 o = playerPos;
    bool ownerKnown = true;
    if (npc.owner <= -100) {
        const NPC* owner = find(npcFromOwner(npc.owner));
        if (!owner || owner->dead) {
            npc.isCompanion = false;
            npc.owner = OWNER_NONE;
            npc.state = Wander;
            npc.disposition = Neutral;
            applyPhysics(npc, dt, world);
            return;
        }
        o = owner->pos;
    } else if (npc.owner >= 1) {
        // Another player's companion waits where it is until that player is known.
        ownerKnown = g_npcHooks.remotePlayerPos(npc.owner, o);
    }

    const MobDesc& desc = mobDesc(npc.kind);
    if (ownerKnown) {
        // 2. A new spot beside the owner now and then.
        npc.followTimer -= dt;
        if (npc.followTimer <= 0.0f) {
            npc.followTimer = 1.0f + 1.5f * frand01();
            const float y = o.y - npc.pos.y > 20.0f ? npc.pos.y : o.y;
            const float tx = o.x - 1.1f + 2.2f * frand01();
            const float tz = o.z - 1.1f + 2.2f * frand01();
            npc.target = glm::vec3(tx, y, tz);
            if (frand01() < 0.05f) {
                npc.emote = 1 + npcRand() % 9;
                npc.emoteTimer = 2.5f;
            }
        }
        // 3. Left far behind (but not far below): straight back beside the owner.
        const glm::vec3 gap = o - npc.pos;
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z > 400.0f && o.y - npc.pos.y < 20.0f) {
            const float a = 6.2832f * frand01();
            npc.velY = 0.0f;
            npc.pos = glm::vec3(o.x + 1.2f * std::cos(a), o.y, o.z + 1.2f * std::sin(a));
        }
    }

    // 4. Mending.
    npc.hp = std::min(npc.maxHp, npc.hp + 0.5f * dt);
    npc.hurtTimer = std::max(0.0f, npc.hurtTimer - dt);

    // 5. The walk to the spot, quicker when the owner is far.
    if (ownerKnown) {
        const float tx = npc.target.x - npc.pos.x, tz = npc.target.z - npc.pos.z;
        const float t2 = tx * tx + tz * tz;
        if (t2 > 1.44f) {
            const float ox = o.x - npc.pos.x, oz = o.z - npc.pos.z;
            const float boost = ox * ox + oz * oz > 36.0f ? 1.6f : 1.0f;
            const float len = std::sqrt(t2);
            axisStep(npc, tx / len, tz / len, desc.walkSpeed * boost * dt, world, true);
            npc.yaw = std::atan2(tx / len, tz / len);
            npc.animPhase += dt * desc.animRate * boost;
        }
    }

    // 6. The body.
    applyPhysics(npc, dt, world);
    npc.attackCooldown = std::max(0.0f, npc.attackCooldown - dt);
    if (!ownerKnown) return;

    // 7. Guard duty: the nearest hostile creature within 12 blocks.
    NPC* foe = nullptr;
    float best = 144.0f;
    if (const NeighbourIndex* idx = neighbours()) {
        // The nearest, and of equally near ones the first in the list, as the walk finds it.
        uint32_t foeAt = 0;
        // Rings of cells outward, until none farther can beat the nearest found.
        idx->forEachHostileOutward(
            npc.pos, 12.0f,
            [&](const NeighbourIndex::FiledHostile& h) {
                // The filed copy first: a crowd of hostiles is sifted without
                // reading their records, and of a pile of equally near ones
                // only those earlier in the list than the one held are read.
                // It is where each one stands: every NPC is filed again after
                // its own update moves it.
                const glm::vec3 f = h.pos - npc.pos;
                const float f2 = f.x * f.x + f.y * f.y + f.z * f.z;
                if (!(f2 < best || (foe && f2 == best && h.i < foeAt))) return;
                NPC& c = npcs[h.i];
                if (&c == &npc || c.dead || c.isCompanion || mobDesc(c.kind).disposition != Hostile) return;
                const glm::vec3 g = c.pos - npc.pos;
                const float g2 = g.x * g.x + g.y * g.y + g.z * g.z;
                if (g2 < best || (foe && g2 == best && h.i < foeAt)) {
                    best = g2;
                    foe = &c;
                    foeAt = h.i;
                }
            },
            [&](float beyond2) { return beyond2 > best; });
    } else {
        for (NPC& c : npcs) {
            if (&c == &npc || c.dead || c.isCompanion || mobDesc(c.kind).disposition != Hostile) continue;
            const glm::vec3 g = c.pos - npc.pos;
            const float g2 = g.x * g.x + g.y * g.y + g.z * g.z;
            if (g2 < best) {
                best = g2;
                foe = &c;
            }
        }
    }
    if (!foe) return;
    const float fx = foe->pos.x - npc.pos.x, fz = foe->pos.z - npc.pos.z;
    const float f2 = fx * fx + fz * fz;
    if (f2 > 2.25f) {
        const float len = std::sqrt(f2);
        axisStep(npc, fx / len, fz / len, desc.walkSpeed * dt, world, false);
        npc.yaw = std::atan2(fx / len, fz / len);
        if (f2 > 3.24f) return;
    }
    if (npc.attackCooldown > 0.0f) return;
    foe->hurtTimer = 0.2f;
    foe->hp = healthAfterHit(foe->hp, npc.damage);
    npc.attackCooldown = 1.0f;
    if (foe->hp <= 0.0f && !foe->dead) killNPC(*foe, false);
}
