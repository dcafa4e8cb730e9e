#include <algorithm>

#include "world/world.h"

// Generation threads register what they built outside their chunk here. The
// containers are shared with the main thread, so every access holds
// registrationMutex; no lock of the world is held while a spawn slot runs.

void World::registerTrap(const TrapCell& t) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    // A chunk generated again (after streaming out) registers its traps again:
    // the trap already there keeps its state instead of firing twice. Blades
    // that share a cell swing on different axes, so the axis is part of the key.
    const bool known = std::any_of(traps.begin(), traps.end(), [&](const TrapCell& o) {
        return o.pos == t.pos && o.kind == t.kind && o.dir == t.dir;
    });
    if (!known) traps.push_back(t);
}

// Every chunk of a structure registers its records again whenever it is
// generated; the record already there carries the player's progress (a
// solved room stays solved), and a new registration brings nothing it lacks.
void World::registerDungeonPuzzle(uint64_t key, const DungeonPuzzle& p) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    dungeonPuzzles.try_emplace(key, p);
}

void World::registerFloodRoom(uint64_t key, const DungeonFloodRoom& r) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    floodRooms.try_emplace(key, r);
}

void World::registerMirrorPuzzle(uint64_t key, const MirrorPuzzle& m) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    mirrorPuzzles.try_emplace(key, m);
}

void World::addStarterHousePosition(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    // Generated again after streaming out, the same house is not listed twice.
    if (std::find(starterHousePositions.begin(), starterHousePositions.end(), p) == starterHousePositions.end())
        starterHousePositions.push_back(p);
}

bool World::registerNeutralObelisk(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    return obelisks.try_emplace(p, ObeliskData{}).second;
}

namespace {
// The ledger decides before anything leaves generation; its own lock is
// released before the slot runs.
template <class Slot, class T>
void reportOnce(SpawnLedger& ledger, const Slot& slot, const StructureKey& k, std::span<const T> items) {
    if (!slot || items.empty() || !ledger.claim(k)) return;
    for (const T& it : items) slot(it);
}
}  // namespace

void World::reportHouseNpc(const StructureKey& k, std::span<const glm::vec3> pos) {
    reportOnce(spawnLedger, onHouseNpcSpawn, k, pos);
}
void World::reportDungeonSpawn(const StructureKey& k, std::span<const DungeonSpawnInfo> s) {
    reportOnce(spawnLedger, onDungeonSpawn, k, s);
}
void World::reportFortressSpawn(const StructureKey& k, std::span<const FortressSpawnInfo> s) {
    reportOnce(spawnLedger, onFortressSpawn, k, s);
}
void World::reportGolem(const StructureKey& k, std::span<const glm::vec3> pos) {
    reportOnce(spawnLedger, onGolemSpawn, k, pos);
}
void World::reportCavernSpawn(const StructureKey& k, std::span<const CavernSpawnInfo> s) {
    reportOnce(spawnLedger, onCavernSpawn, k, s);
}
void World::reportPirateSpawn(const StructureKey& k, std::span<const PirateSpawnInfo> s) {
    reportOnce(spawnLedger, onPirateSpawn, k, s);
}
