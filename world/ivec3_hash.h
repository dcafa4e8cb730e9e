/*
 * Folds the three coordinates of a block position into one value for hashed containers.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

// Hash of a block position for every position-keyed map.
struct IVec3Hash {
    size_t operator()(const glm::ivec3& p) const {
        // Widening keeps the sign: -1 becomes 64 set bits.
        uint64_t h = static_cast<uint64_t>(static_cast<int64_t>(p.x));
        h ^= (h << 6) + static_cast<uint64_t>(static_cast<int64_t>(p.y)) + 0x9e3779b9ull + (h >> 2);
        h ^= (h << 6) + static_cast<uint64_t>(static_cast<int64_t>(p.z)) + 0x9e3779b9ull + (h >> 2);
        return static_cast<size_t>(h);
    }
};
