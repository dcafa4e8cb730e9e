/*
 * Collects the world's spawn reports in six lists until another step takes them out. Each callback
 * appends a copy to its own list, and one mutex guards them all, so code that reads or empties a
 * list must hold it too.
 */
#include "app/spawn_queues.h"

#include "world/world.h"

std::mutex g_pendingSpawnMtx;
std::vector<glm::vec3> g_pendingSpawns;
std::vector<DungeonSpawnInfo> g_pendingDungeonSpawns;
std::vector<FortressSpawnInfo> g_pendingFortressSpawns;
std::vector<glm::vec3> g_pendingGolemSpawns;
std::vector<CavernSpawnInfo> g_pendingCavernSpawns;
std::vector<PirateSpawnInfo> g_pendingPirateSpawns;

namespace {
template <class T> void enqueue(std::vector<T>& q, const T& v) {
    std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
    q.push_back(v);
}
}  // namespace

// The lambdas capture nothing and reach only globals, so they do not depend on the caller's
// lifetime.
void installSpawnCallbacks(World& world) {
    world.onHouseNpcSpawn = [](glm::vec3 p) { enqueue(g_pendingSpawns, p); };
    world.onDungeonSpawn = [](const DungeonSpawnInfo& s) { enqueue(g_pendingDungeonSpawns, s); };
    world.onFortressSpawn = [](const FortressSpawnInfo& s) { enqueue(g_pendingFortressSpawns, s); };
    world.onGolemSpawn = [](glm::vec3 p) { enqueue(g_pendingGolemSpawns, p); };
    world.onCavernSpawn = [](const CavernSpawnInfo& s) { enqueue(g_pendingCavernSpawns, s); };
    world.onPirateSpawn = [](const PirateSpawnInfo& s) { enqueue(g_pendingPirateSpawns, s); };
}
