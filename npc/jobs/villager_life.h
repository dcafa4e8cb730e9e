#pragma once
#include <glm/glm.hpp>

class NPCManager;
class World;
struct NPC;

// The steps of a villager's day inside NPCManager::updateNPC, called through
// g_npcTickSteps.
void earnAndHunt(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
void keepSchedule(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
void practiseSkills(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
void careForAnimal(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
// One step along dir at speed without the body's walk: an axis whose feet or
// head cell is solid is dropped, and a blocked body on the ground jumps.
void stepToward(NPC& npc, glm::vec3 dir, float speed, float dt, World& world);
// A Guild Builder's (role 9) blueprint and repairs; part of the role step.
void runGuildBuilder(NPC& npc, float dt, World& world);
// A villager's construction job under way; the brain calls it itself, and
// the update ends after it with the body's physics.
void runConstruction(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);

// The schedule's hour for the time of day t in [0, 1): the 24 entries run twice a day.
int scheduleHour(float t);
// The schedule's daytime: shops open, lanterns out.
inline bool scheduleDaytime(float t) { return t > 0.08f && t < 0.42f; }
// Seconds between a villager's earnings at this level.
float incomeInterval(int level);
