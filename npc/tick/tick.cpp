// The population's tick, 15 times a second: despawning, spawning, the
// horde, revivals, every NPC's update, fights between NPCs, births, speech,
// removal of the dead and the regional events, in that order.
#include "npc/npc_manager.h"
#include "npc/npc_tick_steps.h"
#include "npc/spawn/mob_spawner.h"
#include "world/world.h"

namespace {

// The natural, bird and dungeon passes and births stop at this many NPCs.
constexpr size_t SPAWN_CAP = 69;

}  // namespace

bool NPCManager::advance(float dt, World& world, const glm::vec3& playerPos, const glm::vec3& viewDir) {
    tickAccumulator += dt;
    if (tickAccumulator < TICK_SECONDS) return false;
    const float span = tickAccumulator;
    update(span, world, playerPos, viewDir);
    g_npcTickSteps.companionGroupPlay(*this, span);
    tickAccumulator = 0.0f;
    return true;
}

void NPCManager::despawnDistant(const glm::vec3& playerPos) {
    removeIf([&playerPos](const NPC& n) {
        if (n.persistent || n.isCompanion) return false;
        if (n.dead) return !n.downed;
        const float dx = n.pos.x - playerPos.x, dz = n.pos.z - playerPos.z;
        return dx * dx + dz * dz > 6400.0f;
    });
}

void NPCManager::update(float dt, World& world, const glm::vec3& playerPos, const glm::vec3& viewDir) {
    const NpcTickSteps& steps = g_npcTickSteps;
    // The chunks whose blocks any step of the tick changes (creatures breaking
    // their way, villagers at work, the horde, regional events) go to the
    // mesh workers once, when the tick ends: meshing them here would stall it.
    World::RemeshBatch once(world, World::RemeshBy::Workers);

    // 1. Far and dead NPCs go.
    despawnDistant(playerPos);

    // 2. Spawning passes, only while the population is below its cap; the
    // bird and dungeon clocks run only in the turns the natural pass gets.
    spawnTimer -= dt;
    if (spawnTimer <= 0.0f) {
        spawnTimer = 1.5f;
        if (npcs.size() <= SPAWN_CAP) {
            steps.naturalSpawning(*this, world, playerPos, viewDir);
            birdSpawnTimer -= dt;
            if (birdSpawnTimer <= 0.0f && npcs.size() <= SPAWN_CAP) steps.birdSpawning(*this, world, playerPos);
            dungeonSpawnTimer -= dt;
            if (dungeonSpawnTimer <= 0.0f && npcs.size() <= SPAWN_CAP) steps.dungeonSpawning(*this, world, playerPos);
        }
    }

    // 3. The night horde's waves.
    if (hordeActive) MobSpawner::hordeWave(*this, dt, world, playerPos);

    // 4. Downed NPCs get up.
    reviveDowned(dt, world, playerPos);

    // 5. Every NPC present now, dead or alive, in list order. Nothing in
    // here adds or removes NPCs, so the records stay where they are.
    // Who is near whom is filed once here; each NPC is filed again after its
    // own update moved it, so the questions later NPCs ask see where it went.
    {
        const size_t count = npcs.size();
        const bool indexed = !wholeListWalk;
        if (indexed) {
            nearIndex.build(npcs);
            nearIndexLive = true;
        }
        for (size_t i = 0; i < count; ++i) {
            updateNPC(npcs[i], dt, world, playerPos);
            if (indexed && nearIndexLive) nearIndex.refile(npcs, static_cast<uint32_t>(i));
        }
    }

    // 6, 7. Fights between NPCs; births.
    steps.npcVsNpcCombat(*this, dt);
    steps.births(*this, dt);

    // 8. Speech.
    updateSpeech(dt, playerPos);

    nearIndexLive = false;  // the index is the tick's own

    // 9. The dead that will not get up go, companions too: only the downed stay.
    removeIf([](const NPC& n) { return n.dead && !n.downed; });

    // 10. Regional events.
    steps.mutations(*this, dt, world, playerPos);
}
