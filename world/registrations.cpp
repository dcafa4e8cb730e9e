#include <algorithm>

#include "world/world.h"

// Generation threads register what they built outside their chunk here. The
// containers are shared with the main thread, so every access holds
// registrationMutex; no lock of the world is held while a spawn slot runs.

void World::registerTrap(const TrapCell& t) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    // A chunk generated again (after streaming out) registers its traps again:
    // the trap already there keeps its state instead of firing twice.
    const bool known = std::any_of(traps.begin(), traps.end(),
                                   [&](const TrapCell& o) { return o.pos == t.pos && o.kind == t.kind; });
    if (!known) traps.push_back(t);
}

void World::registerDungeonPuzzle(uint64_t key, const DungeonPuzzle& p) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    dungeonPuzzles[key] = p;
}

void World::registerFloodRoom(uint64_t key, const DungeonFloodRoom& r) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    floodRooms[key] = r;
}

void World::registerMirrorPuzzle(uint64_t key, const MirrorPuzzle& m) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    mirrorPuzzles[key] = m;
}

void World::addStarterHousePosition(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    // Generated again after streaming out, the same house is not listed twice.
    if (std::find(starterHousePositions.begin(), starterHousePositions.end(), p) == starterHousePositions.end())
        starterHousePositions.push_back(p);
}

void World::reportHouseNpc(glm::vec3 pos) {
    if (onHouseNpcSpawn) onHouseNpcSpawn(pos);
}
void World::reportDungeonSpawn(const DungeonSpawnInfo& s) {
    if (onDungeonSpawn) onDungeonSpawn(s);
}
void World::reportFortressSpawn(const FortressSpawnInfo& s) {
    if (onFortressSpawn) onFortressSpawn(s);
}
void World::reportGolem(glm::vec3 pos) {
    if (onGolemSpawn) onGolemSpawn(pos);
}
void World::reportCavernSpawn(const CavernSpawnInfo& s) {
    if (onCavernSpawn) onCavernSpawn(s);
}
void World::reportPirateSpawn(const PirateSpawnInfo& s) {
    if (onPirateSpawn) onPirateSpawn(s);
}
