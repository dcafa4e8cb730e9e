/*
 * Hooks the natural, bird and dungeon passes into g_npcStepHooks; the last two take no view
 * direction, so lambdas drop that argument to fit the hook.
 */
#include "npc/npc_manager.h"
#include "npc/npc_step_hooks.h"
#include "npc/spawn/mob_spawner.h"

void installSpawningSteps() {
    g_npcStepHooks.naturalSpawning = MobSpawner::naturalPass;
    g_npcStepHooks.birdSpawning = [](NPCManager& m, World& w, const glm::vec3& playerPos, const glm::vec3&) {
        MobSpawner::birdPass(m, w, playerPos);
    };
    g_npcStepHooks.dungeonSpawning = [](NPCManager& m, World& w, const glm::vec3& playerPos, const glm::vec3&) {
        MobSpawner::dungeonPass(m, w, playerPos);
    };
}
