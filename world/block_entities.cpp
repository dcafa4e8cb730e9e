/*
 * Stores and looks up the state kept beside the blocks, in maps keyed by block position. Chests,
 * furnaces, cauldrons and obelisks are looked up under a mutex; the other kinds take no lock here.
 * The mutex covers the map operation alone, so what a caller does through a returned reference or
 * pointer happens outside it.
 */
#include <limits>

#include "world/world.h"

ChestContents& World::getChest(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(chestMutex);
    return chests.try_emplace(p).first->second;  // a new chest has 27 empty slots
}

void World::setChest(glm::ivec3 p, const ChestContents& slots) {
    std::lock_guard<std::mutex> lk(chestMutex);
    chests.try_emplace(p, slots);  // an existing chest keeps its contents
}

// Adds nothing to the map, unlike getChest, so asking about a position leaves no empty chest
// behind.
ChestContents* World::findChest(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(chestMutex);
    auto it = chests.find(p);
    return it == chests.end() ? nullptr : &it->second;
}

FurnaceContents& World::getFurnace(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(furnaceMutex);
    return furnaces.try_emplace(p).first->second;
}

CauldronContents& World::getCauldron(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(cauldronMutex);
    return cauldrons.try_emplace(p).first->second;
}

namespace {
template <class Map> typename Map::mapped_type* findOrNull(Map& m, glm::ivec3 p) {
    auto it = m.find(p);
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

World::BillboardData* World::getBillboard(glm::ivec3 p) { return findOrNull(billboards, p); }

// Replaces an existing entry whole, where setChest would keep it.
void World::setBillboard(glm::ivec3 p, const std::string& owner, const std::string& text) {
    billboards[p] = BillboardData{owner, text};
}

World::ActionBlockData* World::getActionBlock(glm::ivec3 p) { return findOrNull(actionBlocks, p); }

void World::setActionBlock(glm::ivec3 p, const ActionBlockData& d) { actionBlocks[p] = d; }

World::GuildBlockData* World::getGuildBlock(glm::ivec3 p) { return findOrNull(guildBlocks, p); }

void World::setGuildBlock(glm::ivec3 p, const GuildBlockData& d) { guildBlocks[p] = d; }

void World::removeGuildBlock(glm::ivec3 p) { guildBlocks.erase(p); }

// Without a match the result is (0, -9999, 0), which a caller can tell by its y. A block at (10,
// 64, -3) is measured from (10.5, 64, -2.5): centred in x and z, but at its base in y.
glm::vec3 World::findNearestGuildBlock(const std::string& guildId, glm::vec3 pos) {
    glm::vec3 best(0.0f, -9999.0f, 0.0f);
    float bestDist = std::numeric_limits<float>::infinity();
    for (const auto& [p, g] : guildBlocks) {
        if (g.guildId != guildId) continue;
        const glm::vec3 centre(p.x + 0.5f, static_cast<float>(p.y), p.z + 0.5f);
        const float d = glm::distance(centre, pos);
        // A NaN distance fails this test too, so a broken pos gives the no-match result.
        if (d < bestDist) {  // the first one found wins a tie
            bestDist = d;
            best = centre;
        }
    }
    return best;
}

World::ObeliskData* World::getObelisk(glm::ivec3 p) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    return findOrNull(obelisks, p);
}

void World::setObelisk(glm::ivec3 p, const ObeliskData& d) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    obelisks[p] = d;
}

World::DioramaData* World::getDiorama(glm::ivec3 p) { return findOrNull(dioramas, p); }

void World::setDiorama(glm::ivec3 p, const DioramaData& d) { dioramas[p] = d; }
