// Feuds between villagers, goblins and skeletons, and the duels of their
// companion animals. Opponents and animals are held by id: a feud whose
// opponent has left the list ends, and none is ever carried over to the
// NPC that happens to take its place.
#include <cmath>
#include <vector>

#include "core/health.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

constexpr float TURN_SECONDS = 60.0f;
constexpr float PAIR_CHANCE = 0.02f;
constexpr int DEFENCE_GENE = 6;

bool feudKind(MobKind k) { return k == MobKind::Human || k == MobKind::Goblin || k == MobKind::Skeleton; }
bool playersCompanion(const NPC& n) { return n.isCompanion && n.owner == 0; }

float dist3sq(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// What a blow of `damage` leaves of it against the target's defence gene.
float throughDefence(float damage, const NPC& target) {
    return damage * (1.0f - 0.4f * target.genome.genes[DEFENCE_GENE]);
}

// Turns `a` toward `b` and walks it closer at `factor` of its walking speed
// while more than 1.5 blocks away in x and z. Returns the squared distance.
float closeIn(NPC& a, const NPC& b, float dt, float factor) {
    const float dx = b.pos.x - a.pos.x, dz = b.pos.z - a.pos.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 > 0.01f) {
        const float d = std::sqrt(d2);
        a.yaw = std::atan2(dx / d, dz / d);
        if (d2 > 2.25f) {
            const float s = dt * factor * mobDesc(a.kind).walkSpeed;
            a.pos.x += dx / d * s;
            a.pos.z += dz / d * s;
        }
    }
    return d2;
}

void gainXp(NPC& n, float xp) {
    n.xp += xp;
    if (n.xp >= n.xpToNext) NPCManager::applyLevelUp(n);
}

}  // namespace

void NPCManager::updateNpcVsNpcCombat(float dt) {
    // 1. One pairing turn a minute, at most one new feud.
    feudTimer += dt;
    if (feudTimer >= TURN_SECONDS) {
        feudTimer = 0.0f;
        bool paired = false;
        const NeighbourIndex* idx = neighbours();
        std::vector<uint32_t> near;
        for (size_t i = 0; i < npcs.size() && !paired; ++i) {
            NPC& a = npcs[i];
            if (a.dead || a.feudTarget != NO_NPC || a.grieving || !feudKind(a.kind)) continue;
            // Every later NPC, or those the index finds within reach, in list
            // order: each one in reach takes its draw in turn.
            near.clear();
            if (idx) {
                idx->near(a.pos, 12.0f, near);
                std::erase_if(near, [i](uint32_t j) { return j <= i; });
            } else {
                for (size_t j = i + 1; j < npcs.size(); ++j) near.push_back(static_cast<uint32_t>(j));
            }
            for (const uint32_t j : near) {
                NPC& b = npcs[j];
                if (b.dead || b.feudTarget != NO_NPC || !feudKind(b.kind) || b.kind == a.kind) continue;
                if (dist3sq(a.pos, b.pos) > 144.0f) continue;
                if (frand01() < PAIR_CHANCE) {
                    a.feudTarget = b.id;
                    b.feudTarget = a.id;
                    paired = true;
                    break;
                }
            }
        }
    }

    // 2. The feuds' blows.
    auto wins = [this](NPC& a, const NPC& loser) {
        a.genome.fitness += 3.0f + static_cast<float>(loser.level);
        GenePool& pool = genePool(a.kind);
        pool.record(a.genome);
        a.genome = pool.breed();
        a.feudTarget = NO_NPC;
        a.grieving = false;
    };
    for (size_t i = 0; i < npcs.size(); ++i) {
        NPC& a = npcs[i];
        if (a.dead || a.feudTarget == NO_NPC) continue;
        NPC* pb = a.feudTarget == a.id ? nullptr : find(a.feudTarget);
        if (!pb || playersCompanion(a) || playersCompanion(*pb)) {
            a.feudTarget = NO_NPC;
            continue;
        }
        NPC& b = *pb;
        if (b.dead) {
            wins(a, b);
            continue;
        }
        const float dx = b.pos.x - a.pos.x, dz = b.pos.z - a.pos.z;
        if (dx * dx + dz * dz > 144.0f) {
            a.feudTarget = NO_NPC;
            continue;
        }
        a.feudCooldown -= dt;
        const float d2 = closeIn(a, b, dt, 0.6f);
        noteMoved(a);
        if (d2 > 4.0000005f || a.feudCooldown > 0.0f) continue;

        a.feudCooldown = 2.0f * (0.7f + 0.6f * frand01());
        const float dmg = throughDefence(a.damage, b);
        b.hp = healthAfterHit(b.hp, dmg);
        b.hurtTimer = 0.15f;
        gainXp(a, 2.0f + static_cast<float>(b.level));
        a.genome.fitness += 0.5f;
        if (b.hasPet && frand01() < 0.1f) {
            b.petHp -= 0.5f * dmg;
            if (b.petHp <= 0.0f) {
                b.hasPet = false;
                b.grieving = true;
                if (b.feudTarget == NO_NPC) b.feudTarget = a.id;
            }
        }
        if (b.hp <= 0.0f && !b.dead) {
            b.genome.fitness += static_cast<float>(b.level);
            genePool(b.kind).record(b.genome);
            killNPC(b, false);
            // A loser that leaves the list this tick would not be there for
            // the winner's next turn: the winner takes its due now.
            if (b.dead) wins(a, b);
        }
    }

    // 3. The companion animals of feuding villagers fight too.
    for (size_t i = 0; i < npcs.size(); ++i) {
        NPC& x = npcs[i];
        if (x.dead || x.kind != MobKind::Human || x.feudTarget == NO_NPC) continue;
        NPC* t = find(x.feudTarget);
        NPC* a = find(x.animalIndex);
        if (!t || !a || t->dead || a->dead || t == &x) continue;
        NPC* b = find(t->animalIndex);
        if (!b || b->dead || a == b) continue;
        const float ax = b->pos.x - a->pos.x, az = b->pos.z - a->pos.z;
        if (ax * ax + az * az > 100.00001f) continue;
        a->attackCooldown = std::max(0.0f, a->attackCooldown - dt);
        const float d2 = closeIn(*a, *b, dt, 0.7f);
        noteMoved(*a);
        if (d2 > 3.24f || a->attackCooldown > 0.0f) continue;
        a->attackCooldown = 1.8f * (0.8f + 0.4f * frand01());
        b->hp = healthAfterHit(b->hp, throughDefence(a->damage, *b));
        b->hurtTimer = 0.2f;
        a->companionXp += static_cast<int32_t>(static_cast<float>(b->level) + 3.0f);
        a->xp += static_cast<float>(b->level + 3);
        if (a->xp >= a->xpToNext) {
            applyLevelUp(*a);
            a->companionLevel = std::min(a->companionLevel + 1, MAX_COMPANION_LEVEL);
        }
        if (b->hp <= 0.0f && !b->dead) {
            t->grieving = true;
            t->animalIndex = NO_NPC;
            if (t->feudTarget == NO_NPC) t->feudTarget = x.id;
            killNPC(*b, false);
        }
    }
}
