#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "core/npc_types.h"

class NPCManager;
class World;
class OllamaAI;

// How many chain quests this run has handed out; every fifteenth cycles
// through the same pattern (site quests, three hand-written ones, and three
// copies of the long citadel chain).
extern int g_questChainIndex;

// A point on the ring min <= d < max (whole blocks) around `centre`, at its height.
glm::vec3 placeNearGiver(glm::vec3 centre, float min, float max);

// A story figure of `kind` at (x, z) on the ground, greeting the player
// within 7 blocks and moving the quest on there; its column is generated
// first. Returns the place it stands (or would stand: a full NPC list keeps
// it out, and the place still serves as the quest's target).
glm::vec3 spawnStoryNpc(NPCManager& npcs, World& world, const std::string& title, const std::string& line,
                        MobKind kind, float x, float z);

// The QUEST row for an NPC holding no quest: builds one (a site quest, a
// hand-written one or the citadel chain by the run's chain counter, or for a
// scholarly NPC a research quest that the language model `ai` is asked to
// rewrite) and makes it the NPC's quest and the player's offered copy.
void buildNpcQuest(NPCManager& npcs, World& world, NpcId giver, OllamaAI* ai);

// The model's answer to a research quest request of giver `giver` (named
// `name` when asked): a three-step quest from the first JSON object of the
// reply; nothing changes when the giver is gone or the reply holds no usable
// object.
void applyScholarReply(NPCManager& npcs, NpcId giver, const std::string& name, const std::string& reply);
