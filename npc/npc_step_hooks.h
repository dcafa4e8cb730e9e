#pragma once
#include <functional>

#include <glm/glm.hpp>

class NPCManager;
class World;
struct NPC;

// The steps of the NPC brain and of the manager's tick that later work of the
// NPC subsystem fills (villager life, jobs, roles, spawning, feuds, births,
// regional events). Each slot is set once at start-up by the code that owns
// the rule; an empty slot is skipped, so the step does nothing until then.
struct NpcStepHooks {
    using NpcStep = std::function<void(NPCManager&, NPC&, float dt, World&, const glm::vec3& playerPos)>;
    using TickStep = std::function<void(NPCManager&, float dt, World&, const glm::vec3& playerPos)>;

    // ---- inside NPCManager::updateNPC, in its order
    NpcStep incomeAndHunting;  // living Humans
    NpcStep schedule;          // Humans: daily schedule, activity jobs, lanterns, beds
    NpcStep skillPractice;     // Humans, Goblins, Skeletons, Pirates
    NpcStep animalCare;        // Humans: the companion animal
    NpcStep roles;             // role behaviours
    NpcStep gatheringAndHerds; // guild gathering and herd cohesion
    // Bad weather before the walk; may scale the speed.
    std::function<void(NPC&, float dt, float& speed)> weather;

    // ---- inside NPCManager::update
    // The spawning passes; each resets its own timer when it runs.
    std::function<void(NPCManager&, World&, const glm::vec3& playerPos, const glm::vec3& viewDir)> naturalSpawning,
        birdSpawning, dungeonSpawning;
    std::function<void(NPCManager&, float dt)> npcVsNpcCombat;  // feuds and companion-animal duels
    TickStep births;                                   // growth, pregnancies, mating; appends the newborn
    TickStep mutations;                                // regional events, after the dead are gone
};
extern NpcStepHooks g_npcStepHooks;

// The companions' group play over one tick (NPCManager::tickCompanionGroupPlay).
void playCompanionGroups(NPCManager& m, float dt);

// The tick's own steps that tests replace to watch the tick's dt. The tick
// calls them as they stand; a test puts them back with
// `g_npcTickSteps = NpcTickSteps{};`.
struct NpcTickSteps {
    // Right after each tick, with the same dt: the companions' group play.
    std::function<void(NPCManager&, float dt)> companionGroupPlay = playCompanionGroups;
};
extern NpcTickSteps g_npcTickSteps;
