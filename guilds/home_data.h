#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

// One player's home: the deed block, the claimed box, where the return
// command puts the owner, the build group of owner and guests, and the lock.
struct HomeData {
    glm::ivec3 deedPos{0};
    glm::ivec3 regionMin{0};  // inclusive
    glm::ivec3 regionMax{0};  // inclusive
    glm::vec3 returnPos{0.0f};
    std::string guestGroup;
    int32_t regionIndex = -1;  // in the region list of the build groups; -1 none
    bool locked = false;
};

// Every home, keyed by its owner's name; at most one per owner.
extern std::unordered_map<std::string, HomeData> g_homes;
