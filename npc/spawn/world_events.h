#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/npc_types.h"

class NPCManager;
class World;

// Night and day as the horde sees them: day while 0.05 <= t <= 0.5.
bool isNightTime(float timeOfDay);

// Starts the horde at dusk and ends it at dawn, each with its notice; the
// first frame after a (re)start counts as day, so a world loaded at night
// starts its horde at once.
void stepHordeTransitions(NPCManager& npcs, float timeOfDay);
// Forgets the previous frame's day or night (a new world).
void resetHordeTransitions();

// One timed world event: a raid, a caravan, a blood moon, a giant, a rival.
struct DynEvent {
    int kind = 0;
    float cooldown = 0.0f;  // seconds to the next roll
    float duration = 0.0f;  // seconds left while active
    bool active = false;
};
constexpr int DYN_EVENT_COUNT = 5;
extern DynEvent g_dynEvents[DYN_EVENT_COUNT];
extern bool g_bloodMoonActive;
// The table's start values, and no blood moon.
void resetDynEvents();

// The five events' clocks and rolls around the player's feet; the caller
// runs it only in survival while the player walks.
void stepTimedEvents(NPCManager& npcs, World& world, glm::vec3 feet, float timeOfDay, float dt);

// The ground of column (x, z): one above the first solid block from y0 + a
// down to y0 - a, or y0 itself with none.
int groundNear(World& world, int x, int z, int y0, int a);

// Where goblin i of a raid of n stands: the angle offset 0.25 * i for i from
// -n/2 to n - n/2 - 1.
int raidFirstOffset(int n);

// A rival adventurer at pos; its id, NO_NPC when refused.
NpcId spawnRivalAdventurer(NPCManager& npcs, glm::vec3 pos);
// The rival's name at a spawn point.
std::string rivalNameAt(float x, float z);
