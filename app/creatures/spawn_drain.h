#pragma once
#include <glm/glm.hpp>

#include "core/npc_types.h"
#include "world/spawn_reports.h"

class NPCManager;
class World;
struct NPC;

// The frame's spawn-queue step: every report terrain generation queued turns
// into a dressed NPC. Reports wait in their queue while the NPC list is full
// and are taken up again in a later frame; a joined client only empties the
// queues (the host's snapshots bring its creatures).
// Returns how many reports were spawned.
size_t drainSpawnQueues(NPCManager& npcs, World& world, bool joined);

// Reports still waiting in the six queues.
size_t pendingSpawnReports();

// The home of a house inhabitant standing at pos: the 4 x 4 column box with
// the most wood and stone-brick blocks around it, when it holds at least
// four. False (home untouched) otherwise.
bool findHome(World& world, glm::vec3 pos, glm::vec3& home);

// The dressing of each report kind, applied to the NPC spawnMob made for it.
void dressDungeonMonster(NPC& npc, const DungeonSpawnInfo& s);
void dressFortressInhabitant(NPC& npc, const FortressSpawnInfo& s);
void dressGolem(NPC& npc);
void dressPirate(NPC& npc, bool captain);
void dressCavernCreature(NPC& npc, int creature);
// A battle pet of one of the six companion kinds.
void giveBattlePet(NPC& npc);

// The next pirate crew name (a process-wide counter that never resets).
const char* nextPirateName();
// Tests only: the crew-name counter back to the start.
void resetPirateNames();
