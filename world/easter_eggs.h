#pragma once
// Block-pattern easter eggs: three small arrangements a player can build,
// found by scanning chunks around the player. A chunk is scanned again after
// a pattern block is written into it; each find is recorded once.
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/block_type.h"

class World;

struct EggTrigger {
    int kind = 0;  // 0 gold-diamond-emerald, 1 obsidian square, 2 bookshelf row
    glm::ivec3 pos{0};  // the pattern's origin cell
    bool fired = false;  // set by the shell once it reacted
};

class EasterEggManager {
public:
    struct WeirdZone {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        glm::vec3 drift{0.0f};  // blocks per second
        bool active = true;
        const char* label = "";
    };

    static EasterEggManager& get();

    // Scans a loaded, generated chunk unless it was scanned since its last
    // pattern-block write; a chunk not there yet is left for a later scan.
    void scanChunk(const glm::ivec2& chunk, World& world);
    // A pattern block was written into chunk (cx, cz): it is scanned again.
    void forgetChunk(int cx, int cz);
    static bool isPatternBlock(BlockType b);
    // Forgets every scan, trigger and zone (a new world; tests).
    void clear();

    std::function<void(glm::vec3)> callback;  // the gold-diamond-emerald find
    std::vector<EggTrigger> triggers;         // in the order found
    std::vector<WeirdZone> zones;

private:
    static uint64_t keyOf(int cx, int cz) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
    }
    void record(int kind, glm::ivec3 pos);

    // Block writes may reach forgetChunk from another thread than the scan.
    std::mutex scannedMutex_;
    std::unordered_set<uint64_t> scanned_;
    std::set<std::tuple<int, int, int, int>> recorded_;  // kind, origin
};
