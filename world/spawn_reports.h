#pragma once
// What terrain generation hands to the rest of the game: spawn reports passed
// through the world's six spawn slots, and the dungeon records it registers
// (traps, plate puzzles, flood rooms, mirror puzzles).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// A monster of a Desert Pyramid or Tundra Catacomb.
struct DungeonSpawnInfo {
    glm::vec3 pos{0.0f};
    int32_t floor = 0;     // floor 1 and deeper spawn tier 2, floor 0 tier 1
    bool boss = false;     // the floor's boss: tier 4 and a boss name
    uint8_t creature = 0;  // 0 Goblin, 1 Skeleton (creature kind 8 + this)
};

// A Dragon Citadel inhabitant; neither flag set is an ordinary guard.
struct FortressSpawnInfo {
    glm::vec3 pos{0.0f};
    bool dragon = false;
    bool champion = false;
    glm::ivec3 anchor{0};  // the block the Dragon is bound to; zero for the others
};

// A cavern creature: kind 1 is a Fire Golem, any other value a Cave Bat.
struct CavernSpawnInfo {
    glm::vec3 pos{0.0f};
    int32_t kind = 0;
};

// A Pirate Ship crew member.
struct PirateSpawnInfo {
    glm::vec3 pos{0.0f};
    bool captain = false;
};

// One dungeon trap, run by the frame loop.
struct TrapCell {
    int32_t kind = 0;  // 0 arrow dispenser, 1 spike plate, 2 swinging blade, 3 lava drain, 4 poison vent
    glm::ivec3 pos{0};
    glm::ivec3 dir{0};    // swing axis of a blade
    float timer = 0.0f;   // arrow interval, blade phase, drain cycle
    bool latched = false; // hit the player during the current contact
    bool disabled = false;
    int32_t floor = 0;    // group switched off together by one Trap Lever
};

// A pressure-plate sequence guarding a gate.
struct DungeonPuzzle {
    glm::ivec3 plates[9]{};
    int32_t order[9]{};  // indices into plates, in the order they must be stepped on
    int32_t count = 0;
    int32_t progress = 0;
    bool solved = false;
    glm::ivec3 gate{0};   // base of the 3-high gate opened when solved
    glm::ivec3 chest{0};
    int32_t tier = 0;
};

// A room that floods once its trigger plate is stepped on.
struct DungeonFloodRoom {
    glm::ivec3 trigger{0};
    glm::ivec3 roomMin{0};  // inclusive corners
    glm::ivec3 roomMax{0};
    glm::ivec3 exit{0};     // base of the 3-high exit
    glm::ivec3 chest{0};
    bool armed = false;
    bool solved = false;
    float elapsed = 0.0f;
    int32_t tier = 0;
};

// A beam puzzle: mirrors must lead the emitter's beam onto the target.
struct MirrorPuzzle {
    struct Segment {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };
    glm::ivec3 emitter{0};
    glm::vec3 dir{0.0f};
    glm::ivec3 target{0};
    glm::ivec3 door{0};
    glm::ivec3 chest{0};
    bool solved = false;
    int32_t tier = 0;
    std::vector<Segment> beam;  // rebuilt every frame for drawing
};

// Key of a puzzle record: one of its block positions packed as
// x (32 bits) | y (16 bits) | z (low 16 bits).
inline uint64_t puzzleKey(int x, int y, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) |
           (static_cast<uint64_t>(static_cast<uint32_t>(y) & 0xFFFFu) << 16) |
           static_cast<uint64_t>(static_cast<uint32_t>(z) & 0xFFFFu);
}
