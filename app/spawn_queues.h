#pragma once
#include <mutex>
#include <vector>

#include <glm/glm.hpp>

#include "world/spawn_reports.h"

class World;

// Inhabitants reported by terrain generation, on whichever thread generates a
// chunk; the frame's spawn-queue step takes them out under the same lock.
extern std::mutex g_pendingSpawnMtx;
extern std::vector<glm::vec3> g_pendingSpawns;  // village house inhabitants
extern std::vector<DungeonSpawnInfo> g_pendingDungeonSpawns;
extern std::vector<FortressSpawnInfo> g_pendingFortressSpawns;
extern std::vector<glm::vec3> g_pendingGolemSpawns;
extern std::vector<CavernSpawnInfo> g_pendingCavernSpawns;
extern std::vector<PirateSpawnInfo> g_pendingPirateSpawns;

// Points the world's six spawn slots at the queues above.
void installSpawnCallbacks(World& world);
