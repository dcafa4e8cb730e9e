#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/hud_pass_hooks.h"
#include "core/lanterns.h"

class NPCManager;

// What the manager knows of an NPC id: gone, dead or alive.
NpcRecord npcRecordIn(const NPCManager& npcs, uint32_t id);
// Whether the NPC of this id keeps a shop (false when it is gone).
bool npcKeepsShopIn(const NPCManager& npcs, uint32_t id);
// Whether the NPC of this id is a companion of the local player (false when
// it is gone).
bool npcIsPlayersCompanionIn(const NPCManager& npcs, uint32_t id);

// Every NPC as a possible lantern bearer (for the world pass's lantern list).
void appendLanternBearers(const NPCManager& npcs, std::vector<LanternBearer>& out);

// The NPC with this id flees toward `target` for `seconds` (a bird startled
// out of broken leaves); nothing when it is gone.
void startleNpc(NPCManager& npcs, uint32_t id, glm::vec3 target, float seconds);

// Spawns a creature of the kind (MobKind) with the tint into the game's NPC
// manager; its NPC id, 0 when there is no manager, the kind is beyond a byte
// or the manager refused it (nothing was added then).
uint32_t spawnCreatureOfKind(glm::vec3 pos, int kind, float r, float g, float b);

// Plugs the NPC manager into the hook slots of the shell: the bodies no block
// edit may fill, and the NPC file's writer and reader. The application shell
// calls it once at start-up.
void installNpcServices(NPCManager& npcs);
