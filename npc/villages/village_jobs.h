#pragma once
#include <string>

#include "guilds/guild_registry.h"
#include "npc/npc.h"

class NPCManager;
class World;

// A human guild member with no construction job: one who may found a
// village or take a site.
bool idleVillageBuilder(const NPC& npc, const Guild& guild);

// Hands a site to a builder as a construction job in the name of the
// guild's leader: the trees near it first, then the blueprint.
void giveSiteJob(NPC& builder, const VillageSite& site, const std::string& leader, World& world);

// Gives every idle builder of the guild, in list order, the next site of its
// village queue. A job in progress is never replaced; what is left waits
// for a builder whose job ends. Returns how many sites were handed out.
int dealVillageSites(Guild& guild, NPCManager& npcs, World& world);
// The same for every guild with sites waiting.
int dealAllVillageSites(GuildManager& guilds, NPCManager& npcs, World& world);

// Every colony founder (role 5) of a guild at its population cap, idle,
// with a log within 12 columns: a job that fells that tree. Returns how
// many founders got one.
int assignFounderJobs(NPCManager& npcs, World& world);
