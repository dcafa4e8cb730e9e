// The night horde: waves of skeletons and goblins that grow each time, a
// captain from the fifth wave, and every member gone at dawn.
#include <algorithm>
#include <cmath>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn/mob_spawner.h"
#include "world/world.h"

namespace {

// Angles tried for one member before it is left out (unloaded or groundless columns).
constexpr int SPOT_TRIES = 8;

// Marks the NPC and the companion animal it brought as horde members, so
// both leave at dawn. Null when the spawn was refused.
NPC* enlist(NPCManager& m, NpcId id) {
    NPC* n = m.find(id);
    if (!n) return nullptr;
    n->hordeMember = true;
    n->state = Chase;
    if (NPC* animal = m.find(n->animalIndex)) animal->hordeMember = true;
    return n;
}

}  // namespace

int MobSpawner::hordeGround(World& world, float x, float z) {
    const int bx = static_cast<int>(std::floor(x)), bz = static_cast<int>(std::floor(z));
    // An unloaded column reads as Air all the way down: no ground to trust.
    if (!world.isColumnLoaded(bx, bz)) return -1;
    for (int y = 255; y >= 0; --y)
        if (world.isSolid(bx, y, bz)) return y + 1;
    return -1;
}

void MobSpawner::hordeWave(NPCManager& m, float dt, World& world, const glm::vec3& playerPos) {
    m.hordeTimer -= dt;
    if (m.hordeTimer > 0.0f) return;
    int live = 0;
    for (const NPC& n : m.npcs)
        if (n.hordeMember && !n.dead) ++live;
    if (live >= 126) {
        m.hordeTimer = 5.0f;  // put off, not skipped
        return;
    }
    m.hordeWave += 1;
    m.hordeTimer = m.hordeInterval;
    const int size = std::min(8 * m.hordeWave, 60);
    const float strength = 1.0f + 0.15f * static_cast<float>(m.hordeWave - 1);
    for (int i = 0; i < size; ++i) {
        glm::vec3 pos(0.0f);
        bool found = false;
        for (int t = 0; t < SPOT_TRIES && !found; ++t) {
            const float theta = static_cast<float>(npcRand() % 6284) * 0.001f;
            const float d = 8.0f + static_cast<float>(npcRand() % 1000) * 0.014f;
            pos.x = playerPos.x + d * std::cos(theta);
            pos.z = playerPos.z + d * std::sin(theta);
            const int y = hordeGround(world, pos.x, pos.z);
            found = y >= 0;
            pos.y = static_cast<float>(y);
        }
        if (!found) continue;
        NpcId id;
        if (i % 3 == 2) {
            id = m.spawnMob(pos, MobKind::Goblin, 0.35f, 0.65f, 0.28f);
        } else {
            const float g = 0.8f + static_cast<float>(npcRand() % 100) * 0.002f;
            id = m.spawnMob(pos, MobKind::Skeleton, g, g, g);
        }
        if (NPC* n = enlist(m, id)) {
            n->maxHp *= strength;
            n->hp = n->maxHp;
            n->damage *= strength;
        }
    }

    if (m.hordeWave >= 5 && !m.hordeCaptainSpawned) {
        // 14 blocks out on the -x side; another angle when that column is not there.
        float theta = 3.14f;
        for (int t = 0; t < SPOT_TRIES; ++t) {
            const glm::vec3 pos(playerPos.x + 14.0f * std::cos(theta), 0.0f, playerPos.z + 14.0f * std::sin(theta));
            const int y = hordeGround(world, pos.x, pos.z);
            if (y >= 0) {
                if (NPC* c = enlist(m, m.spawnMob({pos.x, static_cast<float>(y), pos.z}, MobKind::Skeleton, 1.0f,
                                                  0.7f, 0.2f))) {
                    c->damage = 25.0f;
                    c->hp = c->maxHp = 300.0f;
                    c->tier = 4;  // Legendary
                    c->name = "Skeleton Captain";
                }
                break;
            }
            theta = static_cast<float>(npcRand() % 6284) * 0.001f;
        }
        m.hordeCaptainSpawned = true;
    }
}

void NPCManager::beginNightHorde() {
    if (hordeActive) return;
    hordeActive = true;
    hordeWave = 0;
    hordeTimer = 0.0f;
    hordeInterval = 45.0f;
    hordeCaptainSpawned = false;
}

size_t NPCManager::endNightHorde() {
    if (!hordeActive) return 0;
    hordeActive = false;
    return removeIf([](const NPC& n) { return n.hordeMember; });
}
