#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/society/society.h"
#include "npc/spawn/mob_spawner.h"

class World;
struct NPC;

// The companions' group play over one tick (NPCManager::tickCompanionGroupPlay).
void playCompanionGroups(NPCManager& m, float dt);

// The steps of the NPC brain and of the manager's tick that are rules of
// their own (villager life, jobs, roles, spawning, feuds, births, regional
// events), the companions' group play after each tick and a new Human's shop
// stock. The brain, the tick and the spawn call them as they stand; a test
// switches one off or watches it by assigning it, and puts the game's own
// back with `g_npcTickSteps = NpcTickSteps{};`.
struct NpcTickSteps {
    using NpcStep = std::function<void(NPCManager&, NPC&, float dt, World&, const glm::vec3& playerPos)>;
    using TickStep = std::function<void(NPCManager&, float dt, World&, const glm::vec3& playerPos)>;

    // ---- inside NPCManager::updateNPC, in its order
    NpcStep incomeAndHunting = earnAndHunt;    // living Humans
    NpcStep schedule = keepSchedule;           // Humans: daily schedule, activity jobs, lanterns, beds
    NpcStep skillPractice = practiseSkills;    // Humans, Goblins, Skeletons, Pirates
    NpcStep animalCare = careForAnimal;        // Humans: the companion animal
    NpcStep roles = playRole;                  // role behaviours, the Guild Builder's first
    NpcStep gatheringAndHerds = gatherAndHerd;  // guild gathering and herd cohesion

    // ---- inside NPCManager::update
    // The spawning passes; each resets its own timer when it runs.
    std::function<void(NPCManager&, World&, const glm::vec3& playerPos, const glm::vec3& viewDir)> naturalSpawning =
        MobSpawner::naturalPass;
    std::function<void(NPCManager&, World&, const glm::vec3& playerPos)> birdSpawning = MobSpawner::birdPass,
                                                                         dungeonSpawning = MobSpawner::dungeonPass;
    // Feuds and companion-animal duels.
    std::function<void(NPCManager&, float dt)> npcVsNpcCombat = &NPCManager::updateNpcVsNpcCombat;
    // Growth, pregnancies, mating; appends the newborn.
    std::function<void(NPCManager&, float dt)> births = breedAndGrow;
    TickStep mutations = runRegionalEvents;  // regional events, after the dead are gone

    // Right after each tick, with the same dt: the companions' group play.
    std::function<void(NPCManager&, float dt)> companionGroupPlay = playCompanionGroups;

    // ---- inside NPCManager::spawnMob
    // A new Human's shop, stocked by its role and tier.
    std::function<void(NPCManager&, NPC&)> shopStock = &NPCManager::refillShop;
};
extern NpcTickSteps g_npcTickSteps;
