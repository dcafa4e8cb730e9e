#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/npc_types.h"

class NPCManager;

// The main-thread reactions to events that managers without NPCs or notices
// report: a regional mutation notice and the Builder God that the sacred
// block pattern calls up.
void showMutation(const std::string& message, float r, float g, float b);
NpcId summonBuilderGod(NPCManager& npcs, glm::vec3 p);

// A guild-war fighter of the guild with that id at p with rank r (capped at
// 5 for name and strength), tagged with the id so that its fall counts for
// the guild's wars. guildColour, when the guild exists, tints it. Enters
// through spawnMob like every NPC; its id, NO_NPC when refused.
NpcId spawnGuildSoldier(NPCManager& npcs, const std::string& guildId, glm::vec3 p, int rank,
                        const glm::vec3* guildColour);
