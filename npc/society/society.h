#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/npc_types.h"
#include "npc/npc.h"
#include "world/block_type.h"

class NPCManager;
class World;
struct NPC;

// What NPCs do among themselves: roles, guild gathering and herds, feuds and
// companion-animal duels, births, regional events. The brain and the tick
// call their steps through g_npcTickSteps.

// The role step of NPCManager::updateNPC: the Guild Builder's own
// (runGuildBuilder), or actOutRole for every other role.
void playRole(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
// The role step of NPCManager::updateNPC for every role but the Guild Builder.
void actOutRole(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
// Guild members gather at their guild's blocks; herd animals keep together.
void gatherAndHerd(NPCManager& m, NPC& npc, float dt, World& world, const glm::vec3& playerPos);
// The tick's births step: cooldowns, growth, pregnancies, mating; the young
// enter the list through the way in at the end.
void breedAndGrow(NPCManager& m, float dt);
// The tick's regional events (NPCManager::tickMutations); none while joined
// to a host.
void runRegionalEvents(NPCManager& m, float dt, World& world, const glm::vec3& playerPos);

// The canned lines a villager of this role speaks.
std::vector<std::string> roleDialogue(NPCRole role);

// A tradesperson's workshop (roles 17 to 22) with its corner cell at
// origin, in building order: floor, walls, roof, furnishings. Each cell is
// named once, no entry is Air and the doorway (3, 1, 0), (3, 2, 0) is left
// out. Empty for any other role.
std::vector<NPC::GuildBlueprintTask::PlaceOp> workshopBlueprint(NPCRole role, glm::ivec3 origin);

// The region a surface block belongs to: 0 other ground, 1 desert, 2 cold,
// 3 swamp, 4 jungle, 5 volcanic, 6 mesa, 7 coastal.
int regionOfSurface(BlockType surface);

// Whether the local player's alignment makes it an outlaw to villagers.
bool playerIsOutlaw();
