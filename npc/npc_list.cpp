/*
 * Controls who is in the NPC list and keeps the id map, the list and the neighbour index in step.
 * A new record passes through admit, which refuses it or repairs it, gives it an id and appends
 * it; removal goes through removeIf, which closes the gaps and corrects the stored indices. Both
 * mark the neighbour index stale, so neighbours returns null until it is rebuilt. Ids, not
 * pointers, are the lasting way to refer to an NPC, and find turns one into a record through the
 * map.
 */
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "core/logger.h"
#include "npc/bosses/world_bosses.h"
#include "npc/npc_manager.h"
#include "world/item_type.h"
#include "world/known_block.h"

NpcHooks g_npcHooks;

namespace {

// Ids stay below this so that an NPC owner (-100 - id) fits an i32.
constexpr NpcId LAST_ID = 0x7FFFFF00u;

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
bool finite3(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finiteRecord(const NPC& n) {
    return finite3(n.pos) && finite3(n.tint) && finite3(n.baseTint) && finite3(n.gemColor) && std::isfinite(n.hp) &&
           std::isfinite(n.maxHp) && std::isfinite(n.damage) && std::isfinite(n.xp) && std::isfinite(n.xpToNext) &&
           std::isfinite(n.growthScale) && std::isfinite(n.speedScale) && std::isfinite(n.yaw);
}

}  // namespace

void keepKnownContents(ShopSlot& s) {
    s.block = knownBlock(s.block);
    if (s.item >= ITEM_TYPE_COUNT || s.item == IT_UNUSED_149) s.item = 0;
    // A slot left with nothing known in it goes back to defaults, so no other field of the old
    // contents lingers.
    if (s.empty()) s = ShopSlot{};
}

// Reserving the full limit means admissions never reallocate the records.
NPCManager::NPCManager() { npcs.v.reserve(MAX_NPCS); }

double NPCManager::seconds() const {
    return clock();
}

void NPCManager::logRefusal(const std::string& line) {
    const double now = seconds();
    // The time is stored only when a line is written, so steady refusals still log: at 10.0, 10.4
    // and 11.0 s, the first and third appear.
    if (now - lastRefusalLog < 1.0) return;
    lastRefusalLog = now;
    Logger::getInstance().log(line);
}

// What others index or divide by is brought into range.
void NPCManager::sanitise(NPC& n) const {
    // maxHp is raised first so that the clamp below has a valid upper bound: maxHp 0 with hp 5
    // ends as 1 and 1.
    n.maxHp = std::max(n.maxHp, 1.0f);
    n.hp = std::clamp(n.hp, 0.0f, n.maxHp);
    n.role = std::min<NPCRole>(n.role, NPC_ROLE_MAX);
    n.trait = std::min<uint8_t>(n.trait, NPC_TRAIT_MAX);
    n.tier = std::clamp(n.tier, 1, 4);
    n.rank = std::min(n.rank, NPC_RANK_MAX);
    for (ShopSlot& s : n.inventory) keepKnownContents(s);
    for (ShopSlot& s : n.shop) keepKnownContents(s);
    for (ShopSlot& s : n.storage) keepKnownContents(s);
    // Invalid powers go before the cut to MAX_PET_POWERS, so they cannot push out valid ones.
    std::erase_if(n.powers, [](PetPower p) { return p < 1 || p > PET_POWER_MAX; });
    if (n.powers.size() > static_cast<size_t>(MAX_PET_POWERS)) n.powers.resize(MAX_PET_POWERS);
    if (n.gem != 0 && (n.gem < 97 || n.gem > 102)) n.gem = 0;
    n.evolutionStage = std::clamp(n.evolutionStage, 0, 3);
    if (!validMobKind(kindIndex(n.battlePetKind))) n.battlePetKind = MobKind::Human;
}

NpcId NPCManager::admit(NPC npc) {
    const int kind = kindIndex(npc.kind);
    if (!validMobKind(kind)) {
        logRefusal("NPC of unknown kind " + std::to_string(kind) + " refused");
        return NO_NPC;
    }
    // This must precede sanitise: std::max and std::clamp would let a NaN through.
    if (!finiteRecord(npc)) {
        logRefusal("NPC with a non-finite position, tint or stat refused");
        return NO_NPC;
    }
    if (!hasRoom()) {
        logRefusal("NPC list full (" + std::to_string(MAX_NPCS) + "): new NPC refused");
        return NO_NPC;
    }
    if (nextId > LAST_ID) {
        logRefusal("NPC ids used up: new NPC refused");
        return NO_NPC;
    }
    sanitise(npc);
    // Any id the caller put in the record is overwritten. The size before the append is the new
    // record's index.
    npc.id = nextId++;
    positions[npc.id] = static_cast<uint32_t>(npcs.v.size());
    npcs.v.push_back(std::move(npc));
    nearIndexLive = false;
    return npcs.v.back().id;
}

NPC* NPCManager::find(NpcId id) {
    if (id == NO_NPC) return nullptr;
    const auto it = positions.find(id);
    return it == positions.end() ? nullptr : &npcs.v[it->second];
}

const NPC* NPCManager::find(NpcId id) const { return const_cast<NPCManager*>(this)->find(id); }

// Compacts in one pass, with write trailing read. Removing B from A B C D moves C to index 1 and D
// to 2, and their map entries follow. The predicate sees each record before it can be overwritten.
size_t NPCManager::removeIf(const std::function<bool(const NPC&)>& picked) {
    std::vector<NPC>& v = npcs.v;
    size_t write = 0;
    for (size_t read = 0; read < v.size(); ++read) {
        if (picked(v[read])) {
            noteFallenBoss(v[read]);
            positions.erase(v[read].id);
            continue;
        }
        if (write != read) {
            v[write] = std::move(v[read]);
            positions[v[write].id] = static_cast<uint32_t>(write);
        }
        ++write;
    }
    const size_t removed = v.size() - write;
    if (removed) nearIndexLive = false;
    // Erasing from the end never moves the records that stay.
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(write), v.end());
    return removed;
}

void NPCManager::forgetWorld() {
    removeIf([](const NPC&) { return true; });
    // A newly built manager supplies the starting values, so they are stated only in the class's
    // member initialisers.
    const NPCManager fresh;
    storedCompanions.clear();
    spawnTimer = fresh.spawnTimer;
    birdSpawnTimer = fresh.birdSpawnTimer;
    dungeonSpawnTimer = fresh.dungeonSpawnTimer;
    hordeActive = fresh.hordeActive;
    hordeWave = fresh.hordeWave;
    hordeTimer = fresh.hordeTimer;
    hordeInterval = fresh.hordeInterval;
    hordeCaptainSpawned = fresh.hordeCaptainSpawned;
    for (GenePool& pool : genePools) pool = GenePool{};
    dmgNumbers.clear();
    holograms.clear();
    particles.clear();
    mutationTimer = fresh.mutationTimer;
    region = fresh.region;
    feudTimer = fresh.feudTimer;
    notices.clear();
}

bool NPCManager::remove(NpcId id) {
    if (!find(id)) return false;
    return removeIf([id](const NPC& n) { return n.id == id; }) == 1;
}

const NeighbourIndex* NPCManager::neighbours() const {
    return nearIndexLive && !wholeListWalk && nearIndex.filed() == npcs.size() ? &nearIndex : nullptr;
}

void NPCManager::noteMoved(const NPC& n) {
    // The pointer range test ignores a record outside the list, such as a copy, for which the
    // subtraction below would give no valid index.
    if (!nearIndexLive || npcs.empty() || &n < npcs.data() || &n >= npcs.data() + npcs.size()) return;
    nearIndex.refile(npcs, static_cast<uint32_t>(&n - npcs.data()));
}

GenePool& NPCManager::genePool(MobKind kind) {
    assert(validMobKind(kindIndex(kind)));
    return genePools[kindIndex(kind)];
}
