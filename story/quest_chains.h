#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "core/npc_types.h"
#include "npc/quest_def.h"

class OllamaAI;
class World;
class NPCManager;

// The quests the NPC menu's QUEST row hands out to an NPC that holds none: a
// running chain of site quests, three hand-written quests and the long "The
// Sky Citadel", or, for a scholarly NPC, a research quest the language model
// is asked to rewrite.

// Quests handed out by the chain this run; every fifteenth cycles through
// the same pattern. Scholar quests do not count.
extern int g_questChainIndex;

// A point on the ring min <= d < max (whole blocks) around the giver, at the
// giver's height.
glm::vec3 placeNearGiver(glm::vec3 giver, float min, float max);

// A story NPC on the ground at (x, z): its chunk is generated first (height
// 64 when the column still holds nothing). Its arrival advances the player's
// quest whose current step leads there. Returns where it stands; when the
// NPC list is full the NPC is left out and the place is returned all the same.
glm::vec3 spawnStoryNpc(NPCManager& npcs, World& world, const std::string& title, const std::string& line,
                        MobKind kind, float x, float z);

// The QUEST row's builder: gives the NPC `giver` (of g_npcs, in g_world) a
// quest and stores it under the giver's display name in the player's log.
// `model` (may be null) is asked for a scholar quest's rewrite.
void buildNpcQuest(NpcId giver, OllamaAI* model);
