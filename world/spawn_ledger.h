#pragma once
// The structures whose inhabitants have been reported. A structure is found
// again whenever one of its chunks is generated again (after streaming out,
// or in a later run of the game); its inhabitants must be reported once in
// the world's life, so every structure report first claims its key here.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "world/ivec3_hash.h"

// Kinds of structure that report inhabitants. The values are stored in the
// structures file: never renumber one, only add.
enum class StructureKind : uint16_t {
    RuneTemple = 1,   // anchor: the chamber's centre cell, in world coordinates
    CavernChunk = 2,  // anchor: the chunk's first cell (ox, 0, oz)
    DragonCitadel = 3,  // anchor: the citadel's centre (ox, Y, oz)
    PirateShip = 4,     // anchor: the ship's centre column at the water level
    VillageHouse = 5,  // anchor: the house's origin (its floor's centre cell)
    StarterHouse = 6,  // anchor: the house's anchor cell, above its floor
    DesertPyramid = 7,  // anchor: the pyramid's origin (X, H, Z)
    TundraCatacomb = 8,  // anchor: the catacomb's centre (cx, H, cz)
};

// One structure: its kind and the cell that names it.
struct StructureKey {
    uint16_t kind = 0;
    glm::ivec3 anchor{0};
    bool operator==(const StructureKey&) const = default;
};

inline StructureKey structureKey(StructureKind k, glm::ivec3 anchor) {
    return StructureKey{static_cast<uint16_t>(k), anchor};
}

struct StructureKeyHash {
    size_t operator()(const StructureKey& k) const {
        return IVec3Hash{}(k.anchor) ^ (static_cast<size_t>(k.kind) * 0x9e3779b97f4a7c15ull);
    }
};

// Safe to use from every generation thread at once; its own mutex is never
// held while anything else runs.
class SpawnLedger {
public:
    // True when the key was not there yet (it is now).
    bool claim(const StructureKey& k);
    bool contains(const StructureKey& k) const;
    size_t size() const;
    void clear();
    // Replaces the whole ledger (a loaded structures file).
    void replace(const std::vector<StructureKey>& keys);
    // Every key, in a fixed order (kind, then x, y, z), so the same ledger
    // always writes the same file.
    std::vector<StructureKey> sortedKeys() const;

private:
    mutable std::mutex mutex_;
    std::unordered_set<StructureKey, StructureKeyHash> keys_;
};
