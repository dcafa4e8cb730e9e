/*
 * Guards the island list with islandMutex; readers get a copy to walk unlocked.
 */
#include "world/world.h"

void World::addSkyIsland(const SkyIsland& island) {
    std::lock_guard<std::mutex> lk(islandMutex);
    skyIslands.push_back(island);
}

std::vector<SkyIsland> World::copySkyIslands() const {
    std::lock_guard<std::mutex> lk(islandMutex);
    return skyIslands;
}
